// The headless sound output: mixes as the platform clock advances and keeps what it played for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/host.h"

namespace host {

// The headless output's rate in frames per second.
constexpr int kHeadlessAudioRate = 48000;

class HeadlessAudio final : public Audio {
 public:
  ~HeadlessAudio() override { Close(); }

  int Open(AudioSource& source) override;
  void Close() override { source_ = nullptr; }
  // Catches up with the clock first, so that a change made now is heard from now on.
  void Lock() override { CatchUp(); }
  // Nothing mixes between calls, so there is nothing to let go of.
  void Unlock() override {}

  // Mixes up to the clock's present time while open, then hands over the interleaved left and right samples
  // played since the last call and forgets them.
  std::vector<std::int16_t> TakePlayed();

 private:
  static constexpr int kPullFrames = 1024;

  // Pulls every frame that the time since opening has made due.
  void CatchUp();
  void Keep(const std::int16_t* stereo, int frames);

  AudioSource* source_ = nullptr;
  std::uint64_t openedAtMs_ = 0;
  std::uint64_t mixedFrames_ = 0;
  std::int16_t chunk_[2 * kPullFrames] = {};
  // What was played, kept across closes and opens until taken.
  std::vector<std::int16_t> played_;
};

}  // namespace host
