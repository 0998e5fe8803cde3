// Typed text from the host's UTF-8 into the Windows-1251 code page of WM_CHAR.
#include <string>
#include <string_view>

#include "platform/kernel/text.h"
#include "platform/win32/window_internal.h"

namespace {

// The smallest code point each UTF-8 sequence length may carry; shorter forms are malformed.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// The code point at `at`, advancing past it; a malformed sequence gives U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const int length = SequenceLength(lead);
  if (length == 0 || at + length > utf8.size()) {
    ++at;
    return U'\uFFFD';
  }
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return U'\uFFFD';
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < kSmallestOfLength[length] || codePoint > 0x10FFFF || surrogate) {
    ++at;
    return U'\uFFFD';
  }
  at += length;
  return codePoint;
}

}  // namespace

namespace win32 {

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string ansi;
  for (std::size_t at = 0; at < utf8.size();) {
    const int byte = UnicodeToAnsi(NextCodePoint(utf8, at));
    if (byte >= 0) ansi.push_back(static_cast<char>(byte));
  }
  return ansi;
}

}  // namespace win32
