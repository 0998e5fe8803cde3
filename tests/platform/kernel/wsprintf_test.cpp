// wsprintfA: every field type, flags, width and precision, and the 1024-character bound.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/kernel/text.h"

namespace {

constexpr int kLimit = 1024;
constexpr char kUntouched = 0x7F;

// Formats into a buffer larger than the bound, and checks that the result counts the characters written and
// that nothing lands past the terminator.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[kLimit + 64];
  std::memset(buffer, kUntouched, sizeof buffer);
  const int written = wsprintfA(buffer, format, args...);
  EXPECT_GE(written, 0) << format;
  EXPECT_LE(written, kLimit) << format;
  if (written < 0 || written > kLimit) return {};
  EXPECT_EQ(buffer[written], '\0') << format;
  for (std::size_t i = static_cast<std::size_t>(written) + 1; i < sizeof buffer; ++i)
    if (buffer[i] != kUntouched) {
      ADD_FAILURE() << format << ": byte " << i << " written past the terminator";
      break;
    }
  return std::string(buffer, static_cast<std::size_t>(written));
}

struct FormatCase {
  const char* expected;
  std::string actual;
};

void ExpectAll(const FormatCase* begin, const FormatCase* end) {
  for (const FormatCase* c = begin; c != end; ++c) EXPECT_EQ(c->actual, c->expected);
}

TEST(Wsprintf, Integers) {
  const FormatCase cases[] = {
      {.expected = "0", .actual = Format("%d", 0)},
      {.expected = "42", .actual = Format("%d", 42)},
      {.expected = "-42", .actual = Format("%d", -42)},
      {.expected = "-2147483648", .actual = Format("%d", INT_MIN)},
      {.expected = "2147483647", .actual = Format("%i", INT_MAX)},
      {.expected = "4294967295", .actual = Format("%u", 4294967295u)},
      {.expected = "4294967295", .actual = Format("%u", -1)},
      {.expected = "ff", .actual = Format("%x", 255)},
      {.expected = "FF", .actual = Format("%X", 255)},
      {.expected = "ffffffff", .actual = Format("%x", -1)},
      {.expected = "80000000", .actual = Format("%X", INT_MIN)},
      {.expected = "fffffffe", .actual = Format("%x", -2)},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(Wsprintf, WidthFlagsAndPrecisionOnNumbers) {
  const FormatCase cases[] = {
      {.expected = "   42", .actual = Format("%5d", 42)},
      {.expected = "42   |", .actual = Format("%-5d|", 42)},
      {.expected = "00042", .actual = Format("%05d", 42)},
      {.expected = "-0042", .actual = Format("%05d", -42)},
      {.expected = "  -42", .actual = Format("%5d", -42)},
      {.expected = "42   |", .actual = Format("%-05d|", 42)},
      {.expected = "12345", .actual = Format("%2d", 12345)},
      {.expected = "007", .actual = Format("%.3d", 7)},
      {.expected = "-007", .actual = Format("%.3d", -7)},
      {.expected = "0", .actual = Format("%.0d", 0)},
      {.expected = "5", .actual = Format("%.d", 5)},
      {.expected = "  -007", .actual = Format("%6.3d", -7)},
      {.expected = "007   |", .actual = Format("%-6.3d|", 7)},
      {.expected = "000ff", .actual = Format("%.5x", 255)},
      {.expected = "0000BEEF", .actual = Format("%08X", 0xBEEF)},
      {.expected = "  fffffff6", .actual = Format("%10x", -10)},
      // The demonstration frame's counter line.
      {.expected = "060   400 300", .actual = Format("%03d   %03d %03d", 60, 400, 300)},
      {.expected = "1000   005 000", .actual = Format("%03d   %03d %03d", 1000, 5, 0)},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(Wsprintf, CharactersAndStrings) {
  const char* none = nullptr;
  const FormatCase cases[] = {
      {.expected = "A", .actual = Format("%c", 'A')},
      {.expected = "  x", .actual = Format("%3c", 'x')},
      {.expected = "x  |", .actual = Format("%-3c|", 'x')},
      {.expected = "4", .actual = Format("%c", 0x1234)},
      {.expected = "hi", .actual = Format("%s", "hi")},
      {.expected = "   hi", .actual = Format("%5s", "hi")},
      {.expected = "hi   |", .actual = Format("%-5s|", "hi")},
      {.expected = "he", .actual = Format("%.2s", "hello")},
      {.expected = "   he", .actual = Format("%5.2s", "hello")},
      {.expected = "hello", .actual = Format("%.9s", "hello")},
      {.expected = "[]", .actual = Format("[%.0s]", "hello")},
      {.expected = "(null)", .actual = Format("%s", none)},
      {.expected = "(nu", .actual = Format("%.3s", none)},
      {.expected = "x=-1 (y)", .actual = Format("%s=%d (%c)", "x", -1, 'y')},
      // Bytes of the ANSI code page pass through untouched.
      {.expected = "\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 InitDirectDraw",
       .actual = Format("\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 %s", "InitDirectDraw")},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(Wsprintf, PercentAndMeaninglessFields) {
  const FormatCase cases[] = {
      {.expected = "", .actual = Format("")},        {.expected = "plain text", .actual = Format("plain text")},
      {.expected = "%", .actual = Format("%%")},     {.expected = "100% sure", .actual = Format("100%% sure")},
      {.expected = "q", .actual = Format("%q")},     {.expected = "#x", .actual = Format("%#x")},
      {.expected = "abc", .actual = Format("abc%")}, {.expected = "abc", .actual = Format("abc%-05")},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(Wsprintf, StringPrecisionReadsNoFurther) {
  // Four bytes and no terminator: a precision of 4 must stop there.
  const char unterminated[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(Format("%.4s|", unterminated), "abcd|");
}

struct LimitCase {
  const char* what;
  std::string actual;
  char first;
  char last;
};

TEST(Wsprintf, OutputStopsAt1024Characters) {
  const std::string longText(2000, 't');
  const LimitCase cases[] = {
      {.what = "long plain text", .actual = Format(longText.c_str()), .first = 't', .last = 't'},
      {.what = "long string field", .actual = Format("ab%s", longText.c_str()), .first = 'a', .last = 't'},
      {.what = "wide right-aligned number", .actual = Format("%2000d", 7), .first = ' ', .last = ' '},
      {.what = "wide left-aligned number", .actual = Format("%-2000d", 7), .first = '7', .last = ' '},
      {.what = "wide zero-padded number", .actual = Format("%02000d", -7), .first = '-', .last = '0'},
      {.what = "long precision", .actual = Format("%.3000d", 7), .first = '0', .last = '0'},
      {.what = "overlong width", .actual = Format("%99999999999999999999d", 1), .first = ' ', .last = ' '},
  };
  for (const LimitCase& c : cases) {
    ASSERT_EQ(c.actual.size(), static_cast<std::size_t>(kLimit)) << c.what;
    EXPECT_EQ(c.actual.front(), c.first) << c.what;
    EXPECT_EQ(c.actual.back(), c.last) << c.what;
  }
}

TEST(Wsprintf, ExactlyFullOutputKeepsEveryCharacter) {
  const std::string text(kLimit - 1, 'x');
  const std::string result = Format("%s!", text.c_str());
  ASSERT_EQ(result.size(), static_cast<std::size_t>(kLimit));
  EXPECT_EQ(result.back(), '!');
}

}  // namespace
