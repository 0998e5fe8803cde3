// One-call wrappers over the system's file functions, for the bitmap files and for games.
#pragma once

#include "platform/kernel/files.h"

// Clears the last error, then opens an existing file for reading; INVALID_HANDLE_VALUE when it cannot.
HANDLE FileOpenRead(const char* fileName);
// Creates the file for writing, replacing one of that name; INVALID_HANDLE_VALUE when it cannot.
HANDLE FileOpenWrite(const char* fileName);
// The file's size, low 32 bits only.
DWORD FileGetSize(HANDLE file);
// Moves the file pointer to `offset` from the start; the new position, low 32 bits only.
DWORD FileSeek(HANDLE file, LONG offset);
// Reads up to `count` bytes at the file pointer; the number of bytes read.
DWORD FileRead(HANDLE file, void* buffer, DWORD count);
// Writes `count` bytes at the file pointer; the number of bytes written.
DWORD FileWrite(HANDLE file, const void* buffer, DWORD count);
// The error code of the last file call that failed.
DWORD FileLastError();
// Closes the file; non-zero on success.
BOOL FileClose(HANDLE file);
