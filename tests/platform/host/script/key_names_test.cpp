// The input script's key names: every name reads back as its key in any case, and no other word names a key.
#include "platform/host/script/key_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/host/core/key_codes.h"

namespace {

namespace vk = host::vk;

// The cast to unsigned char matters because the <cctype> functions are undefined for negative
// values other than EOF, which a plain char can hold.
std::string InCase(std::string_view name, int (*change)(int)) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

TEST(KeyNames, EveryNameReadsBackAsItsKeyInAnyCase) {
  // Counts the named keys, since the loop skips codes without a name and would otherwise pass even
  // if names went missing.
  int named = 0;
  for (int key = 0; key < 256; ++key) {
    const std::string_view name = host::KeyName(key);
    if (name.empty()) continue;
    ++named;
    SCOPED_TRACE(std::string(name));
    // This also rules out two keys sharing a name, as the name could read back as only one of
    // them.
    EXPECT_EQ(host::KeyNamed(name), key);
    EXPECT_EQ(host::KeyNamed(InCase(name, std::tolower)), key);
    EXPECT_EQ(host::KeyNamed(InCase(name, std::toupper)), key);
  }
  // Ten digits, 26 letters, F1 to F24, and the 65 keys named in words.
  EXPECT_EQ(named, 10 + 26 + 24 + 65);
}

TEST(KeyNames, KeysAreNamedAsScriptsWriteThem) {
  const struct {
    int key;
    const char* name;
  } cases[] = {
      {vk::kEscape, "Esc"},
      {vk::kReturn, "Enter"},
      {vk::kControl, "Ctrl"},
      {vk::kBack, "Backspace"},
      {vk::kF1, "F1"},
      {vk::kF12, "F12"},
      {vk::kNumpad0, "Num0"},
      {vk::kCapsLock, "CapsLock"},
      {'A', "A"},
      {'7', "7"},
      {vk::kPageDown, "PageDown"},
      {vk::kF24, "F24"},
      {vk::kLeftShift, "LShift"},
      {vk::kRightAlt, "RAlt"},
      {vk::kLeftWin, "LWin"},
      {vk::kSemicolon, "Semicolon"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::KeyName(c.key), c.name) << c.key;
  // Codes just outside 0 to 255 must give an empty name too, not read past a table.
  for (const int key : {0, 0x07, 0xFF, -1, 256}) EXPECT_EQ(host::KeyName(key), "") << key;
}

TEST(KeyNames, UnknownNamesGiveNoKey) {
  // Near misses: long forms of Esc and Ctrl, numbers just out of range, and stray spaces, which
  // are not trimmed here. 0 can mean "no key" because code 0 has no name.
  for (const char* name : {"", "Escape", "F0", "F25", "Num10", "?", "AA", " Esc", "Esc ", "Control", "a1"})
    EXPECT_EQ(host::KeyNamed(name), 0) << '"' << name << '"';
}

}  // namespace
