// The display as the shell starts it, set up for one benchmark run and torn down after it.
#pragma once

#include "bench/scoped_env.h"
#include "platform/win32/win32_types.h"

namespace bench {

// The display at 800 x 600 x 16 for one benchmark run. Whatever another benchmark left running is stopped
// first and everything is stopped again afterwards, so that the benchmarks may run in any order.
class DisplaySession {
 public:
  enum class Host {
    Sdl,       // the SDL host under SDL's dummy video driver, presenting as the game does
    Blank,     // the headless host with a screen that shows nothing, so only the drawing is measured
    Headless,  // the headless host as a replay runs it: its script, its capture of each frame, its session
  };
  explicit DisplaySession(Host host);
  DisplaySession(const DisplaySession&) = delete;
  DisplaySession& operator=(const DisplaySession&) = delete;
  ~DisplaySession();
  bool Started() const { return started_; }

 private:
  ScopedEnv host_;
  ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
  HWND window_ = nullptr;
  bool started_ = false;
};

}  // namespace bench
