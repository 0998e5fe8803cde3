// The tables of live file and mapping objects and of mapped views; the only place that turns a HANDLE back into
// an object.
#include "platform/kernel/kernel_objects.h"

#include <unistd.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kernel {
namespace {

// Each object lives on the heap and its address is the handle, so a handle is valid exactly while it is a key
// here; a stale or made-up value only misses the lookup.
struct Tables {
  std::mutex lock;
  std::unordered_map<HANDLE, std::unique_ptr<KernelObject>> objects;
  // How many live objects use each open descriptor, indexed by the descriptor: descriptors are small numbers.
  std::vector<int> descriptorUsers;
  // Each view's base address and the heap block it lies in.
  std::unordered_map<const void*, void*> views;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

}  // namespace

HANDLE AddObject(const KernelObject& object) {
  auto owned = std::make_unique<KernelObject>(object);
  HANDLE handle = owned.get();
  Tables& tables = TheTables();
  std::lock_guard guard(tables.lock);
  tables.objects.emplace(handle, std::move(owned));
  const auto fd = static_cast<std::size_t>(object.fd);
  if (fd >= tables.descriptorUsers.size()) tables.descriptorUsers.resize(fd + 1, 0);
  ++tables.descriptorUsers[fd];
  return handle;
}

std::optional<KernelObject> FindObject(HANDLE handle, ObjectKind kind) {
  Tables& tables = TheTables();
  std::lock_guard guard(tables.lock);
  const auto it = tables.objects.find(handle);
  if (it == tables.objects.end() || it->second->kind != kind) return std::nullopt;
  return *it->second;
}

bool CloseObject(HANDLE handle) {
  Tables& tables = TheTables();
  std::lock_guard guard(tables.lock);
  const auto it = tables.objects.find(handle);
  if (it == tables.objects.end()) return false;
  const int fd = it->second->fd;
  tables.objects.erase(it);
  if (--tables.descriptorUsers[static_cast<std::size_t>(fd)] == 0) close(fd);
  return true;
}

void AddView(const void* address, void* block) {
  Tables& tables = TheTables();
  std::lock_guard guard(tables.lock);
  tables.views.emplace(address, block);
}

void* RemoveView(const void* address) {
  Tables& tables = TheTables();
  std::lock_guard guard(tables.lock);
  const auto it = tables.views.find(address);
  if (it == tables.views.end()) return nullptr;
  void* block = it->second;
  tables.views.erase(it);
  return block;
}

ObjectCounts LiveObjects() {
  Tables& tables = TheTables();
  std::lock_guard guard(tables.lock);
  ObjectCounts counts;
  for (const auto& [handle, object] : tables.objects)
    ++(object->kind == ObjectKind::File ? counts.files : counts.mappings);
  counts.views = static_cast<int>(tables.views.size());
  return counts;
}

}  // namespace kernel
