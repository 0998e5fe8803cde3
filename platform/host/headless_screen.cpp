// The headless screen: no window; it keeps the last picture for tests and plays the input script.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/host_parts.h"
#include "platform/host/input_script.h"
#include "platform/host/screen_capture.h"
#include "platform/host/signals.h"

namespace host {
namespace {

ScreenCapture gCapture;

class HeadlessScreen : public Screen {
 public:
  explicit HeadlessScreen(std::vector<ScriptEvent> script) : script_(std::move(script)) { gCapture = {}; }

  // There is no window: opening one always works, and showing, hiding and closing it change nothing.
  bool OpenWindow(std::string_view /*title*/, int /*width*/, int /*height*/, const Icon& /*icon*/) override {
    return true;
  }
  void SetWindowVisible(bool /*visible*/) override {}
  void CloseWindow() override {}
  // Any mode is taken; the capture keeps each picture at the size it is presented.
  bool SetDisplayMode(int /*width*/, int /*height*/, int /*bitsPerPixel*/) override { return true; }
  void Present(const Frame& frame) override;
  // Delivers the script's events whose frame has been reached: those of frame N after the N-th present.
  void PumpEvents(EventSink& sink) override;
  // Nobody can close a box, so none is shown; the message layer has written its text on standard error.
  void ShowMessageBox(std::string_view /*captionUtf8*/, std::string_view /*textUtf8*/) override {}

 private:
  std::vector<ScriptEvent> script_;
  std::size_t next_ = 0;
};

void HeadlessScreen::Present(const Frame& frame) {
  const int bytesPerPixel = frame.bitsPerPixel / 8;
  if (frame.pixels != nullptr && frame.width > 0 && frame.height > 0 && bytesPerPixel > 0) {
    const auto rowBytes = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(bytesPerPixel);
    gCapture.pixels.resize(rowBytes * static_cast<std::size_t>(frame.height));
    const auto* source = static_cast<const std::uint8_t*>(frame.pixels);
    for (int y = 0; y < frame.height; ++y)
      std::memcpy(gCapture.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                  source + static_cast<std::ptrdiff_t>(y) * frame.pitch, rowBytes);
    gCapture.width = frame.width;
    gCapture.height = frame.height;
    gCapture.bitsPerPixel = frame.bitsPerPixel;
    if (frame.bitsPerPixel == 8 && frame.palette != nullptr)
      gCapture.palette.assign(frame.palette, frame.palette + 256);
    else
      gCapture.palette.clear();
  }
  ++gCapture.presents;
}

void HeadlessScreen::PumpEvents(EventSink& sink) {
  if (TakeCloseSignal()) sink.CloseRequested();
  while (next_ < script_.size() && script_[next_].frame <= gCapture.presents) DeliverScriptEvent(script_[next_++], sink);
}

// Reads the script VANTEL_INPUT names; false after one line on standard error naming the file and the fault.
bool LoadScript(std::vector<ScriptEvent>& events) {
  const char* path = std::getenv("VANTEL_INPUT");
  if (path == nullptr || *path == '\0') {
    // Nothing will end such a run on its own, so whoever started it is told how to.
    std::fprintf(stderr,
                 "vantel: headless with no VANTEL_INPUT script: the game runs until it is closed; Ctrl+C ends it\n");
    return true;
  }
  std::string text;
  if (const std::string fault = ReadScriptFile(path, text); !fault.empty()) {
    std::fprintf(stderr, "vantel: input script %s: %s\n", path, fault.c_str());
    return false;
  }
  ParsedScript parsed = ParseInputScript(text);
  if (parsed.errorLine != 0) {
    std::fprintf(stderr, "vantel: input script %s, line %d: %s\n", path, parsed.errorLine, parsed.error.c_str());
    return false;
  }
  events = std::move(parsed.events);
  return true;
}

}  // namespace

const ScreenCapture& HeadlessCapture() { return gCapture; }

std::unique_ptr<Screen> MakeHeadlessScreen() {
  CatchCloseSignals();
  std::vector<ScriptEvent> script;
  if (!LoadScript(script)) return nullptr;
  return std::make_unique<HeadlessScreen>(std::move(script));
}

}  // namespace host
