// The ANSI code page (Windows-1251) and the wsprintfA formatter.
#pragma once

#include <string>
#include <string_view>

#include "platform/base_types.h"

// Formats like the Win32 call: %d %i %u %x %X %c %s %%, flags '-' and '0', width and precision;
// writes at most 1024 characters and the terminator; returns the characters written.
int wsprintfA(LPSTR out, LPCSTR format, ...);

// Decodes Windows-1251 bytes into UTF-8.
std::string AnsiToUtf8(std::string_view ansi);
// The Windows-1251 byte of a Unicode code point, or -1 when the code page cannot hold it.
int UnicodeToAnsi(char32_t codePoint);
// The Unicode code point of a Windows-1251 byte (undefined bytes give U+FFFD).
char32_t AnsiToUnicode(unsigned char byte);
