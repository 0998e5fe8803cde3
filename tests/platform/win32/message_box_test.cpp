// MessageBoxA: Windows-1251 caption and text decoded to UTF-8, one line on standard error, the host's box
// and the record tests read.
#include <gtest/gtest.h>

#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using MessageBoxTest = WindowTest;

// "Программа прервана\nОшибка в " in Windows-1251, as the fatal report composes it.
constexpr char kAbortedReport[] =
    "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xEF\xF0\xE5\xF0\xE2\xE0\xED\xE0\n\xCE\xF8\xE8\xE1\xEA\xE0 \xE2 "
    "InitDirectSound";

TEST_F(MessageBoxTest, ShowsDecodedTextOnTheHostAndOneLineOnStandardError) {
  testing::internal::CaptureStderr();
  const int result = MessageBoxA(nullptr, kAbortedReport, "Vantel", MB_OK);
  const std::string printed = testing::internal::GetCapturedStderr();

  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(printed, "Vantel: Программа прервана / Ошибка в InitDirectSound\n");
  ASSERT_EQ(testhooks::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(testhooks::MessageBoxesShown()[0].caption, "Vantel");
  EXPECT_EQ(testhooks::MessageBoxesShown()[0].text, "Программа прервана\nОшибка в InitDirectSound");
  ASSERT_EQ(screen->boxes.size(), 1u);
  EXPECT_EQ(screen->boxes[0].text, "Программа прервана\nОшибка в InitDirectSound");
}

TEST_F(MessageBoxTest, EveryLineBreakBecomesASeparatorAndANullCaptionReadsError) {
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "one\r\ntwo\nthree", nullptr, MB_OK);
  MessageBoxA(nullptr, nullptr, "empty", MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: one / two / three\nempty: \n");
  ASSERT_EQ(testhooks::MessageBoxesShown().size(), 2u);
  EXPECT_EQ(testhooks::MessageBoxesShown()[0].caption, "Error");
  EXPECT_EQ(testhooks::MessageBoxesShown()[1].text, "");
}

TEST_F(MessageBoxTest, ThePlatformResetForgetsTheBoxesShown) {
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "x", "y", MB_OK);
  testing::internal::GetCapturedStderr();
  testhooks::ResetPlatform();
  EXPECT_TRUE(testhooks::MessageBoxesShown().empty());
}

}  // namespace
}  // namespace wintest
