// The SDL screen under SDL's dummy video driver: the window, the display mode, presents and the events.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "tests/platform/host/recording_sink.h"
#include "tests/platform/host/sdl/screen_from_environment.h"

namespace {

using Lines = std::vector<std::string>;

// The SDL window made last (SDL numbers windows upwards from 1).
SDL_Window* NewestWindow() {
  // Stays null when SDL has no window at all, which SetUp turns into a failed assertion.
  SDL_Window* newest = nullptr;
  // SDL_GetWindowFromID gives null for an id that is not in use, so gaps left by closed windows
  // are passed over. The ids are walked upwards and each hit replaces the one before, so the
  // highest live id wins. Ids from 1024 up are not looked at.
  for (Uint32 id = 1; id < 1024; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) newest = window;
  return newest;
}

// Gives each test an open window with no display mode set yet and an emptied sink. Tests that need
// a picture call SetDisplayMode themselves, and input goes through SDL's real event queue by way
// of Report.
class SdlScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sizes below rely on the dummy driver's 1024 x 768 desktop, so another driver, or none
    // named, ends the test here.
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    screen_ = hosttest::SdlScreenFromEnvironment();
    ASSERT_TRUE(screen_->OpenWindow("game", 1024, 768, icon_));
    // host::Screen is not asked for its window. The tests find it through SDL instead, so that
    // they can check the real window's flags, size and surface.
    window_ = NewestWindow();
    ASSERT_NE(window_, nullptr);
    // Whatever opening the window put in the queue is pumped and thrown away, so that the first
    // Report of a test returns only what its own events caused.
    screen_->PumpEvents(sink_);
    sink_.Take();
  }

  // Pushes the events into SDL's queue and returns what the screen reports of them.
  Lines Report(std::initializer_list<SDL_Event> events) {
    // Events are taken in the order given, and all are queued before the single pump, so a test
    // can check how a whole sequence is reported.
    for (SDL_Event event : events) {
      event.common.timestamp = SDL_GetTicks();
      // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number
      // on error, so a dropped event fails here too.
      EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    screen_->PumpEvents(sink_);
    return sink_.Take();
  }

  // x and y are window coordinates, bars included, not picture pixels; turning one into the other
  // is what the mouse tests check.
  SDL_Event Motion(int x, int y) const {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.x = x;
    event.motion.y = y;
    return event;
  }

  const std::uint32_t iconPixels_[4] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00};
  // Points into the fixture's own array. Members are destroyed in reverse order, so the pixels
  // outlive screen_.
  const host::Icon icon_{.width = 2, .height = 2, .argb = iconPixels_};
  std::unique_ptr<host::Screen> screen_;
  SDL_Window* window_ = nullptr;
  hosttest::RecordingSink sink_;
};

// Only the scan code is filled in: the key symbol and the modifiers stay 0, so a result can't
// depend on the keyboard layout.
SDL_Event Key(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event event{};
  event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  return event;
}

// clicks is SDL's count of clicks in a row; the press of a double click carries 2.
SDL_Event Button(Uint8 button, bool down, Uint8 clicks) {
  SDL_Event event{};
  event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  return event;
}

// The event's data fields stay 0, so a size change made here names no size and the screen has to
// learn it from the window.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

TEST_F(SdlScreen, OpensBorderlessAndFillsTheDesktopOnceTheModeIsSet) {
  EXPECT_STREQ(SDL_GetWindowTitle(window_), "game");
  // Before a mode is set the window keeps the size given to OpenWindow, 1024 x 768.
  EXPECT_NE(SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS, 0u);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);

  screen_->SetWindowVisible(true);
  EXPECT_NE(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN, 0u);
  ASSERT_TRUE(screen_->SetDisplayMode(800, 600, 16));
  // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and contains SDL_WINDOW_FULLSCREEN, so the
  // masked flags are compared with the whole constant. A test for non-zero would also accept a
  // real change of video mode.
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  // The window takes the desktop's size, not the 800 x 600 asked for; that is the size of the
  // picture drawn inside it.
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, desktop.w);
  EXPECT_EQ(height, desktop.h);
  screen_->SetWindowVisible(false);
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN, 0u);
}

