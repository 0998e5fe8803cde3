// The names an input script gives the virtual keys, and the keys its names stand for.
#include "platform/host/script/key_names.h"

#include <cctype>

#include "platform/ascii.h"
#include "platform/host/core/key_codes.h"

namespace host {
namespace {

struct KeyWord {
  int virtualKey;
  std::string_view name;
};

// Names of the keys other than letters, digits and F1..F24; each virtual key has one name.
constexpr KeyWord kKeyNames[] = {
    {.virtualKey = vk::kEscape, .name = "Esc"},
    {.virtualKey = vk::kReturn, .name = "Enter"},
    {.virtualKey = vk::kSpace, .name = "Space"},
    {.virtualKey = vk::kBack, .name = "Backspace"},
    {.virtualKey = vk::kTab, .name = "Tab"},
    {.virtualKey = vk::kShift, .name = "Shift"},
    {.virtualKey = vk::kControl, .name = "Ctrl"},
    {.virtualKey = vk::kAlt, .name = "Alt"},
    {.virtualKey = vk::kLeft, .name = "Left"},
    {.virtualKey = vk::kUp, .name = "Up"},
    {.virtualKey = vk::kRight, .name = "Right"},
    {.virtualKey = vk::kDown, .name = "Down"},
    {.virtualKey = vk::kPause, .name = "Pause"},
    {.virtualKey = vk::kCapsLock, .name = "CapsLock"},
    {.virtualKey = vk::kPageUp, .name = "PageUp"},
    {.virtualKey = vk::kPageDown, .name = "PageDown"},
    {.virtualKey = vk::kHome, .name = "Home"},
    {.virtualKey = vk::kEnd, .name = "End"},
    {.virtualKey = vk::kInsert, .name = "Insert"},
    {.virtualKey = vk::kDelete, .name = "Delete"},
    {.virtualKey = vk::kMultiply, .name = "Multiply"},
    {.virtualKey = vk::kAdd, .name = "Add"},
    {.virtualKey = vk::kSubtract, .name = "Subtract"},
    {.virtualKey = vk::kDecimal, .name = "Decimal"},
    {.virtualKey = vk::kDivide, .name = "Divide"},
    {.virtualKey = vk::kNumpad0, .name = "Num0"},
    {.virtualKey = vk::kNumpad0 + 1, .name = "Num1"},
    {.virtualKey = vk::kNumpad0 + 2, .name = "Num2"},
    {.virtualKey = vk::kNumpad0 + 3, .name = "Num3"},
    {.virtualKey = vk::kNumpad0 + 4, .name = "Num4"},
    {.virtualKey = vk::kNumpad0 + 5, .name = "Num5"},
    {.virtualKey = vk::kNumpad0 + 6, .name = "Num6"},
    {.virtualKey = vk::kNumpad0 + 7, .name = "Num7"},
    {.virtualKey = vk::kNumpad0 + 8, .name = "Num8"},
    {.virtualKey = vk::kNumpad0 + 9, .name = "Num9"},
    {.virtualKey = vk::kSeparator, .name = "Separator"},
    {.virtualKey = vk::kLeftShift, .name = "LShift"},
    {.virtualKey = vk::kRightShift, .name = "RShift"},
    {.virtualKey = vk::kLeftControl, .name = "LCtrl"},
    {.virtualKey = vk::kRightControl, .name = "RCtrl"},
    {.virtualKey = vk::kLeftAlt, .name = "LAlt"},
    {.virtualKey = vk::kRightAlt, .name = "RAlt"},
    {.virtualKey = vk::kLeftWin, .name = "LWin"},
    {.virtualKey = vk::kRightWin, .name = "RWin"},
    {.virtualKey = vk::kApps, .name = "Apps"},
    {.virtualKey = vk::kNumLock, .name = "NumLock"},
    {.virtualKey = vk::kScrollLock, .name = "ScrollLock"},
    {.virtualKey = vk::kPrintScreen, .name = "PrintScreen"},
    {.virtualKey = vk::kSemicolon, .name = "Semicolon"},
    {.virtualKey = vk::kEquals, .name = "Equals"},
    {.virtualKey = vk::kComma, .name = "Comma"},
    {.virtualKey = vk::kMinus, .name = "Minus"},
    {.virtualKey = vk::kPeriod, .name = "Period"},
    {.virtualKey = vk::kSlash, .name = "Slash"},
    {.virtualKey = vk::kGrave, .name = "Grave"},
    {.virtualKey = vk::kLeftBracket, .name = "LeftBracket"},
    {.virtualKey = vk::kBackslash, .name = "Backslash"},
    {.virtualKey = vk::kRightBracket, .name = "RightBracket"},
    {.virtualKey = vk::kQuote, .name = "Quote"},
    {.virtualKey = vk::kClear, .name = "Clear"},
    {.virtualKey = vk::kHelp, .name = "Help"},
    {.virtualKey = vk::kSelect, .name = "Select"},
    {.virtualKey = vk::kExecute, .name = "Execute"},
    {.virtualKey = vk::kSleep, .name = "Sleep"},
    {.virtualKey = vk::kCancel, .name = "Cancel"},
};

constexpr int kFunctionKeys = 24;
constexpr std::string_view kFunctionKeyNames[kFunctionKeys] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                                               "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                                               "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};

// Digits and letters name themselves: one character each, indexed by the virtual key.
constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::string_view KeyName(int virtualKey) {
  if (virtualKey >= '0' && virtualKey <= '9') return kCharacters.substr(static_cast<std::size_t>(virtualKey - '0'), 1);
  if (virtualKey >= 'A' && virtualKey <= 'Z')
    return kCharacters.substr(static_cast<std::size_t>(virtualKey - 'A' + 10), 1);
  if (virtualKey >= vk::kF1 && virtualKey <= vk::kF24) return kFunctionKeyNames[virtualKey - vk::kF1];
  for (const KeyWord& key : kKeyNames)
    if (key.virtualKey == virtualKey) return key.name;
  return {};
}

int KeyNamed(std::string_view name) {
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isdigit(c)) return c;
    if (std::isalpha(c)) return std::toupper(c);
    return 0;
  }
  for (int i = 0; i < kFunctionKeys; ++i)
    if (ascii::EqualIgnoringCase(name, kFunctionKeyNames[i])) return vk::kF1 + i;
  for (const KeyWord& key : kKeyNames)
    if (ascii::EqualIgnoringCase(name, key.name)) return key.virtualKey;
  return 0;
}

}  // namespace host
