// Reading an input script's file, refusing what is no regular file of a sane size.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// The most bytes a script file may hold: far more than any script needs, and a bound on what a wrong file
// (a device, a huge log) can make the reader take in.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// Reads the script file at `path` whole into `text`; an empty string, or what is wrong with the file. Only a
// regular file of at most kMaxScriptBytes is read; the open never waits, so a FIFO cannot hang the start.
// The path "-" reads standard input to its end instead, whatever it is, refusing it once it passes the cap.
std::string ReadScriptFile(const char* path, std::string& text);

}  // namespace host
