// The sound output of a machine with no sound device: nothing is heard, but sounds play on time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/host/sdl/real_time_pull.h"

namespace host {

// Whatever the game can see of the sounds it reads under Lock, so Lock first pulls every frame due by now. The
// thread only bounds how much one Lock may have to catch up: it wakes now and then while something plays, and
// not at all while nothing does, until a change under Lock starts a sound.
class SilentOutput {
 public:
  SilentOutput(AudioSource& source, int rate) : source_(source), pull_(source, rate), thread_([this] { Run(); }) {}
  ~SilentOutput();
  SilentOutput(const SilentOutput&) = delete;
  SilentOutput& operator=(const SilentOutput&) = delete;

  void Lock();
  void Unlock();

 private:
  // How often the thread catches up while something plays: the most one Lock has to mix.
  static constexpr std::chrono::milliseconds kPlayingWake{100};

  void Run();

  AudioSource& source_;
  RealTimePull pull_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  // The thread waits without a deadline because nothing plays.
  bool resting_ = false;
  // Last, so that it starts once everything it uses is ready.
  std::thread thread_;
};

}  // namespace host
