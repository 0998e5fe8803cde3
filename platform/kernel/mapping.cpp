// Read-only file mappings and their views, each view a copy of the file's bytes read when it is made.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/kernel_objects.h"

namespace {

// Views start at multiples of the real platform's allocation granularity, as callers written for it expect.
constexpr std::uint64_t kAllocationGranularity = 65536;

// The kernel reads a file faster into memory that starts on a cache line than into memory that does not. The
// line is found inside a plain heap block: an aligned allocation costs the allocator more than the view's own
// system call costs the kernel.
constexpr std::uintptr_t kViewAlignment = 64;

// The memory of one view: the heap block to free, and the first cache line in it, where the view starts.
struct ViewMemory {
  void* block;
  std::uint8_t* view;
};

// Memory for a view of `length` bytes; a null block when there is none to be had.
ViewMemory AllocateView(std::size_t length) {
  if (length > SIZE_MAX - kViewAlignment) return {.block = nullptr, .view = nullptr};
  void* block = std::malloc(length + kViewAlignment - 1);
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t skipped = (kViewAlignment - address % kViewAlignment) % kViewAlignment;
  return {.block = block, .view = static_cast<std::uint8_t*>(block) + skipped};
}

std::uint64_t JoinWords(DWORD low, DWORD high) { return (static_cast<std::uint64_t>(high) << 32) | low; }

HANDLE FailMapping(DWORD code) {
  SetLastError(code);
  return nullptr;
}

// Reads exactly length bytes from offset; ERROR_HANDLE_EOF when the file ends first, as one that has shrunk since
// its mapping was made does.
DWORD ReadExactly(int fd, std::uint8_t* into, std::size_t length, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = pread(fd, into + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return kernel::ErrorFromErrno(errno);
    if (n == 0) return ERROR_HANDLE_EOF;
    done += static_cast<std::size_t>(n);
  }
  return ERROR_SUCCESS;
}

struct MappingExtent {
  std::uint64_t size;
  DWORD error;
};

// The size a mapping of the file gets: the one asked for, or the whole file's for 0. A size the file had when it
// was opened needs no system call: a file cut shorter since then fails its views, as one cut after the mapping was
// made does. A file that reaches a larger asked size is told by one read of its last byte, at less cost than fstat;
// the whole file's size and the cause of a refusal need fstat.
MappingExtent ExtentOf(const kernel::KernelObject& file, std::uint64_t asked) {
  if (asked != 0 && asked <= file.sizeWhenOpened) return {.size = asked, .error = ERROR_SUCCESS};
  const int fd = file.fd;
  std::uint8_t last = 0;
  if (asked != 0 && ReadExactly(fd, &last, 1, asked - 1) == ERROR_SUCCESS)
    return {.size = asked, .error = ERROR_SUCCESS};
  struct stat info {};
  if (fstat(fd, &info) != 0) return {.size = 0, .error = kernel::ErrorFromErrno(errno)};
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  if (fileSize == 0) return {.size = 0, .error = ERROR_FILE_INVALID};
  // Growing the file to a larger mapping would need write access, which a read-only mapping does not have.
  if (asked > fileSize) return {.size = 0, .error = ERROR_ACCESS_DENIED};
  return {.size = asked != 0 ? asked : fileSize, .error = ERROR_SUCCESS};
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* /*security*/, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCSTR name) {
  if (kernel::Faulted(platform::Fault::CreateFileMappingA)) return nullptr;
  const auto object = kernel::FindObject(file, kernel::ObjectKind::File);
  if (!object) return FailMapping(ERROR_INVALID_HANDLE);
  if (protect != PAGE_READONLY || name != nullptr) return FailMapping(ERROR_INVALID_PARAMETER);
  if (!object->canRead) return FailMapping(ERROR_ACCESS_DENIED);
  const MappingExtent extent = ExtentOf(*object, JoinWords(sizeLow, sizeHigh));
  if (extent.error != ERROR_SUCCESS) return FailMapping(extent.error);
  HANDLE mapping = kernel::AddObject({.kind = kernel::ObjectKind::Mapping,
                                      .fd = object->fd,
                                      .canRead = true,
                                      .canWrite = false,
                                      .mappingSize = extent.size,
                                      .sizeWhenOpened = 0});
  SetLastError(ERROR_SUCCESS);
  return mapping;
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes) {
  if (kernel::Faulted(platform::Fault::MapViewOfFile)) return nullptr;
  const auto object = kernel::FindObject(mapping, kernel::ObjectKind::Mapping);
  if (!object) return FailMapping(ERROR_INVALID_HANDLE);
  if (access != FILE_MAP_READ) return FailMapping(ERROR_ACCESS_DENIED);
  const std::uint64_t offset = JoinWords(offsetLow, offsetHigh);
  if (offset % kAllocationGranularity != 0) return FailMapping(ERROR_MAPPED_ALIGNMENT);
  if (offset >= object->mappingSize) return FailMapping(ERROR_ACCESS_DENIED);
  const std::uint64_t available = object->mappingSize - offset;
  if (bytes > available) return FailMapping(ERROR_ACCESS_DENIED);
  const std::size_t length = bytes != 0 ? bytes : static_cast<std::size_t>(available);
  // The view is read into memory of its own rather than mapped: a shared mapping faults with SIGBUS when another
  // program shortens the file while the view is open, and the real platform refuses such a change outright.
  const ViewMemory memory = AllocateView(length);
  if (memory.block == nullptr) return FailMapping(ERROR_NOT_ENOUGH_MEMORY);
  if (const DWORD error = ReadExactly(object->fd, memory.view, length, offset); error != ERROR_SUCCESS) {
    std::free(memory.block);
    return FailMapping(error);
  }
  kernel::AddView(memory.view, memory.block);
  return memory.view;
}

BOOL UnmapViewOfFile(const void* view) {
  void* block = kernel::RemoveView(view);
  if (block == nullptr) return kernel::FailWith(ERROR_INVALID_ADDRESS);
  std::free(block);
  return TRUE;
}
