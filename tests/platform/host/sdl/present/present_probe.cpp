// Shows one fixed 800 x 600 16-bit picture full screen through the SDL screen, for a real-window test to
// photograph, and prints each pointer position the screen reports as "mouse X Y". Ends on a close request
// or after 20 seconds.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/platform/host/sdl/screen_from_environment.h"

namespace {

class PrintingSink final : public host::EventSink {
 public:
  void MouseMoved(int x, int y) override {
    std::printf("mouse %d %d\n", x, y);
    std::fflush(stdout);
  }
  void MouseButtonChanged(host::MouseButton /*button*/, host::ButtonAction /*action*/) override {}
  void KeyChanged(const host::KeyEvent& /*key*/) override {}
  void TextTyped(std::string_view /*utf8*/) override {}
  void ActivationChanged(bool /*active*/, bool /*minimised*/) override {}
  void CloseRequested() override { closed = true; }
  void ShotRequested(std::string_view /*file*/, int /*scriptLine*/) override {}
  bool closed = false;
};

// Fine detail everywhere (single-pixel stripes, every channel's steps), so any difference in the scaling shows.
std::vector<std::uint16_t> Pattern(int width, int height) {
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          static_cast<std::uint16_t>(((x * 7 + y * 13) & 1) != 0 ? 0xFFFF : (x * 81 + y * 1031) & 0xFFFF);
  return pixels;
}

}  // namespace

int main() {
  constexpr int kWidth = 800;
  constexpr int kHeight = 600;
  std::unique_ptr<host::Screen> screen = hosttest::SdlScreenFromEnvironment();
  if (screen == nullptr) return 1;
  if (!screen->OpenWindow("game", kWidth, kHeight, host::Icon{.width = 0, .height = 0, .argb = nullptr})) return 1;
  screen->SetWindowVisible(true);
  if (!screen->SetDisplayMode(kWidth, kHeight, 16)) return 1;
  const std::vector<std::uint16_t> pixels = Pattern(kWidth, kHeight);
  const host::Frame frame{.pixels = pixels.data(),
                          .width = kWidth,
                          .height = kHeight,
                          .pitch = kWidth * 2,
                          .bitsPerPixel = 16,
                          .palette = nullptr};
  PrintingSink sink;
  const Uint32 end = SDL_GetTicks() + 20000;
  while (!sink.closed && SDL_GetTicks() < end) {
    screen->PumpEvents(sink);
    screen->Present(frame);
    SDL_Delay(10);
  }
  screen->CloseWindow();
  return 0;
}
