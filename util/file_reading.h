// Opening a file for reading and reading stretches of it: the one way the framework's readers reach a file.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/kernel/files.h"

// Opens an existing file for reading, shared for reading; INVALID_HANDLE_VALUE (and the last error) when it
// cannot. The last error is not cleared first.
HANDLE OpenForReading(const char* fileName);
// Reads up to `count` bytes from file offset `offset`; the number of bytes that arrived.
std::uint32_t ReadAt(HANDLE file, std::uint64_t offset, void* buffer, std::uint32_t count);
// The file's whole size, or nothing when it cannot be taken.
std::optional<std::uint64_t> FileSize(HANDLE file);
