// MessageBoxA: the line on standard error, the host's modal box, and the record tests read.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "platform/kernel/text.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

std::vector<testhooks::MessageBoxRecord> gShown;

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

void ResetMessageBoxes() { gShown.clear(); }

}  // namespace win32

// A null caption reads "Error" and a null text is empty, as on the real platform.
int MessageBoxA(HWND /*window*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  std::string captionUtf8 = AnsiToUtf8(caption != nullptr ? caption : "Error");
  std::string textUtf8 = AnsiToUtf8(text != nullptr ? text : "");
  std::fprintf(stderr, "%s: %s\n", OneLine(captionUtf8).c_str(), OneLine(textUtf8).c_str());
  std::fflush(stderr);
  host::TheScreen().ShowMessageBox(captionUtf8, textUtf8);
  gShown.push_back({.caption = std::move(captionUtf8), .text = std::move(textUtf8)});
  return IDOK;
}

namespace testhooks {

const std::vector<MessageBoxRecord>& MessageBoxesShown() { return gShown; }

}  // namespace testhooks