TEST_F(SdlScreen, PresentShowsThePictureScaledInTheWindowSurface) {
  // The dummy desktop is 1024 x 768, so a 512 x 256 picture is scaled twice over, with bars of 128 rows.
  ASSERT_TRUE(screen_->SetDisplayMode(512, 256, 16));
  std::vector<std::uint16_t> pixels(512 * 256, 0x001F);  // blue
  pixels[0] = 0xF800;                                    // red top-left
  // The last pixel: row 255 starts at 255 * 512, and column 511 ends it.
  pixels[511 + 255 * 512] = 0x07E0;                      // green bottom-right
  screen_->Present(
      {.pixels = pixels.data(), .width = 512, .height = 256, .pitch = 1024, .bitsPerPixel = 16, .palette = nullptr});
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  auto at = [surface](int x, int y) {
    Uint8 r, g, b;
    // pitch counts bytes, so a quarter of it is the row length in 32-bit pixels. SDL_GetRGB goes
    // by the surface's format, so the result reads 0xRRGGBB whatever the channel order.
    SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format, &r, &g, &b);
    return (r << 16) | (g << 8) | b;
  };
  // The picture covers 256 * 2 = 512 rows, which leaves (768 - 512) / 2 = 128 above and below:
  // rows 0 to 127 are bar, 128 to 639 picture, and the lower bar starts at 640.
  EXPECT_EQ(at(0, 0), 0x000000);       // bar
  EXPECT_EQ(at(1023, 127), 0x000000);  // bar
  EXPECT_EQ(at(0, 128), 0xFF0000);     // the red pixel, two by two
  EXPECT_EQ(at(1, 129), 0xFF0000);
  // Column 2 comes from source column 2 / 2 = 1, which is blue already, so the red block is
  // exactly two wide.
  EXPECT_EQ(at(2, 128), 0x0000FF);
  EXPECT_EQ(at(1023, 639), 0x00FF00);  // the green pixel
  // The green block covers columns 1022 and 1023 of rows 638 and 639; one step up and left is blue
  // again.
  EXPECT_EQ(at(1021, 637), 0x0000FF);
  EXPECT_EQ(at(512, 640), 0x000000);  // bar below
}

// An unchanged frame leaves the window surface alone; after an expose, a restore, a resize or a new display
// mode the next present paints the whole picture again. A scribbled pixel shows which happened.
TEST_F(SdlScreen, APresentAfterExposeRestoreResizeOrModeRepaintsThePictureWhole) {
  ASSERT_TRUE(screen_->SetDisplayMode(512, 256, 16));
  const std::vector<std::uint16_t> pixels(512 * 256, 0x001F);
  const host::Frame frame{
      .pixels = pixels.data(), .width = 512, .height = 256, .pitch = 1024, .bitsPerPixel = 16, .palette = nullptr};
  screen_->Present(frame);
  // Writes white straight into the surface behind the screen's back. Row 300 lies inside the
  // picture (rows 128 to 639), whose pixels are all blue, so white there can only be the scribble.
  auto scribble = [this] {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    SDL_Rect pixel{.x = 10, .y = 300, .w = 1, .h = 1};
    SDL_FillRect(surface, &pixel, 0x00FFFFFF);
  };
  auto scribbled = [this] {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return static_cast<const Uint32*>(surface->pixels)[300 * surface->pitch / 4 + 10] == 0x00FFFFFF;
  };
  scribble();
  screen_->Present(frame);
  EXPECT_TRUE(scribbled()) << "an unchanged frame is not drawn again";
  // Each cause must be enough by itself. The lines Report returns are ignored, as only the repaint
  // matters here.
  const std::pair<const char*, std::function<void()>> causes[] = {
      {"exposed", [&] { Report({WindowEvent(SDL_WINDOWEVENT_EXPOSED)}); }},
      {"restored", [&] { Report({WindowEvent(SDL_WINDOWEVENT_RESTORED)}); }},
      {"resized", [&] { Report({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}); }},
      {"display mode", [&] { ASSERT_TRUE(screen_->SetDisplayMode(512, 256, 16)); }},
  };
  for (const auto& [name, cause] : causes) {
    SCOPED_TRACE(name);
    // The scribble has to come before the cause, and the frame stays the same throughout, so the
    // white pixel can vanish only because the cause led to a repaint.
    scribble();
    cause();
    screen_->Present(frame);
    EXPECT_FALSE(scribbled());
  }
}

