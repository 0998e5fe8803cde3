// The recording of a session's input as an input script, each event stamped with the presents before it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/host/script/script_event.h"

namespace host {

class Recorder {
 public:
  // Starts the file with a header naming the host and the clock; null after one line on standard error.
  static std::unique_ptr<Recorder> Open(const std::string& fileName, const char* hostName, int frameStepMs);
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  // Writes whatever is still held as released one present after the last, and closes the file. A game that
  // ended on a press it polls (Esc, say) ends the same way in the replay, since the press is not undone in
  // the frame that saw it.
  ~Recorder();

  // The number of presents so far, which stamps the events recorded from now on.
  void SetPresents(int presents) { presents_ = presents; }
  void Record(ScriptEvent event);
  // The file name of the next shot taken with F12: shot-001.bmp, shot-002.bmp, ...
  std::string NextShotName();

 private:
  explicit Recorder(std::FILE* file);
  void NoteHeld(const ScriptEvent& event);
  void ReleaseHeld();
  void Flush();

  std::FILE* file_;
  std::string pending_;
  int presents_ = 0;
  int shots_ = 0;
  bool keys_[256] = {};
  bool mouseButtons_[2] = {};
  bool joyButtons_[JoystickReading::kMaxButtons] = {};
};

}  // namespace host
