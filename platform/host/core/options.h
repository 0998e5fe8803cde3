// The run's settings: every VANTEL_* variable, read and checked once as the host starts, then handed to the
// parts that use them.
#pragma once

#include <optional>
#include <string>

#include "platform/cpu.h"
#include "platform/host/core/picture_fit.h"

namespace host {

enum class HostKind { Sdl, Headless };
// How the SDL screen presents: chosen by the renderer found, or as asked.
enum class PresentAsked { Either, Surface, Texture };

struct Options {
  HostKind host = HostKind::Sdl;                // VANTEL_HOST
  std::string inputFile;                        // VANTEL_INPUT; empty for none
  PresentAsked present = PresentAsked::Either;  // VANTEL_PRESENT
  Scaling scaling = Scaling::Fit;               // VANTEL_SCALE
  bool paced = true;                            // VANTEL_VSYNC=0 turns it off
  bool windowed = false;                        // VANTEL_WINDOW=1
  bool quietFiles = false;                      // VANTEL_LOG=quiet
  std::string recordFile;                       // VANTEL_RECORD; empty for none
  std::string captureFile;                      // VANTEL_CAPTURE; empty for none
  int frameStepMs = 0;                          // VANTEL_CLOCK=frame:<ms>; 0 for the real clock
  std::optional<cpu::Level> simd;               // VANTEL_SIMD; unset for the machine's own level
  // SDL_VIDEODRIVER names a driver: the user asked for that one, stand-in or not.
  bool videoDriverNamed = false;
};

// Reads the environment; false after one line on standard error naming the variable, its value and the
// values it takes.
bool ReadOptions(Options& options);

}  // namespace host
