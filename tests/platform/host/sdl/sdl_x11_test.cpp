// The SDL screen on a real X server (run by with_xvfb.sh): presents keep to the display's refresh unless
// VANTEL_VSYNC=0, the pointer moved by xdotool over every black bar arrives on the picture's edge, and a
// minimised window rests.
#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/core/picture_fit.h"
#include "tests/platform/host/recording_sink.h"
#include "tests/platform/host/sdl/screen_from_environment.h"

namespace {

using ::testing::Contains;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class X11Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run on an X server";
    OpenScreen();
  }
  // The screen as the environment says now, showing its first picture.
  void OpenScreen() {
    screen_.reset();
    screen_ = hosttest::SdlScreenFromEnvironment();
    ASSERT_NE(screen_, nullptr);
    ASSERT_TRUE(screen_->OpenWindow("game", 1024, 768, {.width = 0, .height = 0, .argb = nullptr}));
    screen_->SetWindowVisible(true);
    ASSERT_TRUE(screen_->SetDisplayMode(kWidth, kHeight, 16));
    Present();
    Settle();
  }
  void TearDown() override { unsetenv("VANTEL_VSYNC"); }

  // A frame whose top-left pixel differs from the last one's, so every present sends something.
  void Present() {
    pixels_[0] = static_cast<std::uint16_t>(pixels_[0] + 1);
    screen_->Present({.pixels = pixels_.data(),
                      .width = kWidth,
                      .height = kHeight,
                      .pitch = 2 * kWidth,
                      .bitsPerPixel = 16,
                      .palette = nullptr});
  }
  // Lets the window reach its place on the desktop and forgets what it reported on the way.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      screen_->PumpEvents(sink_);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    sink_.Take();
  }
  // The last pointer position reported within two seconds of the move, or an empty string.
  std::string PointerAfterMoveTo(int x, int y) {
    const std::string move = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
    EXPECT_EQ(std::system(move.c_str()), 0);
    std::string last;
    for (const Clock::time_point end = Clock::now() + std::chrono::seconds(2); Clock::now() < end && last.empty();) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      screen_->PumpEvents(sink_);
      for (const std::string& line : sink_.Take())
        if (line.rfind("mouse ", 0) == 0) last = line;
    }
    return last;
  }

  std::unique_ptr<host::Screen> screen_;
  hosttest::RecordingSink sink_;
  std::vector<std::uint16_t> pixels_ = std::vector<std::uint16_t>(kWidth * kHeight, 0x001F);
};

double RefreshPeriodSeconds() {
  SDL_DisplayMode mode;
  const int rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return 1.0 / rate;
}

double SecondsFor30Presents(const std::function<void()>& present) {
  present();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 30; ++i) present();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each present after the first waits for its own refresh deadline, one period after the one before, so 30
// of them end 30 periods after the first one's deadline: more than 29 periods after the clock starts however
// slow that first send was. Unpaced they take a small part of that (a present here costs about a millisecond).
TEST_F(X11Screen, PresentsKeepToTheRefreshUnlessVsyncIsOff) {
  const double period = RefreshPeriodSeconds();
  EXPECT_GT(SecondsFor30Presents([&] { Present(); }), 29 * period);
  setenv("VANTEL_VSYNC", "0", 1);
  OpenScreen();
  EXPECT_LT(SecondsFor30Presents([&] { Present(); }), 15 * period);
}

struct Bar {
  const char* name;
  // A point on the bar, as a share of the desktop's size, and the edge it must arrive at (-1: anywhere).
  double x;
  double y;
  int pictureX;
  int pictureY;
};

TEST_F(X11Screen, ThePointerOverEachBarArrivesOnThePicturesEdge) {
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
  const host::PictureFit fit = host::FitPicture(desktop.w, desktop.h, kWidth, kHeight);
  ASSERT_TRUE(fit.x > 0 || fit.y > 0) << "the desktop has the picture's aspect: no bars to test";
  std::vector<Bar> bars;
  if (fit.x > 0) {
    bars.push_back({.name = "left", .x = 0.0, .y = 0.5, .pictureX = 0, .pictureY = -1});
    bars.push_back({.name = "right", .x = 1.0, .y = 0.5, .pictureX = kWidth - 1, .pictureY = -1});
  }
  if (fit.y > 0) {
    bars.push_back({.name = "top", .x = 0.5, .y = 0.0, .pictureX = -1, .pictureY = 0});
    bars.push_back({.name = "bottom", .x = 0.5, .y = 1.0, .pictureX = -1, .pictureY = kHeight - 1});
  }
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.name);
    // Back to the middle first, so that the move onto the bar is reported as a move.
    ASSERT_FALSE(PointerAfterMoveTo(desktop.w / 2 + 7, desktop.h / 2 + 5).empty());
    const int x = std::min(desktop.w - 1, static_cast<int>(bar.x * desktop.w));
    const int y = std::min(desktop.h - 1, static_cast<int>(bar.y * desktop.h));
    const std::string line = PointerAfterMoveTo(x, y);
    int pictureX = -100;
    int pictureY = -100;
    ASSERT_EQ(std::sscanf(line.c_str(), "mouse %d %d", &pictureX, &pictureY), 2) << "reported: " << line;
    EXPECT_TRUE(pictureX >= 0 && pictureX < kWidth && pictureY >= 0 && pictureY < kHeight) << line;
    if (bar.pictureX >= 0) {
      EXPECT_EQ(pictureX, bar.pictureX);
    }
    if (bar.pictureY >= 0) {
      EXPECT_EQ(pictureY, bar.pictureY);
    }
  }
}

// Turns of a minimised game's loop (take the events, rest while nothing came) until `wanted` is heard, or for
// two seconds; what was heard.
std::vector<std::string> TurnsUntil(host::Screen& screen, hosttest::RecordingSink& sink, const std::string& wanted,
                                    const std::function<void()>& eachTurn) {
  std::vector<std::string> heard;
  for (const Clock::time_point end = Clock::now() + std::chrono::seconds(2); Clock::now() < end;) {
    eachTurn();
    screen.PumpEvents(sink);
    for (std::string& line : sink.Take()) heard.push_back(std::move(line));
    if (std::find(heard.begin(), heard.end(), wanted) != heard.end()) break;
    screen.RestWhileMinimised();
  }
  return heard;
}

// The minimised window rests on the X connection and pumps SDL only after input came. A frame presented
// while minimised talks to the server, which may read the restore into Xlib's queue where no wait sees it:
// the restore must still be heard.
TEST_F(X11Screen, AMinimisedWindowRestsQuietlyAndHearsItsRestore) {
  ASSERT_EQ(std::system("xdotool search --name '^game$' windowunmap --sync"), 0);
  EXPECT_THAT(TurnsUntil(*screen_, sink_, "activate inactive minimised", [] {}),
              Contains("activate inactive minimised"));
  for (int turn = 0; turn < 5; ++turn) {
    screen_->PumpEvents(sink_);
    EXPECT_FALSE(screen_->RestWhileMinimised()) << "nothing arrived";
  }
  EXPECT_EQ(sink_.Take(), std::vector<std::string>{});

  ASSERT_EQ(std::system("xdotool search --name '^game$' windowmap --sync"), 0);
  EXPECT_THAT(TurnsUntil(*screen_, sink_, "activate active", [&] { Present(); }), Contains("activate active"));
  EXPECT_FALSE(screen_->RestWhileMinimised()) << "a window on show does not rest";
}

}  // namespace
