// The layer's own objects behind file and mapping HANDLEs, and the table of mapped views.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base_types.h"

namespace kernel {

enum class ObjectKind { File, Mapping };

// What a handle stands for. A mapping shares its file's descriptor, which stays open while either handle does, so
// the mapping outlives the file handle it was made from.
struct KernelObject {
  ObjectKind kind;
  int fd;
  bool canRead;
  bool canWrite;
  std::uint64_t mappingSize;  // mappings only
  // Files only: the size the file had when it was opened. The file reached that length once, which spares a
  // mapping of no more than it a system call to learn so; it may have changed since.
  std::uint64_t sizeWhenOpened;
};

// Registers an object and returns its new handle; the object becomes one more user of its descriptor.
HANDLE AddObject(const KernelObject& object);
// The live object of that kind behind a handle; nothing for any other value, which is never dereferenced.
std::optional<KernelObject> FindObject(HANDLE handle, ObjectKind kind);
// Unregisters a live object of either kind and closes its descriptor once no other object uses it; false for a
// handle that is not live.
bool CloseObject(HANDLE handle);

// Records a view made at an address inside the heap block `block`, for UnmapViewOfFile.
void AddView(const void* address, void* block);
// Forgets a view by its base address and returns its block, for the caller to free; null when no view starts there.
void* RemoveView(const void* address);

struct ObjectCounts {
  int files = 0;
  int mappings = 0;
  int views = 0;
};
// The file handles, mapping handles and mapped views alive now.
ObjectCounts LiveObjects();

}  // namespace kernel
