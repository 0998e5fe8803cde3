// The button board example: clicks claimed by press and release, the click's pan, typed text, the target, and
// the joystick's cursor and fire button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/button_board/board.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"

namespace {

struct Point {
  int x, y;
};

Point Centre(const Box& b) { return {.x = b.x + b.w / 2, .y = b.y + b.h / 2}; }

// The loudest sample of one channel (0 left, 1 right).
int Peak(const std::vector<std::int16_t>& stereo, int channel) {
  int peak = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
    peak = std::max(peak, std::abs(static_cast<int>(stereo[i])));
  return peak;
}

// The game started as WinMain starts it, in the folder its assets were made in, optionally with a joystick.
class ButtonBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(VANTEL_BUTTONS_FOLDER);
    testdisplay::Start(16);
    testhooks::SetClock(0);
    SoundCount = 0;
    ASSERT_TRUE(InitDirectSound(hMainWnd));
    ResetInput();
    BoardColor = 0;
    HeldButton = -1;
    TypedText[0] = '\0';
    Hits = 0;
    FireWasDown = false;
  }

  void TearDown() override {
    ShutdownDirectInput();
    JoystickPresent = false;
    ShutdownDirectSound();
    SoundCount = 0;
    testdisplay::Stop();
    std::filesystem::current_path(previousFolder_);
  }

  void StartGame() {
    InitColors();
    ASSERT_NE(pSprites, nullptr) << "data/sprites.bmp did not load";
    ASSERT_GE(ClickSound, 0) << "data/click.wav did not load";
  }

  // What the window procedure leaves for a press or a release of the left button, then a frame as the loop
  // runs it.
  static void LeftButton(Point p, bool down) {
    MouseX = p.x;
    MouseY = p.y;
    LeftDown = down;
    (down ? LeftPress : LeftRelease) = {.x = p.x, .y = p.y};
    DrawFrame();
  }
  static void Press(Point p) { LeftButton(p, true); }
  static void Release(Point p) { LeftButton(p, false); }

  static void ResetInput() {
    MouseX = MouseY = 0;
    LeftDown = false;
    LeftPress = LeftRelease = {.x = -1, .y = -1};
    CharPending = false;
  }

  // The samples played in the next 100 ms.
  std::vector<std::int16_t> NextSound() {
    nowMs_ += 100;
    testhooks::SetClock(nowMs_);
    return testhooks::TakeSoundOutput();
  }

  std::filesystem::path previousFolder_;
  std::uint64_t nowMs_ = 0;
};

TEST_F(ButtonBoardTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  const Point night = Centre(ButtonBox(0));
  const Point desert = Centre(ButtonBox(2));
  const Point board = Centre(kBoard);
  const struct {
    const char* gesture;
    Point press, release;
    int color;
  } cases[] = {
      {.gesture = "press and release on Desert", .press = desert, .release = desert, .color = 2},
      {.gesture = "press on Night, release on Desert", .press = night, .release = desert, .color = 0},
      {.gesture = "press on the board, release on Desert", .press = board, .release = desert, .color = 0},
      {.gesture = "press on Desert, release on the board", .press = desert, .release = board, .color = 0},
  };
  StartGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gesture);
    BoardColor = 0;
    TargetX = kBoard.x;  // out of the way of the board's centre
    TargetY = kBoard.y;
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(BoardColor, c.color);
    EXPECT_EQ(HeldButton, -1) << "the release lets go of the button";
  }
}

TEST_F(ButtonBoardTest, AHeldButtonIsSunkenAndTheOneUnderThePointerIsLit) {
  StartGame();
  Press(Centre(ButtonBox(1)));
  const Box held = ButtonBox(1);
  EXPECT_EQ(testdisplay::CanvasPixel(held.x + held.w / 2, held.y), ColorNearBlack) << "sunken: dark top edge";
  EXPECT_EQ(testdisplay::CanvasPixel(held.x + 4, held.y + held.h - 4), ColorLightGrey) << "lit face";
  Release(Centre(ButtonBox(1)));
  EXPECT_EQ(testdisplay::CanvasPixel(held.x + held.w / 2, held.y), ColorWhite) << "raised again: light top edge";
  const Box other = ButtonBox(3);
  EXPECT_EQ(testdisplay::CanvasPixel(other.x + 4, other.y + other.h - 4), ColorGrey) << "unlit face";
}

