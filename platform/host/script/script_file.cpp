// Reading the input script's file whole, with a bound on what it takes in.
#include "platform/host/script/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace host {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 16;

std::string TooLarge() { return "it holds more than " + std::to_string(kMaxScriptBytes >> 20) + " MiB"; }

// What is wrong with an open descriptor as a script file; an empty string when it is a regular file that fits,
// with room for it kept in `text`, so it is read without growing the string again and again.
std::string CheckScriptFile(int fd, std::string& text) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return std::string("cannot open it: ") + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "it is a directory, not a file";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (static_cast<std::uint64_t>(info.st_size) > kMaxScriptBytes) return TooLarge();
  text.reserve(static_cast<std::size_t>(info.st_size) + kReadChunk);
  return {};
}

// Reads to the end of the file, but never more than one chunk past the cap, in case the file grows meanwhile.
std::string ReadAll(int fd, std::string& text) {
  text.clear();
  while (text.size() <= kMaxScriptBytes) {
    const std::size_t had = text.size();
    text.resize(had + kReadChunk);
    const ssize_t n = read(fd, text.data() + had, kReadChunk);
    text.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::string("cannot read it: ") + std::strerror(errno);
    if (n == 0) return {};
  }
  text.clear();
  return TooLarge();
}

}  // namespace

std::string ReadScriptFile(const char* path, std::string& text) {
  if (std::string_view(path) == "-") return ReadAll(STDIN_FILENO, text);
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::string("cannot open it: ") + std::strerror(errno);
  std::string fault = CheckScriptFile(fd, text);
  if (fault.empty()) fault = ReadAll(fd, text);
  close(fd);
  return fault;
}

}  // namespace host
