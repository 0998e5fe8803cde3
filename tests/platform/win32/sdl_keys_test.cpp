// Every key the SDL host maps reaches GetAsyncKeyState under its classic name, and no mapped key goes unlisted.
#include "platform/host/sdl/sdl_keys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/host/core/key_codes.h"
#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using SdlKeysTest = WindowTest;

// Pairs a physical key with the virtual key it must report. Several scancodes may share one
// virtual key, as Return and keypad Enter do.
struct SdlKey {
  SDL_Scancode scancode;
  int virtualKey;
};

// Every key the SDL host maps, with the classic name a game reads it by.
constexpr SdlKey kSdlKeys[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_SEPARATOR, VK_SEPARATOR},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT},
    {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
    {SDL_SCANCODE_SLEEP, VK_SLEEP},
    {SDL_SCANCODE_CANCEL, VK_CANCEL},
    {SDL_SCANCODE_F1, VK_F1},
    {SDL_SCANCODE_F2, VK_F2},
    {SDL_SCANCODE_F3, VK_F3},
    {SDL_SCANCODE_F4, VK_F4},
    {SDL_SCANCODE_F5, VK_F5},
    {SDL_SCANCODE_F6, VK_F6},
    {SDL_SCANCODE_F7, VK_F7},
    {SDL_SCANCODE_F8, VK_F8},
    {SDL_SCANCODE_F9, VK_F9},
    {SDL_SCANCODE_F10, VK_F10},
    {SDL_SCANCODE_F11, VK_F11},
    {SDL_SCANCODE_F12, VK_F12},
    {SDL_SCANCODE_F13, VK_F13},
    {SDL_SCANCODE_F14, VK_F14},
    {SDL_SCANCODE_F15, VK_F15},
    {SDL_SCANCODE_F16, VK_F16},
    {SDL_SCANCODE_F17, VK_F17},
    {SDL_SCANCODE_F18, VK_F18},
    {SDL_SCANCODE_F19, VK_F19},
    {SDL_SCANCODE_F20, VK_F20},
    {SDL_SCANCODE_F21, VK_F21},
    {SDL_SCANCODE_F22, VK_F22},
    {SDL_SCANCODE_F23, VK_F23},
    {SDL_SCANCODE_F24, VK_F24},
};

TEST_F(SdlKeysTest, EveryKeyTheSdlHostMapsReadsByItsClassicName) {
  MakeWindow();
  // Holds scancodes, not virtual keys, so keys that share a virtual key stay separate entries. As
  // a set it makes every count below either 0 or 1.
  std::set<int> listed;
  for (const SdlKey& key : kSdlKeys) listed.insert(key.scancode);
  // SDL numbers the letters A to Z in one unbroken run, so they are added by offset and left out
  // of the table.
  for (int i = 0; i < 26; ++i) listed.insert(SDL_SCANCODE_A + i);
  // In SDL's numbering 0 follows 9, so ten steps from SDL_SCANCODE_1 take in all the digits.
  for (int i = 0; i < 10; ++i) listed.insert(SDL_SCANCODE_1 + i);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    // Zero means the host has no mapping for this scancode. Such values are skipped, among them
    // the gaps in SDL's numbering.
    if (host::VirtualKeyOf(static_cast<SDL_Scancode>(scancode)) == 0) continue;
    // This catches a mapping added to the host but not to this test. The opposite case, a listed
    // key that the host maps wrongly or not at all, is caught by the comparison in the second
    // loop. Being an EXPECT, it reports every unlisted key in one run.
    EXPECT_EQ(listed.count(scancode), 1u)
        << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " is mapped but not listed here";
  }
  std::vector<SdlKey> keys(std::begin(kSdlKeys), std::end(kSdlKeys));
  // Letter virtual keys equal the ASCII capitals, so offset 0 gives 'A' and offset 25 gives 'Z'.
  for (int i = 0; i < 26; ++i) keys.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 'A' + i});
  // Nine steps only. The digit virtual keys follow ASCII, where '0' comes before '1', so a tenth
  // step would pair SDL_SCANCODE_0 with ':' and not '0'. That key is added by itself.
  for (int i = 0; i < 9; ++i) keys.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), '1' + i});
  keys.push_back({SDL_SCANCODE_0, '0'});
  for (const SdlKey& key : keys) {
    SCOPED_TRACE(SDL_GetScancodeName(key.scancode));
    const int reported = host::VirtualKeyOf(key.scancode);
    // Stops the test at the first wrong mapping, since the events below would otherwise press a
    // different key from the one read back.
    ASSERT_EQ(reported, key.virtualKey);
    // Press first, then release, so each key is left up. Keypad Enter comes right after Return and
    // reads the same VK_RETURN, so it needs that clean start.
    for (const bool down : {true, false}) {
      // The lambda refers to locals of this pass, so the event has to be pumped before the pass
      // ends. The drain that follows does that.
      Feed([&](host::EventSink& sink) {
        sink.KeyChanged(
            {.virtualKey = reported, .scanCode = host::ScanCodeOf(reported), .down = down, .repeat = false});
      });
      // Press and release each get their own drain. Fed together they would be a tap within one
      // turn, which still reads down after its release.
      Drain();
      EXPECT_EQ((GetAsyncKeyState(key.virtualKey) & 0x8000) != 0, down);
    }
  }
}

}  // namespace
}  // namespace wintest
