// Starting and stopping the benchmarks' display.
#include "bench/display_session.h"

#include <memory>

#include "app/app_state.h"
#include "display/display.h"
#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "platform/testing/quiet_screen.h"
#include "platform/win32/window.h"

namespace bench {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

DisplaySession::DisplaySession(Host host) : host_("VANTEL_HOST", host == Host::Sdl ? nullptr : "headless") {
  ShutdownDirectDraw();
  host::StopHost();
  if (!host::StartHost()) return;
  if (host == Host::Blank) testhooks::ReplaceHost(std::make_unique<testhooks::QuietScreen>(), nullptr, nullptr);
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "bench-display";
    return RegisterClassA(&wc) != 0;
  }();
  window_ = registered ? CreateWindowExA(0, "bench-display", "game", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                         nullptr, nullptr, nullptr)
                       : nullptr;
  if (window_ == nullptr) return;
  ShowWindow(window_, SW_SHOWNORMAL);
  ScreenWidth = kWidth;
  ScreenHeight = kHeight;
  AppActive = true;
  started_ = InitDirectDraw(window_, 16);
}

DisplaySession::~DisplaySession() {
  ShutdownDirectDraw();
  if (window_ != nullptr) DestroyWindow(window_);
  AppActive = false;
  host::StopHost();
}

}  // namespace bench
