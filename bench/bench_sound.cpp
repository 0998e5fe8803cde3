// Sound: mixing one second of output with 1 to 400 buffers playing, beside a second of real time; loading a
// one-second WAV file into a slot, beside SDL_LoadWAV of the same file; and loading a ten-second Ogg Vorbis file
// into a slot, beside libsndfile decoding it into memory alone.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "bench/ratios.h"
#include "bench/scoped_env.h"
#include "platform/cpu.h"
#include "platform/dsound/dsound.h"
#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "sound/sound_buffers.h"

namespace {

constexpr int kOutputRate = 48000;

// A host output that mixes only when the benchmark pulls.
class PulledAudio : public host::Audio {
 public:
  int Open(host::AudioSource& source) override {
    source_ = &source;
    return kOutputRate;
  }
  void Close() override { source_ = nullptr; }
  // The benchmark pulls on the thread that changes the buffers, so no exclusion is needed.
  void Lock() override {}
  void Unlock() override {}
  void Pull(std::int16_t* stereo, int frames) { source_->Mix(stereo, frames); }

 private:
  host::AudioSource* source_ = nullptr;
};

// The headless host with the pulled output, for one benchmark run; whatever host another benchmark left
// running is stopped first, and this one afterwards.
class PulledAudioHost {
 public:
  PulledAudioHost() {
    host::StopHost();
    auto audio = std::make_unique<PulledAudio>();
    audio_ = audio.get();
    testhooks::ReplaceHost(nullptr, std::move(audio), nullptr);
  }
  PulledAudioHost(const PulledAudioHost&) = delete;
  PulledAudioHost& operator=(const PulledAudioHost&) = delete;
  ~PulledAudioHost() { host::StopHost(); }
  PulledAudio& Audio() { return *audio_; }

 private:
  bench::ScopedEnv host_{"VANTEL_HOST", "headless"};
  PulledAudio* audio_ = nullptr;
};

struct Voicing {
  WORD channels;
  WORD bits;
  DWORD rate;
};

// The mix of formats and rates the buffers cycle through.
constexpr Voicing kVoicings[] = {
    {.channels = 1, .bits = 16, .rate = 44100}, {.channels = 2, .bits = 16, .rate = 22050},
    {.channels = 1, .bits = 8, .rate = 11025},  {.channels = 2, .bits = 16, .rate = 48000},
    {.channels = 1, .bits = 16, .rate = 32000}, {.channels = 2, .bits = 8, .rate = 16000},
};

// A looping buffer holding a second of a sine, playing with its own pan.
IDirectSoundBuffer* PlayingBuffer(IDirectSound* device, int index) {
  const Voicing& v = kVoicings[index % std::size(kVoicings)];
  const auto blockAlign = static_cast<WORD>(v.channels * v.bits / 8);
  const WAVEFORMATEX format = {.wFormatTag = WAVE_FORMAT_PCM,
                               .nChannels = v.channels,
                               .nSamplesPerSec = v.rate,
                               .nAvgBytesPerSec = v.rate * blockAlign,
                               .nBlockAlign = blockAlign,
                               .wBitsPerSample = v.bits,
                               .cbSize = 0};
  const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                             .dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME,
                             .dwBufferBytes = v.rate * blockAlign,
                             .dwReserved = 0,
                             .lpwfxFormat = &format,
                             .guid3DAlgorithm = {}};
  IDirectSoundBuffer* buffer = nullptr;
  if (device->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK) return nullptr;
  LPVOID bytes = nullptr;
  DWORD size = 0;
  buffer->Lock(0, desc.dwBufferBytes, &bytes, &size, nullptr, nullptr, 0);
  auto* samples = static_cast<std::uint8_t*>(bytes);
  for (DWORD i = 0; i < size; ++i) samples[i] = static_cast<std::uint8_t>(128 + 100 * std::sin(i * 0.05 + index));
  buffer->Unlock(bytes, size, nullptr, 0);
  buffer->SetPan(-10000 + (index * 1237) % 20001);
  buffer->SetVolume(-(index * 37) % 1200);
  buffer->Play(0, 0, DSBPLAY_LOOPING);
  return buffer;
}

// Mixes a second of output with state.range(0) buffers playing, at the level set.
void MixOneSecond(benchmark::State& state) {
  PulledAudioHost host;
  IDirectSound* device = nullptr;
  if (DirectSoundCreate(nullptr, &device, nullptr) != DS_OK) {
    state.SkipWithError("no device");
    return;
  }
  for (int i = 0; i < state.range(0); ++i) PlayingBuffer(device, i);
  std::vector<std::int16_t> output(2 * kOutputRate);
  for (auto _ : state) {
    host.Audio().Pull(output.data(), kOutputRate);
    benchmark::DoNotOptimize(output.data());
  }
  device->Release();
}

void BM_MixOneSecond(benchmark::State& state) {
  // The mixer at the machine's own level, as a desktop's host start sets it.
  cpu::SetLevel(cpu::MachineLevel());
  MixOneSecond(state);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(16)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneSecondOfRealTime(benchmark::State& state) {
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::seconds(1));
}
BENCHMARK(BM_OneSecondOfRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A file of the benchmark's own, removed when the program ends.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Writes a one-second 16-bit stereo WAV file at 44100 frames a second; returns its path.
std::string WriteOneSecondFile() {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("vantel-bench-" + std::to_string(getpid()) + ".wav")).string();
  constexpr std::uint32_t kBytes = 44100 * 4;
  std::vector<std::int16_t> samples(kBytes / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(12000 * std::sin(static_cast<double>(i) * 0.03));
  const std::uint32_t riffBytes = 36 + kBytes;
  const std::uint32_t fmtBytes = 16;
  const WAVEFORMATEX format = {.wFormatTag = WAVE_FORMAT_PCM,
                               .nChannels = 2,
                               .nSamplesPerSec = 44100,
                               .nAvgBytesPerSec = 44100 * 4,
                               .nBlockAlign = 4,
                               .wBitsPerSample = 16,
                               .cbSize = 0};
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4).write(reinterpret_cast<const char*>(&riffBytes), 4).write("WAVEfmt ", 8);
  out.write(reinterpret_cast<const char*>(&fmtBytes), 4).write(reinterpret_cast<const char*>(&format), 16);
  out.write("data", 4).write(reinterpret_cast<const char*>(&kBytes), 4);
  out.write(reinterpret_cast<const char*>(samples.data()), kBytes);
  return file;
}

