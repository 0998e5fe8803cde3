// MessageBoxA: the line on standard error, the host's modal box, and the watcher told of it.
#include <cstdio>
#include <string>

#include "platform/host/host.h"
#include "platform/kernel/text.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

// The text on one line, each line break shown as " / ".
std::string OneLine(std::string_view text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      line += " / ";
    } else {
      line += text[i];
    }
  }
  return line;
}

}  // namespace

namespace win32 {

void (*gMessageBoxWatcher)(std::string_view captionUtf8, std::string_view textUtf8) = nullptr;

}  // namespace win32

// A null caption reads "Error" and a null text is empty, as on the real platform.
int MessageBoxA(HWND /*window*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  const std::string captionUtf8 = AnsiToUtf8(caption != nullptr ? caption : "Error");
  const std::string textUtf8 = AnsiToUtf8(text != nullptr ? text : "");
  std::fprintf(stderr, "%s: %s\n", OneLine(captionUtf8).c_str(), OneLine(textUtf8).c_str());
  std::fflush(stderr);
  host::TheScreen().ShowMessageBox(captionUtf8, textUtf8);
  if (win32::gMessageBoxWatcher != nullptr) win32::gMessageBoxWatcher(captionUtf8, textUtf8);
  return IDOK;
}
