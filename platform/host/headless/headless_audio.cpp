// The headless sound output: mixes as the platform clock advances and keeps what it played for tests.
#include "platform/host/headless/headless_audio.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

// A minute of output is kept; later frames are still mixed, so playback advances, but dropped.
constexpr std::size_t kKeptSamples = 2 * 60 * static_cast<std::size_t>(kHeadlessAudioRate);

}  // namespace

int HeadlessAudio::Open(AudioSource& source) {
  Close();
  source_ = &source;
  openedAtMs_ = NowMs();
  mixedFrames_ = 0;
  return kHeadlessAudioRate;
}

void HeadlessAudio::CatchUp() {
  if (source_ == nullptr) return;
  const std::uint64_t now = NowMs();
  if (now <= openedAtMs_) return;
  const std::uint64_t due = (now - openedAtMs_) * kHeadlessAudioRate / 1000;
  while (mixedFrames_ < due) {
    const int frames = static_cast<int>(std::min<std::uint64_t>(kPullFrames, due - mixedFrames_));
    source_->Mix(chunk_, frames);
    Keep(chunk_, frames);
    mixedFrames_ += static_cast<std::uint64_t>(frames);
  }
}

void HeadlessAudio::Keep(const std::int16_t* stereo, int frames) {
  const std::size_t room = kKeptSamples - std::min(kKeptSamples, played_.size());
  const std::size_t kept = std::min(room, 2 * static_cast<std::size_t>(frames));
  played_.insert(played_.end(), stereo, stereo + kept);
}

std::vector<std::int16_t> HeadlessAudio::TakePlayed() {
  CatchUp();
  return std::exchange(played_, {});
}

}  // namespace host
