// Window classes: registration and lookup by name or atom.
#include <strings.h>

#include <vector>

#include "platform/faults/faults.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

// Atoms of registered classes lie in the range the real platform gives them.
constexpr ATOM kFirstAtom = 0xC000;

std::vector<win32::WindowClass> gClasses;

// A class name pointer whose value is below 0x10000 carries an atom, as MAKEINTATOM makes it.
bool IsAtom(LPCSTR nameOrAtom) { return reinterpret_cast<std::uintptr_t>(nameOrAtom) < 0x10000; }

}  // namespace

namespace win32 {

const WindowClass* FindClass(LPCSTR nameOrAtom) {
  if (nameOrAtom == nullptr) return nullptr;
  const bool byAtom = IsAtom(nameOrAtom);
  for (const WindowClass& each : gClasses) {
    if (byAtom ? each.atom == reinterpret_cast<std::uintptr_t>(nameOrAtom)
               : strcasecmp(each.name.c_str(), nameOrAtom) == 0)
      return &each;
  }
  return nullptr;
}

void ResetClasses() { gClasses.clear(); }

}  // namespace win32

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (platform::TakeFault(platform::Fault::RegisterClassA)) return 0;
  if (wc == nullptr || wc->lpfnWndProc == nullptr || wc->lpszClassName == nullptr) return 0;
  if (IsAtom(wc->lpszClassName) || win32::FindClass(wc->lpszClassName) != nullptr) return 0;
  const auto atom = static_cast<ATOM>(kFirstAtom + gClasses.size());
  gClasses.push_back({
      .name = wc->lpszClassName,
      .atom = atom,
      .style = wc->style,
      .proc = wc->lpfnWndProc,
      .icon = wc->hIcon,
  });
  return atom;
}
