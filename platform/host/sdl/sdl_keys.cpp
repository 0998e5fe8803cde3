// The table from SDL's scancodes to virtual key codes.
#include "platform/host/sdl/sdl_keys.h"

#include <array>

#include "platform/host/core/key_codes.h"

namespace host {
namespace {

// Turns a physical key's scancode into a virtual key code through one array indexed by scancode,
// so a lookup is a bounds check and a read. The array is built once, on the first lookup that is
// in range: it starts as zeros, AddRuns fills the letters, digits and function keys by arithmetic,
// and the named pairs are then written in. A slot that neither step fills stays 0, the same answer
// an out-of-range scancode gets.
struct KeyPair {
  SDL_Scancode scancode;
  int virtualKey;
};

// Keys other than letters, digits and F1..F24; each modifier reports its own side.
constexpr KeyPair kNamedKeys[] = {
    {.scancode = SDL_SCANCODE_ESCAPE, .virtualKey = vk::kEscape},
    {.scancode = SDL_SCANCODE_RETURN, .virtualKey = vk::kReturn},
    {.scancode = SDL_SCANCODE_KP_ENTER, .virtualKey = vk::kReturn},
    {.scancode = SDL_SCANCODE_BACKSPACE, .virtualKey = vk::kBack},
    {.scancode = SDL_SCANCODE_TAB, .virtualKey = vk::kTab},
    {.scancode = SDL_SCANCODE_SPACE, .virtualKey = vk::kSpace},
    {.scancode = SDL_SCANCODE_LEFT, .virtualKey = vk::kLeft},
    {.scancode = SDL_SCANCODE_UP, .virtualKey = vk::kUp},
    {.scancode = SDL_SCANCODE_RIGHT, .virtualKey = vk::kRight},
    {.scancode = SDL_SCANCODE_DOWN, .virtualKey = vk::kDown},
    {.scancode = SDL_SCANCODE_LSHIFT, .virtualKey = vk::kLeftShift},
    {.scancode = SDL_SCANCODE_RSHIFT, .virtualKey = vk::kRightShift},
    {.scancode = SDL_SCANCODE_LCTRL, .virtualKey = vk::kLeftControl},
    {.scancode = SDL_SCANCODE_RCTRL, .virtualKey = vk::kRightControl},
    {.scancode = SDL_SCANCODE_LALT, .virtualKey = vk::kLeftAlt},
    {.scancode = SDL_SCANCODE_RALT, .virtualKey = vk::kRightAlt},
    {.scancode = SDL_SCANCODE_LGUI, .virtualKey = vk::kLeftWin},
    {.scancode = SDL_SCANCODE_RGUI, .virtualKey = vk::kRightWin},
    {.scancode = SDL_SCANCODE_APPLICATION, .virtualKey = vk::kApps},
    {.scancode = SDL_SCANCODE_PAUSE, .virtualKey = vk::kPause},
    {.scancode = SDL_SCANCODE_CAPSLOCK, .virtualKey = vk::kCapsLock},
    {.scancode = SDL_SCANCODE_NUMLOCKCLEAR, .virtualKey = vk::kNumLock},
    {.scancode = SDL_SCANCODE_SCROLLLOCK, .virtualKey = vk::kScrollLock},
    {.scancode = SDL_SCANCODE_PRINTSCREEN, .virtualKey = vk::kPrintScreen},
    {.scancode = SDL_SCANCODE_PAGEUP, .virtualKey = vk::kPageUp},
    {.scancode = SDL_SCANCODE_PAGEDOWN, .virtualKey = vk::kPageDown},
    {.scancode = SDL_SCANCODE_END, .virtualKey = vk::kEnd},
    {.scancode = SDL_SCANCODE_HOME, .virtualKey = vk::kHome},
    {.scancode = SDL_SCANCODE_INSERT, .virtualKey = vk::kInsert},
    {.scancode = SDL_SCANCODE_DELETE, .virtualKey = vk::kDelete},
    {.scancode = SDL_SCANCODE_KP_MULTIPLY, .virtualKey = vk::kMultiply},
    {.scancode = SDL_SCANCODE_KP_PLUS, .virtualKey = vk::kAdd},
    {.scancode = SDL_SCANCODE_KP_MINUS, .virtualKey = vk::kSubtract},
    {.scancode = SDL_SCANCODE_KP_PERIOD, .virtualKey = vk::kDecimal},
    {.scancode = SDL_SCANCODE_KP_DIVIDE, .virtualKey = vk::kDivide},
    {.scancode = SDL_SCANCODE_SEPARATOR, .virtualKey = vk::kSeparator},
    {.scancode = SDL_SCANCODE_SEMICOLON, .virtualKey = vk::kSemicolon},
    {.scancode = SDL_SCANCODE_EQUALS, .virtualKey = vk::kEquals},
    {.scancode = SDL_SCANCODE_COMMA, .virtualKey = vk::kComma},
    {.scancode = SDL_SCANCODE_MINUS, .virtualKey = vk::kMinus},
    {.scancode = SDL_SCANCODE_PERIOD, .virtualKey = vk::kPeriod},
    {.scancode = SDL_SCANCODE_SLASH, .virtualKey = vk::kSlash},
    {.scancode = SDL_SCANCODE_GRAVE, .virtualKey = vk::kGrave},
    {.scancode = SDL_SCANCODE_LEFTBRACKET, .virtualKey = vk::kLeftBracket},
    {.scancode = SDL_SCANCODE_BACKSLASH, .virtualKey = vk::kBackslash},
    {.scancode = SDL_SCANCODE_RIGHTBRACKET, .virtualKey = vk::kRightBracket},
    {.scancode = SDL_SCANCODE_APOSTROPHE, .virtualKey = vk::kQuote},
    {.scancode = SDL_SCANCODE_CLEAR, .virtualKey = vk::kClear},
    {.scancode = SDL_SCANCODE_HELP, .virtualKey = vk::kHelp},
    {.scancode = SDL_SCANCODE_SELECT, .virtualKey = vk::kSelect},
    {.scancode = SDL_SCANCODE_EXECUTE, .virtualKey = vk::kExecute},
    {.scancode = SDL_SCANCODE_SLEEP, .virtualKey = vk::kSleep},
    {.scancode = SDL_SCANCODE_CANCEL, .virtualKey = vk::kCancel},
};

// SDL numbers 1..9 and then 0, both on the top row and on the keypad.
constexpr int kDigitOrder[10] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

using KeyTable = std::array<int, SDL_NUM_SCANCODES>;

// Works only because SDL numbers the keys within each run without gaps; the virtual codes must be
// consecutive within each run of function keys too.
void AddRuns(KeyTable& table) {
  // A letter's virtual key is its capital in ASCII, so i = 25 gives 'Z'. The scancode names a
  // position: the key a French keyboard labels A reports 'Q'.
  for (int i = 0; i < 26; ++i) table[SDL_SCANCODE_A + i] = 'A' + i;
  for (int i = 0; i < 10; ++i) {
    // The last step, i = 9, is the 0 key and takes '0' from the list; '1' + i would give ':'
    // there.
    table[SDL_SCANCODE_1 + i] = kDigitOrder[i];
    // Taking away '0' turns the character into its value: i = 0 gives kNumpad0 + 1, i = 9 gives
    // kNumpad0 itself. Num Lock is not consulted.
    table[SDL_SCANCODE_KP_1 + i] = vk::kNumpad0 + kDigitOrder[i] - '0';
  }
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F1 + i] = vk::kF1 + i;
  // A run of its own, because SDL's F13 does not follow directly on F12.
  for (int i = 0; i < 12; ++i) table[SDL_SCANCODE_F13 + i] = vk::kF13 + i;
}

const KeyTable& Table() {
  // A local static is initialised once, even if several threads make the first call together.
  static const KeyTable table = [] {
    // The braces zero every slot; without them unknown keys would hold indeterminate values.
    KeyTable built{};
    AddRuns(built);
    // Two scancodes may share a virtual key, as Return and keypad Enter do; a scancode listed
    // twice would keep its last entry.
    for (const KeyPair& key : kNamedKeys) built[key.scancode] = key.virtualKey;
    return built;
  }();
  return table;
}

}  // namespace

int VirtualKeyOf(SDL_Scancode scancode) {
  // The array's operator[] checks nothing, so this test must come first; SDL_NUM_SCANCODES itself
  // is already one past the end.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return Table()[scancode];
}

}  // namespace host
