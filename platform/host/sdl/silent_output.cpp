// The silent output's thread and lock.
#include "platform/host/sdl/silent_output.h"

namespace host {

// Pulls the source along in real time, from a background thread and at every Lock; one mutex
// guards the pull and both flags.
SilentOutput::~SilentOutput() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SilentOutput::Lock() {
  mutex_.lock();
  pull_.CatchUp();
}

void SilentOutput::Unlock() {
  // Read before unlocking, because the thread writes resting_ under this mutex.
  const bool started = resting_ && !source_.Idle();
  mutex_.unlock();
  if (started) wake_.notify_all();
}

void SilentOutput::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    pull_.CatchUp();
    resting_ = source_.Idle();
    if (resting_)
      wake_.wait(lock);
    else
      wake_.wait_for(lock, kPlayingWake);
    resting_ = false;
  }
}

}  // namespace host
