// The base types below every platform family, so that the kernel takes them without the windowing types.
#pragma once

#include <cstdint>

// Integer, pointer and string types with their Win32 names and widths.
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using LPCSTR = const char*;
using LPSTR = char*;
using LPVOID = void*;
using HANDLE = void*;

// BOOL's values.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
