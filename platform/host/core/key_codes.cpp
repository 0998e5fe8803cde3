// The keyboard scan code of each virtual key the host reports.
#include "platform/host/core/key_codes.h"

#include <array>
#include <cctype>

namespace host {
namespace {

struct KeyScan {
  int virtualKey;
  int scanCode;
};

// Set-1 scan codes of the PC keyboard; keys that share a code with the keypad carry it without the prefix.
constexpr KeyScan kScanCodes[] = {
    {.virtualKey = vk::kEscape, .scanCode = 0x01},   {.virtualKey = '1', .scanCode = 0x02},
    {.virtualKey = '2', .scanCode = 0x03},           {.virtualKey = '3', .scanCode = 0x04},
    {.virtualKey = '4', .scanCode = 0x05},           {.virtualKey = '5', .scanCode = 0x06},
    {.virtualKey = '6', .scanCode = 0x07},           {.virtualKey = '7', .scanCode = 0x08},
    {.virtualKey = '8', .scanCode = 0x09},           {.virtualKey = '9', .scanCode = 0x0A},
    {.virtualKey = '0', .scanCode = 0x0B},           {.virtualKey = vk::kBack, .scanCode = 0x0E},
    {.virtualKey = vk::kTab, .scanCode = 0x0F},      {.virtualKey = 'Q', .scanCode = 0x10},
    {.virtualKey = 'W', .scanCode = 0x11},           {.virtualKey = 'E', .scanCode = 0x12},
    {.virtualKey = 'R', .scanCode = 0x13},           {.virtualKey = 'T', .scanCode = 0x14},
    {.virtualKey = 'Y', .scanCode = 0x15},           {.virtualKey = 'U', .scanCode = 0x16},
    {.virtualKey = 'I', .scanCode = 0x17},           {.virtualKey = 'O', .scanCode = 0x18},
    {.virtualKey = 'P', .scanCode = 0x19},           {.virtualKey = vk::kReturn, .scanCode = 0x1C},
    {.virtualKey = vk::kControl, .scanCode = 0x1D},  {.virtualKey = 'A', .scanCode = 0x1E},
    {.virtualKey = 'S', .scanCode = 0x1F},           {.virtualKey = 'D', .scanCode = 0x20},
    {.virtualKey = 'F', .scanCode = 0x21},           {.virtualKey = 'G', .scanCode = 0x22},
    {.virtualKey = 'H', .scanCode = 0x23},           {.virtualKey = 'J', .scanCode = 0x24},
    {.virtualKey = 'K', .scanCode = 0x25},           {.virtualKey = 'L', .scanCode = 0x26},
    {.virtualKey = vk::kShift, .scanCode = 0x2A},    {.virtualKey = 'Z', .scanCode = 0x2C},
    {.virtualKey = 'X', .scanCode = 0x2D},           {.virtualKey = 'C', .scanCode = 0x2E},
    {.virtualKey = 'V', .scanCode = 0x2F},           {.virtualKey = 'B', .scanCode = 0x30},
    {.virtualKey = 'N', .scanCode = 0x31},           {.virtualKey = 'M', .scanCode = 0x32},
    {.virtualKey = vk::kDivide, .scanCode = 0x35},   {.virtualKey = vk::kMultiply, .scanCode = 0x37},
    {.virtualKey = vk::kAlt, .scanCode = 0x38},      {.virtualKey = vk::kSpace, .scanCode = 0x39},
    {.virtualKey = vk::kCapsLock, .scanCode = 0x3A}, {.virtualKey = vk::kF1, .scanCode = 0x3B},
    {.virtualKey = vk::kF1 + 1, .scanCode = 0x3C},   {.virtualKey = vk::kF1 + 2, .scanCode = 0x3D},
    {.virtualKey = vk::kF1 + 3, .scanCode = 0x3E},   {.virtualKey = vk::kF1 + 4, .scanCode = 0x3F},
    {.virtualKey = vk::kF1 + 5, .scanCode = 0x40},   {.virtualKey = vk::kF1 + 6, .scanCode = 0x41},
    {.virtualKey = vk::kF1 + 7, .scanCode = 0x42},   {.virtualKey = vk::kF1 + 8, .scanCode = 0x43},
    {.virtualKey = vk::kF1 + 9, .scanCode = 0x44},   {.virtualKey = vk::kPause, .scanCode = 0x45},
    {.virtualKey = vk::kHome, .scanCode = 0x47},     {.virtualKey = vk::kUp, .scanCode = 0x48},
    {.virtualKey = vk::kPageUp, .scanCode = 0x49},   {.virtualKey = vk::kSubtract, .scanCode = 0x4A},
    {.virtualKey = vk::kLeft, .scanCode = 0x4B},     {.virtualKey = vk::kRight, .scanCode = 0x4D},
    {.virtualKey = vk::kAdd, .scanCode = 0x4E},      {.virtualKey = vk::kEnd, .scanCode = 0x4F},
    {.virtualKey = vk::kDown, .scanCode = 0x50},     {.virtualKey = vk::kPageDown, .scanCode = 0x51},
    {.virtualKey = vk::kInsert, .scanCode = 0x52},   {.virtualKey = vk::kDelete, .scanCode = 0x53},
    {.virtualKey = vk::kF1 + 10, .scanCode = 0x57},  {.virtualKey = vk::kF12, .scanCode = 0x58},
    {.virtualKey = vk::kNumpad0 + 7, .scanCode = 0x47}, {.virtualKey = vk::kNumpad0 + 8, .scanCode = 0x48},
    {.virtualKey = vk::kNumpad0 + 9, .scanCode = 0x49}, {.virtualKey = vk::kNumpad0 + 4, .scanCode = 0x4B},
    {.virtualKey = vk::kNumpad0 + 5, .scanCode = 0x4C}, {.virtualKey = vk::kNumpad0 + 6, .scanCode = 0x4D},
    {.virtualKey = vk::kNumpad0 + 1, .scanCode = 0x4F}, {.virtualKey = vk::kNumpad0 + 2, .scanCode = 0x50},
    {.virtualKey = vk::kNumpad0 + 3, .scanCode = 0x51}, {.virtualKey = vk::kNumpad0, .scanCode = 0x52},
    {.virtualKey = vk::kDecimal, .scanCode = 0x53},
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

struct KeyWord {
  int virtualKey;
  std::string_view name;
};

// Names of the keys other than letters, digits and F1..F12; each virtual key has one name.
constexpr KeyWord kKeyNames[] = {
    {.virtualKey = vk::kEscape, .name = "Esc"},         {.virtualKey = vk::kReturn, .name = "Enter"},
    {.virtualKey = vk::kSpace, .name = "Space"},        {.virtualKey = vk::kBack, .name = "Backspace"},
    {.virtualKey = vk::kTab, .name = "Tab"},            {.virtualKey = vk::kShift, .name = "Shift"},
    {.virtualKey = vk::kControl, .name = "Ctrl"},       {.virtualKey = vk::kAlt, .name = "Alt"},
    {.virtualKey = vk::kLeft, .name = "Left"},          {.virtualKey = vk::kUp, .name = "Up"},
    {.virtualKey = vk::kRight, .name = "Right"},        {.virtualKey = vk::kDown, .name = "Down"},
    {.virtualKey = vk::kPause, .name = "Pause"},        {.virtualKey = vk::kCapsLock, .name = "CapsLock"},
    {.virtualKey = vk::kPageUp, .name = "PageUp"},      {.virtualKey = vk::kPageDown, .name = "PageDown"},
    {.virtualKey = vk::kHome, .name = "Home"},          {.virtualKey = vk::kEnd, .name = "End"},
    {.virtualKey = vk::kInsert, .name = "Insert"},      {.virtualKey = vk::kDelete, .name = "Delete"},
    {.virtualKey = vk::kMultiply, .name = "Multiply"},  {.virtualKey = vk::kAdd, .name = "Add"},
    {.virtualKey = vk::kSubtract, .name = "Subtract"},  {.virtualKey = vk::kDecimal, .name = "Decimal"},
    {.virtualKey = vk::kDivide, .name = "Divide"},      {.virtualKey = vk::kNumpad0, .name = "Num0"},
    {.virtualKey = vk::kNumpad0 + 1, .name = "Num1"},   {.virtualKey = vk::kNumpad0 + 2, .name = "Num2"},
    {.virtualKey = vk::kNumpad0 + 3, .name = "Num3"},   {.virtualKey = vk::kNumpad0 + 4, .name = "Num4"},
    {.virtualKey = vk::kNumpad0 + 5, .name = "Num5"},   {.virtualKey = vk::kNumpad0 + 6, .name = "Num6"},
    {.virtualKey = vk::kNumpad0 + 7, .name = "Num7"},   {.virtualKey = vk::kNumpad0 + 8, .name = "Num8"},
    {.virtualKey = vk::kNumpad0 + 9, .name = "Num9"},
};

constexpr std::string_view kFunctionKeyNames[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                    "F7", "F8", "F9", "F10", "F11", "F12"};

// Digits and letters name themselves: one character each, indexed by the virtual key.
constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string_view KeyName(int virtualKey) {
  if (virtualKey >= '0' && virtualKey <= '9') return kCharacters.substr(static_cast<std::size_t>(virtualKey - '0'), 1);
  if (virtualKey >= 'A' && virtualKey <= 'Z')
    return kCharacters.substr(static_cast<std::size_t>(virtualKey - 'A' + 10), 1);
  if (virtualKey >= vk::kF1 && virtualKey <= vk::kF12) return kFunctionKeyNames[virtualKey - vk::kF1];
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
  for (int i = 0; i < 12; ++i)
    if (SameName(name, kFunctionKeyNames[i])) return vk::kF1 + i;
  for (const KeyWord& key : kKeyNames)
    if (SameName(name, key.name)) return key.virtualKey;
  return 0;
}

int ScanCodeOf(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= 256) return 0;
  return ScanTable()[virtualKey];
}

}  // namespace host
