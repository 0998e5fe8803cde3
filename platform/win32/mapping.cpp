// Read-only file mappings and their views, over mmap.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "platform/win32/errors.h"
#include "platform/win32/files.h"
#include "platform/win32/kernel_objects.h"

namespace {

// Views start at multiples of the real platform's allocation granularity, which is also a multiple of any page.
constexpr std::uint64_t kAllocationGranularity = 65536;

std::uint64_t JoinWords(DWORD low, DWORD high) { return (static_cast<std::uint64_t>(high) << 32) | low; }

HANDLE FailMapping(DWORD code) {
  SetLastError(code);
  return nullptr;
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* /*security*/, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCSTR name) {
  if (win32::Faulted("CreateFileMappingA")) return nullptr;
  const auto object = win32::FindObject(file, win32::ObjectKind::File);
  if (!object) return FailMapping(ERROR_INVALID_HANDLE);
  if (protect != PAGE_READONLY || name != nullptr) return FailMapping(ERROR_INVALID_PARAMETER);
  if (!object->canRead) return FailMapping(ERROR_ACCESS_DENIED);
  struct stat info {};
  if (fstat(object->fd, &info) != 0) return FailMapping(win32::ErrorFromErrno(errno));
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  if (fileSize == 0) return FailMapping(ERROR_FILE_INVALID);
  const std::uint64_t asked = JoinWords(sizeLow, sizeHigh);
  // Growing the file to a larger mapping would need write access, which a read-only mapping does not have.
  if (asked > fileSize) return FailMapping(ERROR_ACCESS_DENIED);
  const int fd = fcntl(object->fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return FailMapping(win32::ErrorFromErrno(errno));
  HANDLE mapping = win32::AddObject({.kind = win32::ObjectKind::Mapping,
                                     .fd = fd,
                                     .canRead = true,
                                     .canWrite = false,
                                     .mappingSize = asked != 0 ? asked : fileSize});
  SetLastError(ERROR_SUCCESS);
  return mapping;
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes) {
  if (win32::Faulted("MapViewOfFile")) return nullptr;
  const auto object = win32::FindObject(mapping, win32::ObjectKind::Mapping);
  if (!object) return FailMapping(ERROR_INVALID_HANDLE);
  if (access != FILE_MAP_READ) return FailMapping(ERROR_ACCESS_DENIED);
  const std::uint64_t offset = JoinWords(offsetLow, offsetHigh);
  if (offset % kAllocationGranularity != 0) return FailMapping(ERROR_MAPPED_ALIGNMENT);
  if (offset >= object->mappingSize) return FailMapping(ERROR_ACCESS_DENIED);
  const std::uint64_t available = object->mappingSize - offset;
  if (bytes > available) return FailMapping(ERROR_ACCESS_DENIED);
  const std::size_t length = bytes != 0 ? bytes : static_cast<std::size_t>(available);
  void* view = mmap(nullptr, length, PROT_READ, MAP_SHARED, object->fd, static_cast<off_t>(offset));
  if (view == MAP_FAILED) return FailMapping(win32::ErrorFromErrno(errno));
  win32::AddView(view, length);
  return view;
}

BOOL UnmapViewOfFile(const void* view) {
  const auto length = win32::RemoveView(view);
  if (!length) return win32::FailWith(ERROR_INVALID_ADDRESS);
  munmap(const_cast<void*>(view), *length);
  return TRUE;
}
