// Keys: the key data of key messages, TranslateMessage's WM_CHAR from the host's typed text (Windows-1251),
// control keys, text without a key, and GetAsyncKeyState.
#include <gtest/gtest.h>

#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

constexpr LPARAM kPreviouslyDown = LPARAM{1} << 30;
constexpr LPARAM kReleasing = LPARAM{1} << 31;
constexpr LPARAM kExtended = LPARAM{1} << 24;

std::function<void(host::EventSink&)> Key(int virtualKey, int scanCode, bool down, bool repeat = false) {
  return [=](host::EventSink& sink) {
    sink.KeyChanged({.virtualKey = virtualKey, .scanCode = scanCode, .down = down, .repeat = repeat});
  };
}

std::function<void(host::EventSink&)> Text(std::string utf8) {
  return [=](host::EventSink& sink) { sink.TextTyped(utf8); };
}

class KeyMessagesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window = MakeWindow();
  }

  HWND window = nullptr;
};

TEST_F(KeyMessagesTest, KeyMessagesCarryScanCodeAndStateFlags) {
  struct Case {
    const char* what;
    std::vector<std::function<void(host::EventSink&)>> events;
    UINT message;
    LPARAM data;
  };
  const Case cases[] = {
      {.what = "first press", .events = {Key('A', 0x1E, true)}, .message = WM_KEYDOWN, .data = 0x001E0001},
      {.what = "held down",
       .events = {Key('A', 0x1E, true), Key('A', 0x1E, true, true)},
       .message = WM_KEYDOWN,
       .data = 0x001E0001 | kPreviouslyDown},
      {.what = "release",
       .events = {Key('A', 0x1E, true), Key('A', 0x1E, false)},
       .message = WM_KEYUP,
       .data = 0x001E0001 | kPreviouslyDown | kReleasing},
      {.what = "arrow", .events = {Key(VK_LEFT, 0x4B, true)}, .message = WM_KEYDOWN, .data = 0x004B0001 | kExtended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhooks::SetKeyState('A', false);
    for (const auto& event : c.events) Feed(event);
    const std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), c.events.size());
    EXPECT_EQ(taken.back().hwnd, window);
    EXPECT_EQ(taken.back().message, c.message);
    EXPECT_EQ(taken.back().lParam, c.data);
  }
}

