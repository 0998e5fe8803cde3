// A presented frame written as a 24-bit BMP file.
#pragma once

#include <string>

#include "platform/host/host.h"

namespace host {

// Writes the frame to the file; an empty string, or what went wrong.
std::string WriteShot(const Frame& frame, const std::string& fileName);

}  // namespace host
