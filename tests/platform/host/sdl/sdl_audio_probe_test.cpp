// The SDL sound output through ALSA on a machine that may have no sound card: whatever the back end prints
// while SDL looks for a device stays out of standard error, and only our own lines remain.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/host/host_parts.h"

namespace {

class Silence final : public host::AudioSource {
 public:
  void Mix(std::int16_t* stereo, int frames) override { std::fill(stereo, stereo + 2 * frames, 0); }
  bool Idle() override { return true; }
};

TEST(SdlAudioProbe, OnlyOurOwnLinesReachStandardError) {
  Silence source;
  std::unique_ptr<host::Audio> audio = host::MakeSdlAudio();
  ::testing::internal::CaptureStderr();
  EXPECT_GT(audio->Open(source), 0) << "a device or the silent stand-in";
  audio->Close();
  const std::string said = ::testing::internal::GetCapturedStderr();
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("vantel: ", 0), 0u) << said;
}

}  // namespace
