// Opening the pictures the comparer reads: regular files only, so a FIFO or a device cannot hang or flood it.
#pragma once

#include <cstdio>
#include <string>

namespace shots {

// The file opened for reading, or null with the reason in `error`; the open never waits.
std::FILE* OpenPicture(const std::string& path, std::string& error);

}  // namespace shots
