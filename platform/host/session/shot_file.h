// A presented frame written as a 24-bit BMP file.
#pragma once

#include "platform/host/host.h"

namespace host {

// Writes the frame to the file; false after one line on standard error naming the file and the fault.
bool WriteShot(const Frame& frame, const char* fileName);

}  // namespace host
