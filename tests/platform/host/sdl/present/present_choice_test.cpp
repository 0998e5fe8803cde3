// VANTEL_PRESENT and VANTEL_SCALE on the SDL screen under SDL's dummy driver: unknown values are refused as the
// options are read, with one line saying what is allowed; known ones are taken, the pointer mapped by the
// chosen placement.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/core/options.h"
#include "platform/host/host_parts.h"
#include "tests/platform/host/recording_sink.h"
#include "tests/platform/host/sdl/screen_from_environment.h"

namespace {

// Sets both variables for the life of the object ("" leaves one unset).
class PresentSettings {
 public:
  PresentSettings(const char* present, const char* scale) {
    Set("VANTEL_PRESENT", present);
    Set("VANTEL_SCALE", scale);
  }
  PresentSettings(const PresentSettings&) = delete;
  PresentSettings& operator=(const PresentSettings&) = delete;
  ~PresentSettings() {
    unsetenv("VANTEL_PRESENT");
    unsetenv("VANTEL_SCALE");
  }

 private:
  static void Set(const char* name, const char* value) {
    if (*value != '\0')
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
};

TEST(PresentChoice, UnknownValuesAreRefusedWithALineNamingTheChoices) {
  struct Case {
    const char* present;
    const char* scale;
    const char* line;  // empty when the screen starts
  };
  const Case cases[] = {
      {.present = "", .scale = "", .line = ""},
      {.present = "surface", .scale = "fit", .line = ""},
      {.present = "surface", .scale = "integer", .line = ""},
      {.present = "texture", .scale = "sharp", .line = ""},
      {.present = "gpu",
       .scale = "",
       .line = "vantel: unknown VANTEL_PRESENT \"gpu\"; the paths are surface and texture\n"},
      {.present = "Surface",
       .scale = "",
       .line = "vantel: unknown VANTEL_PRESENT \"Surface\"; the paths are surface and texture\n"},
      {.present = "",
       .scale = "bilinear",
       .line = "vantel: unknown VANTEL_SCALE \"bilinear\"; the scalings are fit (the default), integer and sharp\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VANTEL_PRESENT=" << c.present << " VANTEL_SCALE=" << c.scale);
    const PresentSettings settings(c.present, c.scale);
    host::Options options;
    testing::internal::CaptureStderr();
    const bool read = host::ReadOptions(options);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, *c.line == '\0');
    EXPECT_EQ(said, c.line);
    if (read) {
      EXPECT_NE(host::MakeSdlScreen(options), nullptr);
    }
  }
}

// The dummy driver has no accelerated renderer, so a texture asked for falls back to the surface, saying so,
// and the picture still arrives.
TEST(PresentChoice, ATextureWithoutARendererFallsBackToTheSurface) {
  const PresentSettings settings("texture", "");
  std::unique_ptr<host::Screen> screen = hosttest::SdlScreenFromEnvironment();
  ASSERT_NE(screen, nullptr);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(screen->OpenWindow("game", 1024, 768, host::Icon{.width = 0, .height = 0, .argb = nullptr}));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("VANTEL_PRESENT=texture"), std::string::npos);
  ASSERT_TRUE(screen->SetDisplayMode(512, 384, 16));
  const std::vector<std::uint16_t> pixels(512 * 384, 0xF800);
  screen->Present(
      {.pixels = pixels.data(), .width = 512, .height = 384, .pitch = 1024, .bitsPerPixel = 16, .palette = nullptr});
  SDL_Window* window = SDL_GetWindowFromID(1);
  for (Uint32 id = 2; id < 64; ++id)
    if (SDL_Window* newer = SDL_GetWindowFromID(id)) window = newer;
  ASSERT_NE(window, nullptr);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  Uint8 r, g, b;
  SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[300 * surface->pitch / 4 + 500], surface->format, &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
}

// On the dummy desktop of 1024 x 768 a 400 x 300 picture is shown twice over from (112, 84) when scaled by whole
// multiples, and stretched to the whole desktop when fitted; positions over the bars are kept on the picture.
TEST(PresentChoice, ThePointerMapsByTheChosenPlacement) {
  struct Case {
    const char* scale;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {.scale = "integer", .lines = {"mouse 0 0", "mouse 399 299", "mouse 0 0"}},
      {.scale = "sharp", .lines = {"mouse 43 33", "mouse 356 266", "mouse 39 33"}},
      {.scale = "fit", .lines = {"mouse 43 33", "mouse 356 266", "mouse 39 33"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const PresentSettings settings("surface", c.scale);
    std::unique_ptr<host::Screen> screen = hosttest::SdlScreenFromEnvironment();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->OpenWindow("game", 1024, 768, host::Icon{.width = 0, .height = 0, .argb = nullptr}));
    ASSERT_TRUE(screen->SetDisplayMode(400, 300, 16));
    hosttest::RecordingSink sink;
    screen->PumpEvents(sink);
    sink.Take();
    for (auto [x, y] : {std::pair{112, 84}, std::pair{911, 683}, std::pair{100, 84}}) {
      SDL_Event event{};
      event.motion.type = SDL_MOUSEMOTION;
      event.motion.x = x;
      event.motion.y = y;
      SDL_PushEvent(&event);
    }
    screen->PumpEvents(sink);
    EXPECT_EQ(sink.Take(), c.lines);
  }
}

}  // namespace
