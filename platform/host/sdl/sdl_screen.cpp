// The SDL screen: the game's borderless window, the picture shown in it, its events and message boxes.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/host/core/options.h"
#include "platform/host/core/signals.h"
#include "platform/host/host_parts.h"
#include "platform/host/sdl/present/present_choice.h"
#include "platform/host/sdl/refresh_pacer.h"
#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_window_mode.h"
#include "platform/host/sdl/sdl_window_state.h"
#include "platform/host/sdl/x11/x11_display.h"

namespace host {
namespace {

// The one line a window that cannot be opened leaves on standard error.
void ReportNoWindow(const char* why) {
  std::fprintf(stderr, "vantel: cannot open the game window: %s (set VANTEL_HOST=headless to run without one)\n", why);
}

// SDL's stand-in drivers draw nowhere.
bool OnAStandInDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Starts SDL's video; a stand-in driver counts only when the user asked for a driver by name.
bool StartVideo(bool driverNamed) {
  // Our own handlers turn the signals into a close request; SDL must not take them over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Closing the window is reported once, as a close request, not as a quit as well.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Without a GPU SDL would put the window surface on OpenGL in software, many times slower than its
  // plain framebuffer (shared memory under X11).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    ReportNoWindow(SDL_GetError());
    return false;
  }
  if (!driverNamed && OnAStandInDriver()) {
    const std::string why =
        std::string("no display is reachable (SDL found only its \"") + SDL_GetCurrentVideoDriver() + "\" driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ReportNoWindow(why.c_str());
    return false;
  }
  return true;
}

// The stand-in drivers show nothing, so there is no refresh to keep pace with: benchmarks and tests on them
// run flat out, as they would headless. VANTEL_VSYNC=0 asks for the raw rate on a real display too.
bool PacingWanted(bool paced) { return paced && !OnAStandInDriver(); }

// The refresh rate of the display the window is on; 60 Hz when SDL does not know it.
int RefreshRateOf(SDL_Window* window) {
  constexpr int kUsualRate = 60;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0 || mode.refresh_rate <= 0)
    return kUsualRate;
  return mode.refresh_rate;
}

void SetIcon(SDL_Window* window, const Icon& icon) {
  if (icon.argb == nullptr || icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.argb), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

class SdlScreen : public Screen {
 public:
  explicit SdlScreen(const Options& options)
      : choice_(PresentChoiceOf(options)),
        paced_(options.paced),
        windowed_(options.windowed),
        driverNamed_(options.videoDriverNamed) {}
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;
  ~SdlScreen() override { CloseWindow(); }

  bool OpenWindow(std::string_view title, int width, int height, const Icon& icon) override;
  void SetWindowVisible(bool visible) override;
  void CloseWindow() override;
  void SetWindowTitle(std::string_view titleUtf8) override;
  // Makes the window fill the desktop (or, with VANTEL_WINDOW=1, a window); the picture is scaled to fit it.
  bool SetDisplayMode(int width, int height, int bitsPerPixel) override;
  // Draws the frame, waits for the display's next refresh, then sends what changed to the window.
  void Present(const Frame& frame) override;
  void PumpEvents(EventSink& sink) override;
  bool RestWhileMinimised() override;
  void ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) override;

 private:
  SdlWindowState state_;
  PresentChoice choice_;
  // VANTEL_VSYNC is not 0, VANTEL_WINDOW is 1, SDL_VIDEODRIVER names a driver.
  bool paced_;
  bool windowed_;
  bool driverNamed_;
  std::unique_ptr<WindowPresenter> presenter_;
  bool lossReported_ = false;
  RefreshPacer pacer_;
  // One refresh period of the window's display, the longest a minimised window rests for an event.
  int refreshPeriodMs_ = 17;
  // The X connection a minimised window rests on; where it is not known, SDL's own wait must do.
  DisplayConnection connection_;
  // The last rest heard nothing, and no request has gone to the server since it ended when this is the
  // serial of the next one: a pump then would find nothing.
  bool restWasSilent_ = false;
  unsigned long serialAfterRest_ = 0;
};

