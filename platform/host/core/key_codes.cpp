// The keyboard scan code of each virtual key the host reports.
#include "platform/host/core/key_codes.h"

#include <array>

namespace host {
namespace {

struct KeyScan {
  int virtualKey;
  int scanCode;
};

// Set-1 scan codes of the PC keyboard; keys that share a code with the keypad or the other side carry it without
// the prefix. Keys the PC keyboard lacks (Clear, Help, Select, Execute, Separator, Cancel) have none.
constexpr KeyScan kScanCodes[] = {
    {.virtualKey = vk::kEscape, .scanCode = 0x01},
    {.virtualKey = '1', .scanCode = 0x02},
    {.virtualKey = '2', .scanCode = 0x03},
    {.virtualKey = '3', .scanCode = 0x04},
    {.virtualKey = '4', .scanCode = 0x05},
    {.virtualKey = '5', .scanCode = 0x06},
    {.virtualKey = '6', .scanCode = 0x07},
    {.virtualKey = '7', .scanCode = 0x08},
    {.virtualKey = '8', .scanCode = 0x09},
    {.virtualKey = '9', .scanCode = 0x0A},
    {.virtualKey = '0', .scanCode = 0x0B},
    {.virtualKey = vk::kBack, .scanCode = 0x0E},
    {.virtualKey = vk::kTab, .scanCode = 0x0F},
    {.virtualKey = 'Q', .scanCode = 0x10},
    {.virtualKey = 'W', .scanCode = 0x11},
    {.virtualKey = 'E', .scanCode = 0x12},
    {.virtualKey = 'R', .scanCode = 0x13},
    {.virtualKey = 'T', .scanCode = 0x14},
    {.virtualKey = 'Y', .scanCode = 0x15},
    {.virtualKey = 'U', .scanCode = 0x16},
    {.virtualKey = 'I', .scanCode = 0x17},
    {.virtualKey = 'O', .scanCode = 0x18},
    {.virtualKey = 'P', .scanCode = 0x19},
    {.virtualKey = vk::kReturn, .scanCode = 0x1C},
    {.virtualKey = vk::kControl, .scanCode = 0x1D},
    {.virtualKey = 'A', .scanCode = 0x1E},
    {.virtualKey = 'S', .scanCode = 0x1F},
    {.virtualKey = 'D', .scanCode = 0x20},
    {.virtualKey = 'F', .scanCode = 0x21},
    {.virtualKey = 'G', .scanCode = 0x22},
    {.virtualKey = 'H', .scanCode = 0x23},
    {.virtualKey = 'J', .scanCode = 0x24},
    {.virtualKey = 'K', .scanCode = 0x25},
    {.virtualKey = 'L', .scanCode = 0x26},
    {.virtualKey = vk::kShift, .scanCode = 0x2A},
    {.virtualKey = 'Z', .scanCode = 0x2C},
    {.virtualKey = 'X', .scanCode = 0x2D},
    {.virtualKey = 'C', .scanCode = 0x2E},
    {.virtualKey = 'V', .scanCode = 0x2F},
    {.virtualKey = 'B', .scanCode = 0x30},
    {.virtualKey = 'N', .scanCode = 0x31},
    {.virtualKey = 'M', .scanCode = 0x32},
    {.virtualKey = vk::kDivide, .scanCode = 0x35},
    {.virtualKey = vk::kMultiply, .scanCode = 0x37},
    {.virtualKey = vk::kAlt, .scanCode = 0x38},
    {.virtualKey = vk::kSpace, .scanCode = 0x39},
    {.virtualKey = vk::kCapsLock, .scanCode = 0x3A},
    {.virtualKey = vk::kF1, .scanCode = 0x3B},
    {.virtualKey = vk::kF1 + 1, .scanCode = 0x3C},
    {.virtualKey = vk::kF1 + 2, .scanCode = 0x3D},
    {.virtualKey = vk::kF1 + 3, .scanCode = 0x3E},
    {.virtualKey = vk::kF1 + 4, .scanCode = 0x3F},
    {.virtualKey = vk::kF1 + 5, .scanCode = 0x40},
    {.virtualKey = vk::kF1 + 6, .scanCode = 0x41},
    {.virtualKey = vk::kF1 + 7, .scanCode = 0x42},
    {.virtualKey = vk::kF1 + 8, .scanCode = 0x43},
    {.virtualKey = vk::kF1 + 9, .scanCode = 0x44},
    {.virtualKey = vk::kPause, .scanCode = 0x45},
    {.virtualKey = vk::kHome, .scanCode = 0x47},
    {.virtualKey = vk::kUp, .scanCode = 0x48},
    {.virtualKey = vk::kPageUp, .scanCode = 0x49},
    {.virtualKey = vk::kSubtract, .scanCode = 0x4A},
    {.virtualKey = vk::kLeft, .scanCode = 0x4B},
    {.virtualKey = vk::kRight, .scanCode = 0x4D},
    {.virtualKey = vk::kAdd, .scanCode = 0x4E},
    {.virtualKey = vk::kEnd, .scanCode = 0x4F},
    {.virtualKey = vk::kDown, .scanCode = 0x50},
    {.virtualKey = vk::kPageDown, .scanCode = 0x51},
    {.virtualKey = vk::kInsert, .scanCode = 0x52},
    {.virtualKey = vk::kDelete, .scanCode = 0x53},
    {.virtualKey = vk::kF1 + 10, .scanCode = 0x57},
    {.virtualKey = vk::kF12, .scanCode = 0x58},
    {.virtualKey = vk::kNumpad0 + 7, .scanCode = 0x47},
    {.virtualKey = vk::kNumpad0 + 8, .scanCode = 0x48},
    {.virtualKey = vk::kNumpad0 + 9, .scanCode = 0x49},
    {.virtualKey = vk::kNumpad0 + 4, .scanCode = 0x4B},
    {.virtualKey = vk::kNumpad0 + 5, .scanCode = 0x4C},
    {.virtualKey = vk::kNumpad0 + 6, .scanCode = 0x4D},
    {.virtualKey = vk::kNumpad0 + 1, .scanCode = 0x4F},
    {.virtualKey = vk::kNumpad0 + 2, .scanCode = 0x50},
    {.virtualKey = vk::kNumpad0 + 3, .scanCode = 0x51},
    {.virtualKey = vk::kNumpad0, .scanCode = 0x52},
    {.virtualKey = vk::kDecimal, .scanCode = 0x53},
    {.virtualKey = vk::kMinus, .scanCode = 0x0C},
    {.virtualKey = vk::kEquals, .scanCode = 0x0D},
    {.virtualKey = vk::kLeftBracket, .scanCode = 0x1A},
    {.virtualKey = vk::kRightBracket, .scanCode = 0x1B},
    {.virtualKey = vk::kLeftControl, .scanCode = 0x1D},
    {.virtualKey = vk::kRightControl, .scanCode = 0x1D},
    {.virtualKey = vk::kSemicolon, .scanCode = 0x27},
    {.virtualKey = vk::kQuote, .scanCode = 0x28},
    {.virtualKey = vk::kGrave, .scanCode = 0x29},
    {.virtualKey = vk::kLeftShift, .scanCode = 0x2A},
    {.virtualKey = vk::kBackslash, .scanCode = 0x2B},
    {.virtualKey = vk::kComma, .scanCode = 0x33},
    {.virtualKey = vk::kPeriod, .scanCode = 0x34},
    {.virtualKey = vk::kSlash, .scanCode = 0x35},
    {.virtualKey = vk::kRightShift, .scanCode = 0x36},
    {.virtualKey = vk::kPrintScreen, .scanCode = 0x37},
    {.virtualKey = vk::kLeftAlt, .scanCode = 0x38},
    {.virtualKey = vk::kRightAlt, .scanCode = 0x38},
    {.virtualKey = vk::kNumLock, .scanCode = 0x45},
    {.virtualKey = vk::kScrollLock, .scanCode = 0x46},
    {.virtualKey = vk::kLeftWin, .scanCode = 0x5B},
    {.virtualKey = vk::kRightWin, .scanCode = 0x5C},
    {.virtualKey = vk::kApps, .scanCode = 0x5D},
    {.virtualKey = vk::kSleep, .scanCode = 0x5F},
    {.virtualKey = vk::kF13, .scanCode = 0x64},
    {.virtualKey = vk::kF13 + 1, .scanCode = 0x65},
    {.virtualKey = vk::kF13 + 2, .scanCode = 0x66},
    {.virtualKey = vk::kF13 + 3, .scanCode = 0x67},
    {.virtualKey = vk::kF13 + 4, .scanCode = 0x68},
    {.virtualKey = vk::kF13 + 5, .scanCode = 0x69},
    {.virtualKey = vk::kF13 + 6, .scanCode = 0x6A},
    {.virtualKey = vk::kF13 + 7, .scanCode = 0x6B},
    {.virtualKey = vk::kF13 + 8, .scanCode = 0x6C},
    {.virtualKey = vk::kF13 + 9, .scanCode = 0x6D},
    {.virtualKey = vk::kF13 + 10, .scanCode = 0x6E},
    {.virtualKey = vk::kF24, .scanCode = 0x76},
};

// Indexed by virtual key, built once from the list above.
const std::array<int, 256>& ScanTable() {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> built{};
    for (const KeyScan& key : kScanCodes) built[key.virtualKey] = key.scanCode;
    return built;
  }();
  return table;
}

}  // namespace

int ScanCodeOf(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= 256) return 0;
  return ScanTable()[virtualKey];
}

}  // namespace host
