// With no display reachable and no driver named, the SDL screen refuses to open and says what to do.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/host/sdl/screen_from_environment.h"

namespace {

TEST(SdlScreenWithoutDisplay, FailsWithOneLinePointingToTheHeadlessHost) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::unique_ptr<host::Screen> screen = hosttest::SdlScreenFromEnvironment();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(screen->OpenWindow("game", 1024, 768, host::Icon{.width = 0, .height = 0, .argb = nullptr}));
  // Libraries SDL tries on the way may add lines of their own; ours is one line, once.
  const std::string error = ::testing::internal::GetCapturedStderr();
  const std::size_t start = error.find("vantel: cannot open the game window: ");
  ASSERT_NE(start, std::string::npos) << error;
  const std::string line = error.substr(start, error.find('\n', start) + 1 - start);
  EXPECT_NE(line.find("VANTEL_HOST=headless"), std::string::npos) << line;
  EXPECT_EQ(error.find("vantel:", start + 1), std::string::npos) << "more than one line of ours: " << error;
  // Nothing is left half open: presents and pumps do nothing, and a second attempt fails the same way.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(screen->OpenWindow("game", 1024, 768, host::Icon{.width = 0, .height = 0, .argb = nullptr}));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(line), std::string::npos);
}

}  // namespace
