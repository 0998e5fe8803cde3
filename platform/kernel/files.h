// Files, file mappings and the thread's last error, over POSIX.
#pragma once

#include <cstddef>

#include "platform/base_types.h"

// CreateFileA's access rights, share modes and dispositions; SetFilePointer's origins; MoveFileExA's flag; the
// mapping's protection
// and view access; and the failure values of handles, sizes and file pointers.
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 1;
constexpr DWORD FILE_SHARE_WRITE = 2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD FILE_MAP_READ = 0x0004;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// Last-error codes, with their documented values.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_FILE_INVALID = 1006;
// Further codes the layer reports, with their documented values.
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_INVALID_ADDRESS = 487;
constexpr DWORD ERROR_MAPPED_ALIGNMENT = 1132;

struct SECURITY_ATTRIBUTES;

// Opens or creates a file for GENERIC_READ and/or GENERIC_WRITE with CREATE_NEW, CREATE_ALWAYS, OPEN_EXISTING or
// OPEN_ALWAYS. A name's backslashes are path separators; share modes, attributes and template are not enforced.
// Sets the last error: 0, or ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS found the file; on failure
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND (a missing directory), ERROR_ACCESS_DENIED...
// Only regular files open: a directory, a FIFO or a device gives ERROR_ACCESS_DENIED, and no open waits for a peer.
// A file that cannot be opened also gets one line on standard error, "vantel: cannot open <name>: <reason>",
// with the name as given; VANTEL_LOG=quiet turns these lines off.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD attributes, HANDLE templateFile);
// Reads up to toRead bytes at the file pointer, synchronously (no overlapped); 0 bytes at the end is success.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, void* overlapped);
// Writes all toWrite bytes at the file pointer, synchronously; FALSE (e.g. ERROR_DISK_FULL) after a short write.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
// Moves the file pointer from FILE_BEGIN, FILE_CURRENT or FILE_END; returns the new position's low word (the high
// word through distanceHigh) and sets the last error to 0, or INVALID_SET_FILE_POINTER and an error.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
// The file's size, low word returned and high word out; sets the last error to 0, or INVALID_FILE_SIZE and an error.
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
// Renames `existing` to `newName` in one step, replacing a file of that name: a reader sees the old file or the
// new one, never a mix. Only MOVEFILE_REPLACE_EXISTING is taken as flags (else ERROR_INVALID_PARAMETER); a
// missing source gives ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND, a directory in the way ERROR_ACCESS_DENIED.
BOOL MoveFileExA(LPCSTR existing, LPCSTR newName, DWORD flags);
// Deletes a file (a link itself, not what it names); a directory gives ERROR_ACCESS_DENIED.
BOOL DeleteFileA(LPCSTR name);
// The calling process's id, which callers build names from that no other process uses at the same time.
DWORD GetCurrentProcessId();
// Closes a file or a mapping handle; an unknown handle gives FALSE and ERROR_INVALID_HANDLE.
BOOL CloseHandle(HANDLE handle);
// A read-only (PAGE_READONLY), unnamed mapping of a file opened for reading, as large as the file when both size
// words are 0; it stays valid after the file handle is closed. An empty file fails with ERROR_FILE_INVALID.
HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* security, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCSTR name);
// Maps a FILE_MAP_READ view of bytes (0: to the mapping's end) from an offset that is a multiple of 65536; the
// view stays valid after the mapping handle is closed, until UnmapViewOfFile.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes);
// Unmaps a view by the address MapViewOfFile returned; another address gives FALSE and ERROR_INVALID_ADDRESS.
BOOL UnmapViewOfFile(const void* view);
// The calling thread's last error.
void SetLastError(DWORD code);
DWORD GetLastError();