// A picture size and the rectangle it should fill on the 1024 x 768 desktop.
struct ConfineCase {
  int pictureWidth;
  int pictureHeight;
  SDL_Rect picture;
};

// The smaller of the two scales counts, and the rest is split evenly into bars. For 640 x 400 the
// scales are 1024 / 640 = 1.6 and 768 / 400 = 1.92, so the picture is 1024 x 640 with (768 - 640)
// / 2 = 64 rows above it. For 400 x 400 the height decides: 768 x 768, with 128 columns on either
// side.
TEST_F(SdlScreen, FullScreenConfinesThePointerToThePicture) {
  const ConfineCase cases[] = {
      {.pictureWidth = 640, .pictureHeight = 400, .picture = {.x = 0, .y = 64, .w = 1024, .h = 640}},
      {.pictureWidth = 400, .pictureHeight = 400, .picture = {.x = 128, .y = 0, .w = 768, .h = 768}},
      {.pictureWidth = 1024, .pictureHeight = 768, .picture = {.x = 0, .y = 0, .w = 1024, .h = 768}},
  };
  for (const ConfineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight);
    ASSERT_TRUE(screen_->SetDisplayMode(c.pictureWidth, c.pictureHeight, 16));
    // SDL returns null when the window has no confining rectangle, so this also checks that one
    // was set. Later cases show that a new mode replaces the old rectangle.
    const SDL_Rect* confined = SDL_GetWindowMouseRect(window_);
    ASSERT_NE(confined, nullptr);
    EXPECT_EQ(confined->x, c.picture.x);
    EXPECT_EQ(confined->y, c.picture.y);
    EXPECT_EQ(confined->w, c.picture.w);
    EXPECT_EQ(confined->h, c.picture.h);
  }
}

// The modifier travels in the Enter event itself; no press of Alt is queued.
SDL_Event AltEnter(bool down) {
  SDL_Event event = Key(SDL_SCANCODE_RETURN, down);
  event.key.keysym.mod = KMOD_LALT;
  return event;
}

// Alt+Enter goes to a resizable window of the largest whole multiple of the picture that fits the desktop,
// which keeps the picture's aspect when resized, and back to full screen; the game sees none of it.
TEST_F(SdlScreen, AltEnterTogglesAWindowThatKeepsThePicturesAspect) {
  ASSERT_TRUE(screen_->SetDisplayMode(320, 200, 16));
  auto size = [&] {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return std::pair{width, height};
  };
  // Neither the press nor the release may reach the game, or it would see a key go up that never
  // went down.
  EXPECT_EQ(Report({AltEnter(true), AltEnter(false)}), Lines{});
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  // 1024 / 320 is 3.2 and 768 / 200 is 3.84, so 3 is the largest whole factor that fits both ways.
  EXPECT_EQ(size(), std::pair(960, 600)) << "three times the picture fits 1024 x 768";
  EXPECT_EQ(SDL_GetWindowMouseRect(window_), nullptr) << "a window leaves the pointer free";

  SDL_SetWindowSize(window_, 1000, 300);
  // 1000 x 300 is too wide for the picture: the height allows a scale of 300 / 200 = 1.5, so the
  // width is brought back to 320 * 1.5 = 480.
  Report({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)});
  EXPECT_EQ(size(), std::pair(480, 300));
  // The window's last pixel must map to the picture's last one: 479 / 1.5 and 299 / 1.5 round down
  // to 319 and 199.
  EXPECT_EQ(Report({Motion(479, 299)}), Lines{"mouse 319 199"});

  EXPECT_EQ(Report({AltEnter(true), AltEnter(false)}), Lines{});
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_EQ(size(), std::pair(1024, 768));
  EXPECT_NE(SDL_GetWindowMouseRect(window_), nullptr);
  EXPECT_EQ(Report({Key(SDL_SCANCODE_RETURN, true)}), Lines{"key 0x0D scan 0x1C down"}) << "Enter alone is the game's";
}