TEST_F(KeyMessagesTest, TranslateTurnsTheTypedTextIntoCharactersOfTheCodePage) {
  struct Case {
    const char* what;
    int virtualKey;
    std::string typed;
    std::vector<WPARAM> chars;
  };
  const Case cases[] = {
      {.what = "a letter", .virtualKey = 'A', .typed = "a", .chars = {'a'}},
      {.what = "a capital", .virtualKey = 'A', .typed = "A", .chars = {'A'}},
      {.what = "a space", .virtualKey = VK_SPACE, .typed = " ", .chars = {' '}},
      {.what = "Cyrillic zhe", .virtualKey = 'X', .typed = "\u0436", .chars = {0xE6}},
      {.what = "Cyrillic capital ya", .virtualKey = 'Z', .typed = "\u042F", .chars = {0xDF}},
      {.what = "the euro sign", .virtualKey = 'E', .typed = "\u20AC", .chars = {0x88}},
      {.what = "not in the code page", .virtualKey = 'C', .typed = "\u4E2D", .chars = {}},
      {.what = "an emoji", .virtualKey = 'C', .typed = "\U0001F600", .chars = {}},
      {.what = "a dead key's pair", .virtualKey = 'E', .typed = "a\u4E2Db", .chars = {'a', 'b'}},
      {.what = "a key with no text", .virtualKey = VK_F1, .typed = "", .chars = {}},
      {.what = "Enter", .virtualKey = VK_RETURN, .typed = "", .chars = {0x0D}},
      {.what = "Backspace", .virtualKey = VK_BACK, .typed = "", .chars = {0x08}},
      {.what = "Tab, even with text", .virtualKey = VK_TAB, .typed = "\t", .chars = {0x09}},
      {.what = "Esc", .virtualKey = VK_ESCAPE, .typed = "", .chars = {0x1B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Feed(Key(c.virtualKey, 0x21, true));
    if (!c.typed.empty()) Feed(Text(c.typed));
    Feed(Key(c.virtualKey, 0x21, false));

    const MSG keyDown = TakeAndTranslate();
    ASSERT_EQ(keyDown.message, WM_KEYDOWN);
    const std::vector<MSG> rest = Drain();
    ASSERT_EQ(rest.size(), c.chars.size() + 1) << "the characters, then the key's release";
    for (std::size_t i = 0; i < c.chars.size(); ++i) {
      EXPECT_EQ(rest[i].hwnd, window);
      EXPECT_EQ(rest[i].message, WM_CHAR);
      EXPECT_EQ(rest[i].wParam, c.chars[i]);
      EXPECT_EQ(rest[i].lParam, keyDown.lParam) << "a character carries its key's data";
    }
    EXPECT_EQ(rest.back().message, WM_KEYUP);
  }
}

TEST_F(KeyMessagesTest, TextIsSentOnlyWhenItsKeyIsTranslated) {
  Feed(Key('A', 0x1E, true));
  Feed(Text("a"));
  const std::vector<MSG> untranslated = Drain();
  ASSERT_EQ(untranslated.size(), 1u) << "a key that is not translated gives no character";

  Feed(Key('B', 0x30, true));
  Feed(Text("b"));
  MSG peeked;
  ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
  TranslateMessage(&peeked);
  const std::vector<MSG> afterPeek = Drain();
  ASSERT_EQ(afterPeek.size(), 1u) << "a key hands over its text only once it is taken from the queue";
  TranslateMessage(&afterPeek[0]);
  const std::vector<MSG> chars = Drain();
  ASSERT_EQ(chars.size(), 1u) << "the text stayed with its key";
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('b'));
  TranslateMessage(&afterPeek[0]);
  EXPECT_TRUE(Drain().empty()) << "a key's text is sent once";
}

TEST_F(KeyMessagesTest, TextWithoutAKeyBecomesCharactersAtOnce) {
  Feed(Text("\u0416a\u4E2D"));
  Feed(Key('A', 0x1E, true));
  Feed(Key('A', 0x1E, false));
  Feed(Text("b"));
  const std::vector<MSG> taken = Drain();
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(taken[0].message, WM_CHAR);
  EXPECT_EQ(taken[0].wParam, 0xC6u);
  EXPECT_EQ(taken[0].lParam, 1) << "repeat count 1, no key behind it";
  EXPECT_EQ(taken[1].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(taken[2].message, WM_KEYDOWN);
  EXPECT_EQ(taken[3].message, WM_KEYUP);
  EXPECT_EQ(taken[4].message, WM_CHAR) << "text after a release belongs to no key";
  EXPECT_EQ(taken[4].wParam, static_cast<WPARAM>('b'));
}

TEST_F(KeyMessagesTest, MalformedTextSendsNothingInItsPlace) {
  // A lone continuation byte, an overlong '/', a truncated sequence and an encoded surrogate.
  Feed(
      Text("\x80"
           "x\xC0\xAF"
           "y\xE2\x82"
           "z\xED\xA0\x80"));
  const std::vector<MSG> taken = Drain();
  std::string chars;
  for (const MSG& msg : taken) chars += static_cast<char>(msg.wParam);
  EXPECT_EQ(chars, "xyz");
}

TEST_F(KeyMessagesTest, TranslateAnswersForKeyMessagesOnly) {
  const MSG mouse = {.hwnd = window, .message = WM_MOUSEMOVE, .wParam = 0, .lParam = 0, .time = 0, .pt = {}};
  const MSG keyUp = {.hwnd = window, .message = WM_KEYUP, .wParam = VK_RETURN, .lParam = 0, .time = 0, .pt = {}};
  EXPECT_FALSE(TranslateMessage(&mouse));
  EXPECT_TRUE(TranslateMessage(&keyUp));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(KeyMessagesTest, AsyncKeyStateFollowsTheHostAsItIsPumped) {
  Feed(Key(VK_ESCAPE, 0x01, true));
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0) << "nothing is known before the host is pumped";
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0x8000);
  Feed(Key(VK_ESCAPE, 0x01, false));
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);

  testhooks::SetKeyState(VK_F12, true);
  EXPECT_EQ(GetAsyncKeyState(VK_F12) & 0x8000, 0x8000);
  testhooks::SetKeyState(VK_F12, false);
  EXPECT_EQ(GetAsyncKeyState(VK_F12), 0);
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(256), 0);
}

}  // namespace
}  // namespace wintest
