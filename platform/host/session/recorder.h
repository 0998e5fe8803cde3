// The recording of a session's input as an input script, each event stamped with the presents before it.
#pragma once

#include <chrono>
#include <cstdint>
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

  // The number of presents so far, which stamps the events recorded from now on. The frame that ended is
  // written out now, its lines whole in one write, so a run killed at any moment leaves a script that
  // replays up to its last whole frame. Frames that end less than a millisecond after the last write, as only
  // unpaced runs make them, go out together at the first frame end past that millisecond: a write a frame
  // would cost such a run a twentieth of its time.
  void SetPresents(int presents) {
    presents_ = presents;
    if (pending_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastWrite_ < kWriteGap && pending_.size() < kTogetherBytes) return;
    Flush();
    lastWrite_ = now;
  }
  void Record(ScriptEvent event);
  // The file name of the next shot taken with F12: shot-001.bmp, shot-002.bmp, ...
  std::string NextShotName();

 private:
  // Room for a busy frame's lines, so recording allocates nothing frame by frame.
  static constexpr std::size_t kPendingBytes = 1 << 12;
  // Frames go out together for at most this long, and in at most this many bytes, which bound what a run
  // killed or stopped by a failed write can lose of them.
  static constexpr std::chrono::milliseconds kWriteGap{1};
  static constexpr std::size_t kTogetherBytes = 512;

  Recorder(int fd, std::string fileName);
  void NoteHeld(const ScriptEvent& event);
  void ReleaseHeld();
  // Writes the lines held; after a failed write, one line on standard error, the file cut back to its last
  // whole frame, and nothing more written.
  void Flush();

  int fd_;
  std::string fileName_;
  bool failed_ = false;
  // The bytes of the whole frames written so far.
  std::uint64_t written_ = 0;
  std::string pending_;
  std::chrono::steady_clock::time_point lastWrite_;
  int presents_ = 0;
  int shots_ = 0;
  bool keys_[256] = {};
  bool mouseButtons_[2] = {};
  bool joyButtons_[JoystickReading::kMaxButtons] = {};
};

}  // namespace host
