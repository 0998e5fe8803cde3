// An event sink that writes down every call as a short line, so tests compare what a screen reported.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/host.h"

namespace hosttest {

class RecordingSink final : public host::EventSink {
 public:
  void MouseMoved(int x, int y) override { Add("mouse " + std::to_string(x) + " " + std::to_string(y)); }
  void MouseButtonChanged(host::MouseButton button, host::ButtonAction action) override {
    const char* actions[] = {"down", "up", "double"};
    Add(std::string("button ") + (button == host::MouseButton::Left ? "left " : "right ") +
        actions[static_cast<int>(action)]);
  }
  void KeyChanged(const host::KeyEvent& key) override {
    char line[64];
    std::snprintf(line, sizeof line, "key 0x%02X scan 0x%02X %s%s", static_cast<unsigned>(key.virtualKey),
                  static_cast<unsigned>(key.scanCode), key.down ? "down" : "up", key.repeat ? " repeat" : "");
    Add(line);
  }
  void TextTyped(std::string_view utf8) override { Add("char " + std::string(utf8)); }
  void ActivationChanged(bool active, bool minimised) override {
    Add(std::string("activate ") + (active ? "active" : "inactive") + (minimised ? " minimised" : ""));
  }
  void CloseRequested() override { Add("close"); }
  void ShotRequested(std::string_view file, int /*scriptLine*/) override { Add("shot " + std::string(file)); }

  // Everything reported since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  std::vector<std::string> lines_;
};

}  // namespace hosttest
