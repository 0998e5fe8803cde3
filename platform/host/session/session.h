// What a run asks of the host beyond playing: its clock, a recording of its input, its frames as files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.h"

namespace host {

// From the environment: VANTEL_CLOCK, VANTEL_RECORD and VANTEL_CAPTURE.
struct SessionOptions {
  // The frame clock's step in milliseconds; 0 for the real clock.
  int frameStepMs = 0;
  std::string recordFile;
  std::string captureFile;
  // Set by the host selection: which host the session runs on.
  bool headless = false;
};

// Reads the options; false after one line on standard error naming the bad value.
bool ReadSessionOptions(SessionOptions& options);

// The frame clock reads this much at the start, as after days of uptime, and advances one step a present.
constexpr std::uint64_t kFrameClockStart = 1'000'000'000;
void UseFrameClock(int stepMs);
void AdvanceFrameClock();

// Puts the session around the host's screen and joysticks: the presents are counted, the frame clock
// advanced, shots written, and input and frames recorded as asked. False after a message when a file the
// options name cannot be made.
bool WrapForSession(const SessionOptions& options, std::unique_ptr<Screen>& screen,
                    std::unique_ptr<Joysticks>& joysticks);

}  // namespace host