bool SdlScreen::OpenWindow(std::string_view title, int width, int height, const Icon& icon) {
  if (state_.window != nullptr) return true;
  if (!StartVideo(driverNamed_)) return false;
  const std::string name(title);
  state_.window = SDL_CreateWindow(name.c_str(), 0, 0, width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (state_.window == nullptr) {
    ReportNoWindow(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  WatchDisplayConnection(state_.window);
  connection_ = DisplayConnection(state_.window);
  state_.windowManager = WindowManagerRuns(state_.window);
  SetIcon(state_.window, icon);
  state_.scaling = choice_.scaling;
  presenter_ = MakeWindowPresenter(*state_.window, choice_);
  SDL_StartTextInput();
  return true;
}

void SdlScreen::SetWindowVisible(bool visible) {
  if (state_.window == nullptr || DisplayLost()) return;
  if (visible) {
    SDL_ShowWindow(state_.window);
    SDL_RaiseWindow(state_.window);
  } else {
    SDL_HideWindow(state_.window);
  }
}

void SdlScreen::CloseWindow() {
  if (state_.window == nullptr) return;
  // On a lost connection SDL's teardown would wait for the server's answer for good; the process ends anyway.
  if (DisplayLost() && presenter_ != nullptr) presenter_->Abandon();
  presenter_.reset();
  if (!DisplayLost()) {
    SDL_DestroyWindow(state_.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  state_ = {};
  connection_ = {};
}

void SdlScreen::SetWindowTitle(std::string_view titleUtf8) {
  if (state_.window == nullptr || DisplayLost()) return;
  SDL_SetWindowTitle(state_.window, std::string(titleUtf8).c_str());
}

bool SdlScreen::SetDisplayMode(int width, int height, int /*bitsPerPixel*/) {
  if (state_.window == nullptr || DisplayLost() || width <= 0 || height <= 0) return false;
  state_.pictureWidth = width;
  state_.pictureHeight = height;
  if (windowed_) {
    ShowWindowed(state_);
  } else if (!ShowFullScreen(state_)) {
    state_.pictureWidth = 0;
    state_.pictureHeight = 0;
    return false;
  }
  const int rate = RefreshRateOf(state_.window);
  refreshPeriodMs_ = (1000 + rate - 1) / rate;
  pacer_.SetRate(PacingWanted(paced_) ? rate : 0);
  presenter_->Invalidate();
  return true;
}

void SdlScreen::Present(const Frame& frame) {
  if (presenter_ == nullptr || DisplayLost()) return;
  if (std::exchange(state_.repaintAll, false)) presenter_->Invalidate();
  presenter_->Draw(frame);
  // A presenter on vsync waits for the refresh as it shows; otherwise the show is held to the refresh here.
  if (!presenter_->PacesItself()) pacer_.WaitForRefresh();
  presenter_->Show();
  state_.pictureShown = true;
}

void SdlScreen::PumpEvents(EventSink& sink) {
  if (TakeCloseSignal()) sink.CloseRequested();
  if (state_.window == nullptr) return;
  // While minimised the loop turns once a refresh, and a pump costs as much as the rest's own wake-up; after
  // a silent rest with no request since, it would find nothing.
  if (std::exchange(restWasSilent_, false) && state_.minimised && connection_.NextSerial() == serialAfterRest_) return;
  SDL_Event event;
  while (!DisplayLost() && SDL_PollEvent(&event) != 0) {
    // An event that came with the loss is dropped: handling it may draw.
    if (DisplayLost()) break;
    TranslateSdlEvent(event, state_, sink);
  }
  // Without its display the game can only end; it does so through its ordinary shutdown.
  if (DisplayLost() && !std::exchange(lossReported_, true)) sink.CloseRequested();
}

bool SdlScreen::RestWhileMinimised() {
  if (state_.window == nullptr || DisplayLost() || !state_.minimised) return false;
  // The pump before emptied SDL's queue and Xlib's, so what comes next comes over the connection. SDL's own
  // wait would pump twice a wake, and with a joystick attached wake every millisecond to read it.
  if (connection_.Known()) {
    if (connection_.WaitForInput(refreshPeriodMs_)) return true;
    restWasSilent_ = true;
    serialAfterRest_ = connection_.NextSerial();
    return false;
  }
  return SDL_WaitEventTimeout(nullptr, refreshPeriodMs_) != 0;
}

void SdlScreen::ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) {
  const std::string caption(captionUtf8);
  const std::string text(textUtf8);
  // A failure (no display) leaves only the line the message layer prints on standard error.
  if (DisplayLost()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), state_.window);
}

}  // namespace

std::unique_ptr<Screen> MakeSdlScreen(const Options& options) {
  CatchCloseSignals();
  return std::make_unique<SdlScreen>(options);
}

}  // namespace host
