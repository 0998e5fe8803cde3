// The scan code of every virtual key the host reports, and none for the keys the keyboard lacks.
#include "platform/host/core/key_codes.h"

#include <gtest/gtest.h>

namespace {

namespace vk = host::vk;

struct KeyScan {
  int virtualKey;
  int scanCode;
};

TEST(KeyCodes, EveryNamedKeyHasItsKeyboardScanCode) {
  const KeyScan cases[] = {
      {vk::kEscape, 0x01},
      {'1', 0x02},
      {'9', 0x0A},
      {'0', 0x0B},
      {vk::kBack, 0x0E},
      {vk::kTab, 0x0F},
      {'Q', 0x10},
      {'P', 0x19},
      {vk::kReturn, 0x1C},
      {vk::kControl, 0x1D},
      {'A', 0x1E},
      {'L', 0x26},
      {vk::kShift, 0x2A},
      {'Z', 0x2C},
      {'M', 0x32},
      {vk::kDivide, 0x35},
      {vk::kMultiply, 0x37},
      {vk::kAlt, 0x38},
      {vk::kSpace, 0x39},
      {vk::kCapsLock, 0x3A},
      {vk::kF1, 0x3B},
      {vk::kF1 + 9, 0x44},
      {vk::kF1 + 10, 0x57},
      {vk::kF12, 0x58},
      {vk::kPause, 0x45},
      {vk::kHome, 0x47},
      {vk::kUp, 0x48},
      {vk::kPageUp, 0x49},
      {vk::kSubtract, 0x4A},
      {vk::kLeft, 0x4B},
      {vk::kRight, 0x4D},
      {vk::kAdd, 0x4E},
      {vk::kEnd, 0x4F},
      {vk::kDown, 0x50},
      {vk::kPageDown, 0x51},
      {vk::kInsert, 0x52},
      {vk::kDelete, 0x53},
      {vk::kNumpad0, 0x52},
      {vk::kNumpad0 + 1, 0x4F},
      {vk::kNumpad0 + 5, 0x4C},
      {vk::kNumpad0 + 9, 0x49},
      {vk::kDecimal, 0x53},
      {vk::kLeftShift, 0x2A},
      {vk::kRightShift, 0x36},
      {vk::kRightControl, 0x1D},
      {vk::kRightAlt, 0x38},
      {vk::kLeftWin, 0x5B},
      {vk::kSemicolon, 0x27},
      {vk::kQuote, 0x28},
      {vk::kScrollLock, 0x46},
      {vk::kF13, 0x64},
      {vk::kF24, 0x76},
  };
  for (const KeyScan& c : cases) EXPECT_EQ(host::ScanCodeOf(c.virtualKey), c.scanCode) << "key " << c.virtualKey;
  // Every letter and digit has one, and no two letters or digits share one.
  bool seen[256] = {};
  for (const char* keys : {"0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}) {
    for (const char* key = keys; *key != '\0'; ++key) {
      const int scan = host::ScanCodeOf(*key);
      ASSERT_GT(scan, 0) << *key;
      EXPECT_FALSE(seen[scan]) << *key << " shares scan code " << scan;
      seen[scan] = true;
    }
  }
}

TEST(KeyCodes, KeysTheKeyboardLacksHaveNoScanCode) {
  for (const int key : {-1, 0, 0x07, vk::kClear, vk::kHelp, 0xFF, 256, 100000})
    EXPECT_EQ(host::ScanCodeOf(key), 0) << key;
}

}  // namespace
