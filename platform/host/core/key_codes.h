// The virtual key codes the host reports, and the keyboard scan code that goes with each.
#pragma once

namespace host {

// Virtual key codes as the layer above knows them; digits and letters are their ASCII codes.
namespace vk {
constexpr int kCancel = 0x03;
constexpr int kBack = 0x08;
constexpr int kTab = 0x09;
constexpr int kClear = 0x0C;
constexpr int kReturn = 0x0D;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kAlt = 0x12;
constexpr int kPause = 0x13;
constexpr int kCapsLock = 0x14;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kSelect = 0x29;
constexpr int kExecute = 0x2B;
constexpr int kPrintScreen = 0x2C;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int kHelp = 0x2F;
constexpr int kLeftWin = 0x5B;
constexpr int kRightWin = 0x5C;
constexpr int kApps = 0x5D;
constexpr int kSleep = 0x5F;
constexpr int kNumpad0 = 0x60;
constexpr int kMultiply = 0x6A;
constexpr int kAdd = 0x6B;
constexpr int kSeparator = 0x6C;
constexpr int kSubtract = 0x6D;
constexpr int kDecimal = 0x6E;
constexpr int kDivide = 0x6F;
constexpr int kF1 = 0x70;
constexpr int kF12 = 0x7B;
constexpr int kF13 = 0x7C;
constexpr int kF24 = 0x87;
constexpr int kNumLock = 0x90;
constexpr int kScrollLock = 0x91;
constexpr int kLeftShift = 0xA0;
constexpr int kRightShift = 0xA1;
constexpr int kLeftControl = 0xA2;
constexpr int kRightControl = 0xA3;
constexpr int kLeftAlt = 0xA4;
constexpr int kRightAlt = 0xA5;
// Punctuation, by its place on a US keyboard.
constexpr int kSemicolon = 0xBA;
constexpr int kEquals = 0xBB;
constexpr int kComma = 0xBC;
constexpr int kMinus = 0xBD;
constexpr int kPeriod = 0xBE;
constexpr int kSlash = 0xBF;
constexpr int kGrave = 0xC0;
constexpr int kLeftBracket = 0xDB;
constexpr int kBackslash = 0xDC;
constexpr int kRightBracket = 0xDD;
constexpr int kQuote = 0xDE;
}  // namespace vk

// The PC keyboard's scan code (set 1, without the extended prefix) of a virtual key; 0 for a key it lacks.
int ScanCodeOf(int virtualKey);

}  // namespace host
