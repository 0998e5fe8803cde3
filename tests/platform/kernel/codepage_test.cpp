// The Windows-1251 code page: every byte's code point, the way back, and ANSI text as UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/kernel/text.h"

namespace {

constexpr unsigned char kUndefinedByte = 0x98;
constexpr char32_t kReplacement = 0xFFFD;

TEST(CodePage, EveryDefinedByteRoundTrips) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t cp = AnsiToUnicode(static_cast<unsigned char>(byte));
    if (byte == kUndefinedByte) {
      EXPECT_EQ(cp, kReplacement);
      continue;
    }
    EXPECT_NE(cp, kReplacement) << "byte " << byte;
    EXPECT_TRUE(seen.insert(cp).second) << "byte " << byte << " repeats U+" << std::hex
                                        << static_cast<std::uint32_t>(cp);
    EXPECT_EQ(UnicodeToAnsi(cp), byte) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
  }
}

struct ByteCase {
  unsigned char byte;
  char32_t codePoint;
};

TEST(CodePage, KnownBytes) {
  const ByteCase cases[] = {
      {.byte = 0x00, .codePoint = 0x0000}, {.byte = 0x41, .codePoint = U'A'},   {.byte = 0x7F, .codePoint = 0x007F},
      {.byte = 0x80, .codePoint = 0x0402}, {.byte = 0x88, .codePoint = 0x20AC}, {.byte = 0x99, .codePoint = 0x2122},
      {.byte = 0xA0, .codePoint = 0x00A0}, {.byte = 0xA8, .codePoint = U'Ё'},   {.byte = 0xB8, .codePoint = U'ё'},
      {.byte = 0xB9, .codePoint = U'№'},   {.byte = 0xC0, .codePoint = U'А'},   {.byte = 0xDF, .codePoint = U'Я'},
      {.byte = 0xE0, .codePoint = U'а'},   {.byte = 0xFF, .codePoint = U'я'},   {.byte = 0xA5, .codePoint = 0x0490},
  };
  for (const ByteCase& c : cases) EXPECT_EQ(AnsiToUnicode(c.byte), c.codePoint) << "byte " << int{c.byte};
}

TEST(CodePage, CharactersThePageCannotHold) {
  const char32_t outside[] = {
      0x0080,  // a C1 control: byte 0x80 is Ђ here
      0x00E9,  // é
      0x00A5,  // ¥
      0x0100,  // Ā
      // Cyrillic letters next to ones the page holds
      0x0400, 0x040D, 0x0450, 0x045D,
      // far outside the page
      0x4E2D, 0x1F600,
      kReplacement,  // what the undefined byte decodes to, but no byte encodes it
      0xD800,        // a lone surrogate
      0x110000,      // past the last code point
  };
  for (const char32_t cp : outside)
    EXPECT_EQ(UnicodeToAnsi(cp), -1) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
}

struct TextCase {
  std::string ansi;
  std::string utf8;
};

TEST(CodePage, AnsiTextBecomesUtf8) {
  const TextCase cases[] = {
      {.ansi = "", .utf8 = ""},
      {.ansi = "game", .utf8 = "game"},
      {.ansi =
           "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xEF\xF0\xE5\xF0\xE2\xE0\xED\xE0\n\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 %s",
       .utf8 = "Программа прервана\nОшибка в %s"},
      {.ansi = "\x88 5", .utf8 = "€ 5"},
      {.ansi = "a\x98z", .utf8 = "a\xEF\xBF\xBDz"},
      {.ansi = std::string("a\0b", 3), .utf8 = std::string("a\0b", 3)},
  };
  for (const TextCase& c : cases) EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
}

}  // namespace