TEST_F(ButtonBoardTest, TheClickIsPannedToTheButtonsSide) {
  StartGame();
  NextSound();
  const Point left = Centre(ButtonBox(0));
  Press(left);
  Release(left);
  const std::vector<std::int16_t> leftClick = NextSound();
  ASSERT_GT(Peak(leftClick, 0), 1000) << "the leftmost button's click is heard on the left";
  EXPECT_LT(Peak(leftClick, 1) * 20, Peak(leftClick, 0));
  const Point right = Centre(ButtonBox(kButtonCount - 1));
  Press(right);
  Release(right);
  const std::vector<std::int16_t> rightClick = NextSound();
  ASSERT_GT(Peak(rightClick, 1), 1000) << "the rightmost button's click is heard on the right";
  EXPECT_LT(Peak(rightClick, 0) * 20, Peak(rightClick, 1));
}

TEST_F(ButtonBoardTest, TypedCharactersEditTheLine) {
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {
      {.typed = "hello", .shown = "hello"},
      {.typed = "ab\bc", .shown = "ac"},
      {.typed = "\b\b", .shown = ""},
      {.typed = "one\rtwo", .shown = "two"},
      {.typed = "a\tb\x7F", .shown = "ab"},
      {.typed = "\xC4\xE0", .shown = "\xC4\xE0"},  // Cyrillic in the ANSI code page
      {.typed = std::string(kTypedTextSize + 5, 'x'), .shown = std::string(kTypedTextSize - 1, 'x')},
  };
  StartGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed \"" << c.typed << "\"");
    TypedText[0] = '\0';
    for (const char ch : c.typed) {
      LastChar = static_cast<unsigned char>(ch);
      CharPending = true;
      DrawFrame();
      EXPECT_FALSE(CharPending) << "the game takes the character";
    }
    EXPECT_EQ(std::string(TypedText), c.shown);
  }
}

TEST_F(ButtonBoardTest, HittingTheTargetCountsAndPlacesItWhollyOnTheBoard) {
  StartGame();
  for (int hit = 1; hit <= 200; ++hit) {
    ASSERT_GE(TargetX, kBoard.x);
    ASSERT_GE(TargetY, kBoard.y);
    ASSERT_LE(TargetX + kSpriteSize, kBoard.x + kBoard.w);
    ASSERT_LE(TargetY + kSpriteSize, kBoard.y + kBoard.h);
    Press({.x = TargetX + kSpriteSize - 1, .y = TargetY + kSpriteSize - 1});
    Release({.x = 0, .y = 0});
    ASSERT_EQ(Hits, hit);
  }
}

TEST_F(ButtonBoardTest, APressThatMissedDoesNotHitTheTargetLaterMovedUnderIt) {
  StartGame();
  TargetX = kBoard.x;
  TargetY = kBoard.y;
  const Point missed = Centre(kBoard);
  Press(missed);
  TargetX = missed.x - kSpriteSize / 2;
  TargetY = missed.y - kSpriteSize / 2;
  DrawFrame();
  EXPECT_EQ(Hits, 0);
}

// Moves axis 0 or 1 until the game's cursor reaches `target` along it, one frame a step.
bool Steer(int stick, int axis, int target) {
  for (int value = -32768; value <= 32767; value += 256) {
    testhooks::SetJoystickAxis(stick, axis, value);
    DrawFrame();
    if ((axis == 0 ? CursorX : CursorY) >= target) return true;
  }
  return false;
}

TEST_F(ButtonBoardTest, TheJoystickMovesTheCursorAndItsFireButtonClicksOnce) {
  const int stick = testhooks::AttachJoystick(2, 0, 4);
  ASSERT_GE(stick, 0);
  JoystickPresent = InitDirectInput(hMainWnd) != 0;
  ASSERT_TRUE(JoystickPresent);
  StartGame();
  const Point ocean = Centre(ButtonBox(3));
  ASSERT_TRUE(Steer(stick, 0, ocean.x));
  ASSERT_TRUE(Steer(stick, 1, ocean.y));
  EXPECT_EQ(testdisplay::CanvasPixel(CursorX + 3, CursorY), ColorWhite) << "the cursor is drawn";
  const Box b = ButtonBox(3);
  EXPECT_EQ(testdisplay::CanvasPixel(b.x + 4, b.y + b.h - 4), ColorLightGrey) << "the button under it is lit";

  NextSound();
  testhooks::SetJoystickButton(stick, 0, true);
  DrawFrame();
  EXPECT_EQ(BoardColor, 3);
  EXPECT_GT(Peak(NextSound(), 1), 1000) << "the click plays";
  DrawFrame();
  EXPECT_EQ(Peak(NextSound(), 1), 0) << "holding the button clicks once";
  testhooks::SetJoystickButton(stick, 0, false);
  DrawFrame();

  TargetX = CursorX - kSpriteSize / 2;
  TargetY = CursorY - kSpriteSize / 2;
  testhooks::SetJoystickButton(stick, 0, true);
  DrawFrame();
  EXPECT_EQ(Hits, 1) << "fire over the target hits it";
}

}  // namespace
