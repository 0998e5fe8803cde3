// Basic Win32 types, handles and records shared by every platform API family.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base_types.h"

// The windowing and object families' own integer types.
using ATOM = WORD;
using HRESULT = std::int32_t;
using COLORREF = DWORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Handles are opaque pointers to the layer's own objects; only the layer looks inside.
struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HCURSOR__;
struct HGDIOBJ__;
struct HDC__;
struct HMENU__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HGDIOBJ = HGDIOBJ__*;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HDC = HDC__*;
using HMENU = HMENU__*;

// Success results; SUCCEEDED and FAILED tell results apart by their sign.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }
// Failure codes are written as their unsigned hex form, as they are documented.
constexpr HRESULT MakeHresult(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);

// A point in pixels.
struct POINT {
  LONG x;
  LONG y;
};

// A rectangle in pixels, right and bottom exclusive.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// A 128-bit identifier of an interface, device or property, and references to one.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using REFIID = const GUID&;
using REFGUID = const GUID&;

// Whether two identifiers are the same, field by field.
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

// The low and high 16 bits of a message parameter, and parameters built from two.
constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) {
  return static_cast<LPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
  return static_cast<WPARAM>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
// A GDI colour 0x00BBGGRR from its components, and its components back: for PrintText, SetTextColor and
// SetBkColor, not for the fills, which take a pixel colour.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
