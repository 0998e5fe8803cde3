// Files over POSIX descriptors: opening with the Win32 dispositions, synchronous reads and writes, the file
// pointer, the size, renaming and deleting by name, and closing any handle of the family.
#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/kernel/errors.h"
#include "platform/kernel/kernel_objects.h"
#include "platform/kernel/open_failures.h"

namespace {

constexpr DWORD kKnownAccess = GENERIC_READ | GENERIC_WRITE;
// Each turn of the create-or-open race (the file appears or vanishes between two calls) is retried this often.
constexpr int kRaceAttempts = 8;

struct OpenResult {
  int fd;
  bool existed;
  int error;
};

std::string PosixPath(LPCSTR name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

int OpenFlags(DWORD access) {
  const bool read = (access & GENERIC_READ) != 0;
  const bool write = (access & GENERIC_WRITE) != 0;
  // O_NONBLOCK keeps a FIFO or a device from blocking the open; regular files ignore it.
  return O_CLOEXEC | O_NONBLOCK | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
}

OpenResult OpenOnce(const std::string& path, int flags, bool existed) {
  int fd;
  do {
    fd = open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return {.fd = fd, .existed = existed, .error = fd < 0 ? errno : 0};
}

// CREATE_ALWAYS and OPEN_ALWAYS must say whether the file was there, so creation is tried exclusively first.
OpenResult OpenOrCreate(const std::string& path, int flags, bool truncate) {
  OpenResult result{.fd = -1, .existed = false, .error = ENOENT};
  for (int attempt = 0; attempt < kRaceAttempts; ++attempt) {
    result = OpenOnce(path, flags | O_CREAT | O_EXCL, false);
    if (result.fd >= 0 || result.error != EEXIST) return result;
    result = OpenOnce(path, flags | (truncate ? O_TRUNC : 0), true);
    if (result.fd >= 0 || result.error != ENOENT) return result;
  }
  return result;
}

OpenResult OpenWithDisposition(const std::string& path, int flags, DWORD disposition) {
  switch (disposition) {
    case CREATE_NEW:
      return OpenOnce(path, flags | O_CREAT | O_EXCL, false);
    case OPEN_EXISTING:
      return OpenOnce(path, flags, true);
    default:
      return OpenOrCreate(path, flags, disposition == CREATE_ALWAYS);
  }
}

bool IsKnownDisposition(DWORD disposition) {
  return disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_EXISTING ||
         disposition == OPEN_ALWAYS;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// ENOENT names a missing file when its directory exists, and a missing path otherwise.
DWORD OpenError(const std::string& path, int error) {
  if (error != ENOENT) return kernel::ErrorFromErrno(error);
  const std::size_t slash = path.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  return IsDirectory(parent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Set by the host as it starts, from VANTEL_LOG=quiet.
bool gOpenFailuresQuiet = false;

// One line on standard error naming the file as the game gave it, so a missing asset is found without a
// debugger, unless the run asked for quiet.
void ReportOpenFailure(LPCSTR name, const char* reason) {
  if (gOpenFailuresQuiet) return;
  std::fprintf(stderr, "vantel: cannot open %s: %s\n", name, reason);
}

// Only regular files are files here: a directory, a FIFO or a device is refused, as the real platform refuses
// what it cannot open as a file. The descriptor was opened without blocking, so a FIFO with no writer cannot
// hang the caller before this check. The size of a regular file, or nothing once the descriptor is closed.
std::optional<std::uint64_t> RegularFileSize(LPCSTR name, int fd) {
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  if (known && S_ISREG(info.st_mode)) return static_cast<std::uint64_t>(info.st_size);
  close(fd);
  ReportOpenFailure(name, known && S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  SetLastError(ERROR_ACCESS_DENIED);
  return std::nullopt;
}

std::int64_t JoinWords(LONG low, LONG high) {
  const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | static_cast<DWORD>(low);
  return static_cast<std::int64_t>(bits);
}

// The position a seek asks for, before it is checked; false when the base cannot be read.
bool SeekBase(int fd, DWORD method, std::int64_t& base) {
  if (method == FILE_BEGIN) {
    base = 0;
  } else if (method == FILE_CURRENT) {
    base = lseek(fd, 0, SEEK_CUR);
  } else {
    struct stat info {};
    base = fstat(fd, &info) == 0 ? info.st_size : -1;
  }
  return base >= 0;
}

enum class Direction { Read, Write };

// The descriptor a read or write may use, after the checks both share; -1 with the last error set otherwise.
int TransferDescriptor(platform::Fault call, HANDLE file, const void* buffer, DWORD count, void* overlapped,
                       Direction direction) {
  if (kernel::Faulted(call)) return -1;
  const auto object = kernel::FindObject(file, kernel::ObjectKind::File);
  DWORD error = ERROR_SUCCESS;
  if (!object) {
    error = ERROR_INVALID_HANDLE;
  } else if (overlapped != nullptr || (buffer == nullptr && count > 0)) {
    error = ERROR_INVALID_PARAMETER;  // only synchronous transfers into real buffers
  } else if (!(direction == Direction::Read ? object->canRead : object->canWrite)) {
    error = ERROR_ACCESS_DENIED;
  }
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return -1;
  }
  return object->fd;
}

DWORD FailSeek(DWORD code) {
  SetLastError(code);
  return INVALID_SET_FILE_POINTER;
}

}  // namespace

void kernel::SetOpenFailuresQuiet(bool quiet) { gOpenFailuresQuiet = quiet; }

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD /*share*/, SECURITY_ATTRIBUTES* /*security*/, DWORD disposition,
                   DWORD /*attributes*/, HANDLE /*templateFile*/) {
  if (kernel::Faulted(platform::Fault::CreateFileA)) return INVALID_HANDLE_VALUE;
  if (name == nullptr || (access & ~kKnownAccess) != 0 || !IsKnownDisposition(disposition)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = PosixPath(name);
  if (path.empty()) {
    ReportOpenFailure(name, std::strerror(ENOENT));
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const OpenResult opened = OpenWithDisposition(path, OpenFlags(access), disposition);
  if (opened.fd < 0) {
    ReportOpenFailure(name, std::strerror(opened.error));
    SetLastError(OpenError(path, opened.error));
    return INVALID_HANDLE_VALUE;
  }
  const std::optional<std::uint64_t> size = RegularFileSize(name, opened.fd);
  if (!size) return INVALID_HANDLE_VALUE;
  HANDLE handle = kernel::AddObject({.kind = kernel::ObjectKind::File,
                                     .fd = opened.fd,
                                     .canRead = (access & GENERIC_READ) != 0,
                                     .canWrite = (access & GENERIC_WRITE) != 0,
                                     .mappingSize = 0,
                                     .sizeWhenOpened = *size});
  const bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  SetLastError(reportsExisting && opened.existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, void* overlapped) {
  if (read != nullptr) *read = 0;
  const int fd = TransferDescriptor(platform::Fault::ReadFile, file, buffer, toRead, overlapped, Direction::Read);
  if (fd < 0) return FALSE;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  DWORD done = 0;
  while (done < toRead) {
    const ssize_t n = ::read(fd, bytes + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read != nullptr) *read = done;
      return kernel::FailWith(kernel::ErrorFromErrno(errno));
    }
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read != nullptr) *read = done;
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped) {
  if (written != nullptr) *written = 0;
  const int fd = TransferDescriptor(platform::Fault::WriteFile, file, buffer, toWrite, overlapped, Direction::Write);
  if (fd < 0) return FALSE;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  DWORD done = 0;
  while (done < toWrite) {
    const ssize_t n = ::write(fd, bytes + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (written != nullptr) *written = done;
      return kernel::FailWith(n < 0 ? kernel::ErrorFromErrno(errno) : ERROR_DISK_FULL);
    }
    done += static_cast<DWORD>(n);
  }
  if (written != nullptr) *written = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
  const auto object = kernel::FindObject(file, kernel::ObjectKind::File);
  if (!object) return FailSeek(ERROR_INVALID_HANDLE);
  if (method != FILE_BEGIN && method != FILE_CURRENT && method != FILE_END) return FailSeek(ERROR_INVALID_PARAMETER);
  std::int64_t base = 0;
  if (!SeekBase(object->fd, method, base)) return FailSeek(kernel::ErrorFromErrno(errno));
  const std::int64_t move = distanceHigh != nullptr ? JoinWords(distance, *distanceHigh) : distance;
  std::int64_t target = 0;
  if (__builtin_add_overflow(base, move, &target)) return FailSeek(ERROR_INVALID_PARAMETER);
  if (target < 0) return FailSeek(ERROR_NEGATIVE_SEEK);
  // Without a high word the new position must fit in the low one.
  if (distanceHigh == nullptr && target > static_cast<std::int64_t>(0xFFFFFFFF))
    return FailSeek(ERROR_INVALID_PARAMETER);
  if (lseek(object->fd, target, SEEK_SET) < 0) return FailSeek(kernel::ErrorFromErrno(errno));
  if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(static_cast<std::uint64_t>(target) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(target);
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  const auto object = kernel::FindObject(file, kernel::ObjectKind::File);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  struct stat info {};
  if (fstat(object->fd, &info) != 0) {
    SetLastError(kernel::ErrorFromErrno(errno));
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags) {
  if (kernel::Faulted(platform::Fault::MoveFileExA)) return FALSE;
  if (existing == nullptr || newName == nullptr || flags != MOVEFILE_REPLACE_EXISTING)
    return kernel::FailWith(ERROR_INVALID_PARAMETER);
  const std::string from = PosixPath(existing);
  if (rename(from.c_str(), PosixPath(newName).c_str()) != 0) return kernel::FailWith(OpenError(from, errno));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL DeleteFileA(LPCSTR name) {
  if (name == nullptr) return kernel::FailWith(ERROR_INVALID_PARAMETER);
  const std::string path = PosixPath(name);
  if (unlink(path.c_str()) != 0) return kernel::FailWith(OpenError(path, errno));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

BOOL CloseHandle(HANDLE handle) {
  if (!kernel::CloseObject(handle)) return kernel::FailWith(ERROR_INVALID_HANDLE);
  return TRUE;
}
