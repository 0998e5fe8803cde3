// A base for the screens of tests and benchmarks: every entry of the host's screen, doing nothing and succeeding.
#pragma once

#include "platform/host/host.h"

namespace testhooks {

// A test's screen overrides only what it records or drives; the rest behaves as a screen that shows nothing.
class QuietScreen : public host::Screen {
 public:
  bool OpenWindow(std::string_view /*title*/, int /*width*/, int /*height*/, const host::Icon& /*icon*/) override {
    return true;
  }
  void SetWindowVisible(bool /*visible*/) override {}
  void CloseWindow() override {}
  void SetWindowTitle(std::string_view /*titleUtf8*/) override {}
  bool SetDisplayMode(int /*width*/, int /*height*/, int /*bitsPerPixel*/) override { return true; }
  void Present(const host::Frame& /*frame*/) override {}
  void PumpEvents(host::EventSink& /*sink*/) override {}
  bool RestWhileMinimised() override { return false; }
  void ShowMessageBox(std::string_view /*captionUtf8*/, std::string_view /*textUtf8*/) override {}
};

}  // namespace testhooks