// The one-second file of the loading benchmarks, written at first use.
const std::string& OneSecondFile() {
  static const TemporaryFile file(WriteOneSecondFile());
  return file.Path();
}

void BM_AddSoundOneSecond(benchmark::State& state) {
  const PulledAudioHost host;
  const std::string& path = OneSecondFile();
  if (!InitDirectSound(nullptr)) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state) {
    SoundCount = 0;
    benchmark::DoNotOptimize(AddSound(path.c_str()));
  }
  ShutdownDirectSound();
  SoundCount = 0;
}
BENCHMARK(BM_AddSoundOneSecond)->Unit(benchmark::kMicrosecond);

void BM_SdlLoadWavOneSecond(benchmark::State& state) {
  const std::string& path = OneSecondFile();
  for (auto _ : state) {
    SDL_AudioSpec audioFormat;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    benchmark::DoNotOptimize(SDL_LoadWAV(path.c_str(), &audioFormat, &samples, &length));
    SDL_FreeWAV(samples);
  }
}
BENCHMARK(BM_SdlLoadWavOneSecond)->Unit(benchmark::kMicrosecond);

// Writes ten seconds of a stereo sine at 44100 frames a second as Ogg Vorbis, with libsndfile; returns its path.
std::string WriteTenSecondOgg() {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("vantel-bench-" + std::to_string(getpid()) + ".ogg")).string();
  SF_INFO info = {.frames = 0,
                  .samplerate = 44100,
                  .channels = 2,
                  .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                  .sections = 0,
                  .seekable = 0};
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (out == nullptr) return file;
  std::vector<short> samples(44100 * 2);
  for (int second = 0; second < 10; ++second) {
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<short>(12000 * std::sin(static_cast<double>(i / 2) * 0.06 + (i % 2) * 0.5));
    sf_writef_short(out, samples.data(), 44100);
  }
  sf_close(out);
  return file;
}

const std::string& TenSecondOgg() {
  static const TemporaryFile file(WriteTenSecondOgg());
  return file.Path();
}

void BM_AddSoundTenSecondOgg(benchmark::State& state) {
  const PulledAudioHost host;
  const std::string& path = TenSecondOgg();
  if (!InitDirectSound(nullptr)) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state) {
    SoundCount = 0;
    if (AddSound(path.c_str()) != 0) state.SkipWithError("not loaded");
  }
  ShutdownDirectSound();
  SoundCount = 0;
}
BENCHMARK(BM_AddSoundTenSecondOgg)->Unit(benchmark::kMillisecond);

void BM_SndfileDecodeTenSecondOgg(benchmark::State& state) {
  const std::string& path = TenSecondOgg();
  for (auto _ : state) {
    SF_INFO info = {};
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &info);
    if (in == nullptr) {
      state.SkipWithError("not opened");
      return;
    }
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    benchmark::DoNotOptimize(sf_readf_short(in, samples.data(), info.frames));
    sf_close(in);
  }
}
BENCHMARK(BM_SndfileDecodeTenSecondOgg)->Unit(benchmark::kMillisecond);

const int kMixTarget = bench::AddRatio("mix 1 s with 400 buffers vs 1 s of real time", "BM_MixOneSecond/400/real_time",
                                       "BM_OneSecondOfRealTime/iterations:1/real_time", bench::Bound::AtMost, 0.05);
// The 400-buffer mix at each level the machine has, named by the level: within 0.05 of real time where the
// loops are AVX2's or wider, within 0.20 with the plain loops.
int AddMixAtEveryLevel() {
  for (const cpu::Level level : cpu::kLevels) {
    if (level > cpu::MachineLevel()) continue;
    const std::string name = "BM_MixAt/" + std::string(cpu::NameOf(level));
    benchmark::RegisterBenchmark(name.c_str(),
                                 [level](benchmark::State& state) {
                                   cpu::SetLevel(level);
                                   MixOneSecond(state);
                                   cpu::SetLevel(cpu::MachineLevel());
                                 })
        ->Arg(400)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    bench::AddRatio("mix 1 s with 400 buffers at " + std::string(cpu::NameOf(level)) + " vs 1 s of real time",
                    name + "/400/real_time", "BM_OneSecondOfRealTime/iterations:1/real_time", bench::Bound::AtMost,
                    level >= cpu::Level::Avx2 ? 0.05 : 0.20);
  }
  return 0;
}
const int kMixAtEveryLevel = AddMixAtEveryLevel();
const int kLoadTarget = bench::AddRatio("AddSound of a 1 s 16-bit stereo file vs SDL_LoadWAV", "BM_AddSoundOneSecond",
                                        "BM_SdlLoadWavOneSecond", bench::Bound::AtMost, 1.0);

const int kOggTarget =
    bench::AddRatio("AddSound of a 10 s Ogg Vorbis file vs libsndfile decoding it", "BM_AddSoundTenSecondOgg",
                    "BM_SndfileDecodeTenSecondOgg", bench::Bound::AtMost, 1.10);

}  // namespace