// RestWhileMinimised returns true only when an event arrived. False means either that the window
// is not minimised or that the wait ran out, and both are checked here.
TEST_F(SdlScreen, RestsForEventsOnlyWhileMinimised) {
  ASSERT_TRUE(screen_->SetDisplayMode(320, 200, 16));
  EXPECT_FALSE(screen_->RestWhileMinimised());
  Report({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)});
  EXPECT_FALSE(screen_->RestWhileMinimised()) << "nothing arrived within the period";
  SDL_Event restore = WindowEvent(SDL_WINDOWEVENT_RESTORED);
  // Pushed directly and not through Report, which would pump the event away and leave nothing for
  // the rest to find.
  ASSERT_EQ(SDL_PushEvent(&restore), 1);
  EXPECT_TRUE(screen_->RestWhileMinimised());
  // SDL ends a pump at the poll mark its wait left, so the restore may arrive with the pump after.
  Lines restored = Report({});
  if (restored.empty()) restored = Report({});
  EXPECT_EQ(restored, Lines{"activate active"});
  // Once the restore has been pumped the window no longer counts as minimised, so there is no
  // rest.
  EXPECT_FALSE(screen_->RestWhileMinimised());
}

struct MouseCase {
  int pictureWidth;
  int pictureHeight;
  int windowX;
  int windowY;
  const char* reported;
};

// The bar's offset is taken off, the rest divided by the scale, and the result held within the
// picture. Window point (8, 72) gives 8 / 1.6 = 5 and (72 - 64) / 1.6 = 5. On the 400 x 400
// picture, x 896 gives (896 - 128) / 1.92 = 400, one past the end, which is held at 399.
TEST_F(SdlScreen, MousePositionsArriveInPicturePixelsKeptOnThePicture) {
  // On the 1024 x 768 desktop: 640 x 400 lands at y 64..703 scaled 1.6; 400 x 400 at x 128..895 scaled 1.92.
  const MouseCase cases[] = {
      {.pictureWidth = 640, .pictureHeight = 400, .windowX = 0, .windowY = 64, .reported = "mouse 0 0"},
      {.pictureWidth = 640, .pictureHeight = 400, .windowX = 1023, .windowY = 703, .reported = "mouse 639 399"},
      {.pictureWidth = 640, .pictureHeight = 400, .windowX = 8, .windowY = 72, .reported = "mouse 5 5"},
      {.pictureWidth = 640, .pictureHeight = 400, .windowX = 0, .windowY = 63, .reported = "mouse 0 0"},
      {.pictureWidth = 640, .pictureHeight = 400, .windowX = 512, .windowY = 0, .reported = "mouse 320 0"},
      {.pictureWidth = 640, .pictureHeight = 400, .windowX = 1023, .windowY = 704, .reported = "mouse 639 399"},
      {.pictureWidth = 400, .pictureHeight = 400, .windowX = 128, .windowY = 0, .reported = "mouse 0 0"},
      {.pictureWidth = 400, .pictureHeight = 400, .windowX = 127, .windowY = 767, .reported = "mouse 0 399"},
      {.pictureWidth = 400, .pictureHeight = 400, .windowX = 896, .windowY = 384, .reported = "mouse 399 200"},
      {.pictureWidth = 1024, .pictureHeight = 768, .windowX = 17, .windowY = 33, .reported = "mouse 17 33"},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pictureWidth << "x" << c.pictureHeight << " at " << c.windowX << ","
                                    << c.windowY);
    ASSERT_TRUE(screen_->SetDisplayMode(c.pictureWidth, c.pictureHeight, 16));
    // Exactly one line is expected, so the mode change before it must report nothing to the game.
    EXPECT_EQ(Report({Motion(c.windowX, c.windowY)}), Lines{c.reported});
  }
}

