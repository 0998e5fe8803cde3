// The thread's last error, and the translation of POSIX errno values into Win32 error codes.
#include "platform/kernel/errors.h"

#include <cerrno>

#include "platform/faults/faults.h"

namespace kernel {
namespace {

thread_local DWORD tLastError = ERROR_SUCCESS;

struct ErrnoMatch {
  int error;
  DWORD code;
};

// A missing file and a missing directory share ENOENT; the opener tells them apart itself.
constexpr ErrnoMatch kErrnoMatches[] = {
    {.error = ENOENT, .code = ERROR_FILE_NOT_FOUND},
    {.error = ENOTDIR, .code = ERROR_PATH_NOT_FOUND},
    {.error = EACCES, .code = ERROR_ACCESS_DENIED},
    {.error = EPERM, .code = ERROR_ACCESS_DENIED},
    {.error = EISDIR, .code = ERROR_ACCESS_DENIED},
    // A FIFO opened for writing, without blocking, while nobody reads it; or a device that is not there.
    {.error = ENXIO, .code = ERROR_ACCESS_DENIED},
    {.error = EROFS, .code = ERROR_ACCESS_DENIED},
    {.error = ETXTBSY, .code = ERROR_ACCESS_DENIED},
    {.error = EEXIST, .code = ERROR_FILE_EXISTS},
    {.error = EMFILE, .code = ERROR_TOO_MANY_OPEN_FILES},
    {.error = ENFILE, .code = ERROR_TOO_MANY_OPEN_FILES},
    {.error = ENAMETOOLONG, .code = ERROR_FILENAME_EXCED_RANGE},
    {.error = ENOSPC, .code = ERROR_DISK_FULL},
    {.error = EDQUOT, .code = ERROR_DISK_FULL},
    {.error = ENOMEM, .code = ERROR_NOT_ENOUGH_MEMORY},
    {.error = EBADF, .code = ERROR_INVALID_HANDLE},
    {.error = EINVAL, .code = ERROR_INVALID_PARAMETER},
};

}  // namespace

DWORD ErrorFromErrno(int error) {
  for (const ErrnoMatch& match : kErrnoMatches)
    if (match.error == error) return match.code;
  return ERROR_GEN_FAILURE;
}

bool Faulted(platform::Fault call) {
  const auto fault = platform::TakeFault(call);
  if (fault) tLastError = static_cast<DWORD>(*fault);
  return fault.has_value();
}

BOOL FailWith(DWORD code) {
  tLastError = code;
  return FALSE;
}

}  // namespace kernel

void SetLastError(DWORD code) { kernel::tLastError = code; }

DWORD GetLastError() { return kernel::tLastError; }
