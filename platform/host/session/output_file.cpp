// Opening and writing the session's files, and the run's record of a failed write.
#include "platform/host/session/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace host {
namespace {

std::atomic<bool> gWriteFailed{false};

}  // namespace

int OpenOutputFile(const std::string& path, std::string& fault) {
  // Past a file-size limit a write then fails with EFBIG, which is reported, instead of killing the run.
  std::signal(SIGXFSZ, SIG_IGN);
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    fault = S_ISDIR(info.st_mode) ? "it is a directory, not a file" : "it is not a regular file";
    return -1;
  }
  // O_NONBLOCK: a FIFO put there since the look above fails the open or the check below rather than waiting.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    fault = std::string("cannot create it: ") + std::strerror(errno);
    return -1;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    fault = "it is not a regular file";
    return -1;
  }
  if (ftruncate(fd, 0) != 0) {
    fault = std::string("cannot empty it: ") + std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

bool WriteWhole(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void NoteWriteFailure() { gWriteFailed = true; }

bool TakeWriteFailure() { return gWriteFailed.exchange(false); }

}  // namespace host