// With no picture to map to, positions pass through unscaled but are held within 0 to 1023 and 0
// to 767: -3 becomes 0, and (1024, 768) becomes (1023, 767).
TEST_F(SdlScreen, BeforeAModeIsSetPositionsAreTheWindowsOwnKeptOnIt) {
  EXPECT_EQ(Report({Motion(700, 500), Motion(-3, 2), Motion(1024, 768)}),
            (Lines{"mouse 700 500", "mouse 0 2", "mouse 1023 767"}));
}

struct KeyCase {
  SDL_Scancode scancode;
  const char* reported;
};

// Two SDL keys may share one report, as Return and the keypad's Enter do. A key with a virtual key
// but no scan code is still reported, with scan 0x00, as Help is.
TEST_F(SdlScreen, KeysArriveAsVirtualKeysWithTheirScanCodes) {
  const KeyCase cases[] = {
      {.scancode = SDL_SCANCODE_A, .reported = "key 0x41 scan 0x1E down"},
      {.scancode = SDL_SCANCODE_Z, .reported = "key 0x5A scan 0x2C down"},
      {.scancode = SDL_SCANCODE_1, .reported = "key 0x31 scan 0x02 down"},
      {.scancode = SDL_SCANCODE_0, .reported = "key 0x30 scan 0x0B down"},
      {.scancode = SDL_SCANCODE_ESCAPE, .reported = "key 0x1B scan 0x01 down"},
      {.scancode = SDL_SCANCODE_RETURN, .reported = "key 0x0D scan 0x1C down"},
      {.scancode = SDL_SCANCODE_KP_ENTER, .reported = "key 0x0D scan 0x1C down"},
      {.scancode = SDL_SCANCODE_BACKSPACE, .reported = "key 0x08 scan 0x0E down"},
      {.scancode = SDL_SCANCODE_TAB, .reported = "key 0x09 scan 0x0F down"},
      {.scancode = SDL_SCANCODE_SPACE, .reported = "key 0x20 scan 0x39 down"},
      {.scancode = SDL_SCANCODE_LEFT, .reported = "key 0x25 scan 0x4B down"},
      {.scancode = SDL_SCANCODE_UP, .reported = "key 0x26 scan 0x48 down"},
      {.scancode = SDL_SCANCODE_RIGHT, .reported = "key 0x27 scan 0x4D down"},
      {.scancode = SDL_SCANCODE_DOWN, .reported = "key 0x28 scan 0x50 down"},
      {.scancode = SDL_SCANCODE_F1, .reported = "key 0x70 scan 0x3B down"},
      {.scancode = SDL_SCANCODE_F10, .reported = "key 0x79 scan 0x44 down"},
      {.scancode = SDL_SCANCODE_F11, .reported = "key 0x7A scan 0x57 down"},
      {.scancode = SDL_SCANCODE_F12, .reported = "key 0x7B scan 0x58 down"},
      {.scancode = SDL_SCANCODE_LSHIFT, .reported = "key 0xA0 scan 0x2A down"},
      {.scancode = SDL_SCANCODE_RSHIFT, .reported = "key 0xA1 scan 0x36 down"},
      {.scancode = SDL_SCANCODE_RCTRL, .reported = "key 0xA3 scan 0x1D down"},
      {.scancode = SDL_SCANCODE_LALT, .reported = "key 0xA4 scan 0x38 down"},
      {.scancode = SDL_SCANCODE_F13, .reported = "key 0x7C scan 0x64 down"},
      {.scancode = SDL_SCANCODE_SEMICOLON, .reported = "key 0xBA scan 0x27 down"},
      {.scancode = SDL_SCANCODE_HELP, .reported = "key 0x2F scan 0x00 down"},
      {.scancode = SDL_SCANCODE_KP_0, .reported = "key 0x60 scan 0x52 down"},
      {.scancode = SDL_SCANCODE_KP_9, .reported = "key 0x69 scan 0x49 down"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(Report({Key(c.scancode, true)}), Lines{c.reported});
  }
  // A held key's repeat is marked as such, so the game can tell it from a first press; the release
  // carries no mark.
  EXPECT_EQ(Report({Key(SDL_SCANCODE_A, true, true), Key(SDL_SCANCODE_A, false)}),
            (Lines{"key 0x41 scan 0x1E down repeat", "key 0x41 scan 0x1E up"}));
  // Keys the layer has no code for are dropped.
  EXPECT_TRUE(Report({Key(SDL_SCANCODE_AUDIONEXT, true), Key(SDL_SCANCODE_MUTE, true)}).empty());
}

TEST_F(SdlScreen, TypedTextArrivesAsUtf8) {
  SDL_Event text{};
  text.text.type = SDL_TEXTINPUT;
  // A two-byte UTF-8 character and a plain letter, expected in one line with the bytes unchanged.
  // The letter after \x96 must not be a hexadecimal digit, or the compiler would read it as part
  // of the escape.
  std::strcpy(text.text.text, "\xD0\x96z");
  EXPECT_EQ(Report({text}), Lines{"char \xD0\x96z"});
}

// The count changes only the press: a release is "up" even with a count of 2. A right press with 2
// is a double click by itself, since SDL's count is believed. The middle button gives no line.
TEST_F(SdlScreen, ASecondClickIsADoubleClick) {
  EXPECT_EQ(
      Report({Button(SDL_BUTTON_LEFT, true, 1), Button(SDL_BUTTON_LEFT, false, 1), Button(SDL_BUTTON_LEFT, true, 2),
              Button(SDL_BUTTON_LEFT, false, 2), Button(SDL_BUTTON_RIGHT, true, 2), Button(SDL_BUTTON_RIGHT, false, 2),
              Button(SDL_BUTTON_MIDDLE, true, 1)}),
      (Lines{"button left down", "button left up", "button left double", "button left up", "button right double",
             "button right up"}));
}

// The reports depend on whether the window is minimised, which the screen remembers from one event
// to the next, so the order of the events matters.
TEST_F(SdlScreen, MinimiseRestoreAndFocusBecomeActivation) {
  EXPECT_EQ(Report({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}),
            (Lines{"activate inactive", "activate active"}));
  // Focus lost and gained while minimised say nothing new; a restore that was not from minimised neither.
  EXPECT_EQ(Report({WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
                    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_RESTORED),
                    WindowEvent(SDL_WINDOWEVENT_RESTORED)}),
            (Lines{"activate inactive minimised", "activate active"}));
}

TEST_F(SdlScreen, TheCloseRequestIsReportedOnce) {
  EXPECT_EQ(Report({WindowEvent(SDL_WINDOWEVENT_CLOSE)}), Lines{"close"});
}

// Uses no fixture, because OpenWindow must not have been called: each call has to return without a
// window to work on.
TEST(SdlScreenWithoutWindow, DrawsAndPumpsNothing) {
  std::unique_ptr<host::Screen> screen = hosttest::SdlScreenFromEnvironment();
  EXPECT_FALSE(screen->SetDisplayMode(800, 600, 16));
  // One 16-bit pixel in a row of 2 bytes makes a well-formed frame, so the missing window is the
  // only thing out of the ordinary in this present.
  const std::uint16_t pixel = 0;
  screen->Present({.pixels = &pixel, .width = 1, .height = 1, .pitch = 2, .bitsPerPixel = 16, .palette = nullptr});
  hosttest::RecordingSink sink;
  screen->PumpEvents(sink);
  EXPECT_TRUE(sink.Take().empty());
}

}  // namespace
