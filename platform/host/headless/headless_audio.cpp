// The headless sound output: mixes as the platform clock advances and keeps what it played for tests.
#include "platform/host/headless/headless_audio.h"

#include <algorithm>
#include <utility>

#include "platform/host/host_parts.h"

namespace host {
namespace {

constexpr int kPullFrames = 1024;
// A minute of output is kept; later frames are still mixed, so playback advances, but dropped.
constexpr std::size_t kKeptSamples = 2 * 60 * static_cast<std::size_t>(kHeadlessAudioRate);

std::vector<std::int16_t> gPlayed;

class HeadlessAudio;
HeadlessAudio* gOpen = nullptr;

void Keep(const std::int16_t* stereo, int frames) {
  const std::size_t room = kKeptSamples - std::min(kKeptSamples, gPlayed.size());
  const std::size_t kept = std::min(room, 2 * static_cast<std::size_t>(frames));
  gPlayed.insert(gPlayed.end(), stereo, stereo + kept);
}

class HeadlessAudio : public Audio {
 public:
  ~HeadlessAudio() override { Close(); }

  int Open(AudioSource& source) override {
    Close();
    source_ = &source;
    openedAtMs_ = NowMs();
    mixedFrames_ = 0;
    gOpen = this;
    return kHeadlessAudioRate;
  }

  void Close() override {
    if (gOpen == this) gOpen = nullptr;
    source_ = nullptr;
  }

  // Catches up with the clock first, so that a change made now is heard from now on.
  void Lock() override { CatchUp(); }
  // Nothing mixes between calls, so there is nothing to let go of.
  void Unlock() override {}

  // Pulls every frame that the time since opening has made due.
  void CatchUp() {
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

 private:
  AudioSource* source_ = nullptr;
  std::uint64_t openedAtMs_ = 0;
  std::uint64_t mixedFrames_ = 0;
  std::int16_t chunk_[2 * kPullFrames] = {};
};

}  // namespace

std::unique_ptr<Audio> MakeHeadlessAudio() { return std::make_unique<HeadlessAudio>(); }

std::vector<std::int16_t> TakeHeadlessAudio() {
  if (gOpen != nullptr) gOpen->CatchUp();
  return std::exchange(gPlayed, {});
}

void ClearHeadlessAudio() { gPlayed = {}; }

}  // namespace host
