// The files a session writes (recordings, captures, shots): opened without waiting, written whole, and every
// failed write counted so the run can end with an error.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// Creates the file, or empties a regular one, with the umask's mode; -1 with the reason in `fault`. Anything
// else already there (a FIFO, a device, a directory) is refused at once, never waited on.
int OpenOutputFile(const std::string& path, std::string& fault);
// Writes all the bytes; false with errno set when the file takes fewer.
bool WriteWhole(int fd, const void* data, std::size_t size);

// Counts a file the session could not write: the run then ends with exit code 1.
void NoteWriteFailure();
// Whether a write failed since the last call, clearing it.
bool TakeWriteFailure();

}  // namespace host
