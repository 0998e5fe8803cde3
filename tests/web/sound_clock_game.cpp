// A game for the browser test of sound: plays a tenth of a second of sound as it starts, before any click could
// let the page's audio run, presents frames until the sound has ended, and writes sound.txt with how long it
// played in milliseconds, or "never" when it still played after two seconds.
#include <vantel.h>

#include <cstdio>

namespace {

constexpr DWORD kRate = 48000;
constexpr DWORD kBytes = 2 * kRate / 10;
constexpr DWORD kGiveUpMs = 2000;

IDirectSoundBuffer* gSound = nullptr;
DWORD gStartMs = 0;

IDirectSoundBuffer* MakeTenthOfASecond() {
  const WAVEFORMATEX format = {.wFormatTag = WAVE_FORMAT_PCM,
                               .nChannels = 1,
                               .nSamplesPerSec = kRate,
                               .nAvgBytesPerSec = 2 * kRate,
                               .nBlockAlign = 2,
                               .wBitsPerSample = 16,
                               .cbSize = 0};
  const DSBUFFERDESC desc = {.dwSize = DSBUFFERDESC_SIZE,
                             .dwFlags = DSBCAPS_STATIC,
                             .dwBufferBytes = kBytes,
                             .dwReserved = 0,
                             .lpwfxFormat = &format,
                             .guid3DAlgorithm = {}};
  IDirectSoundBuffer* buffer = nullptr;
  pDirectSound->CreateSoundBuffer(&desc, &buffer, nullptr);
  return buffer;
}

bool Playing() {
  DWORD status = 0;
  gSound->GetStatus(&status);
  return (status & DSBSTATUS_PLAYING) != 0;
}

void WriteResult(DWORD playedMs, bool ended) {
  std::FILE* out = std::fopen("sound.txt", "w");
  if (out == nullptr) return;
  if (ended)
    std::fprintf(out, "%lu\n", static_cast<unsigned long>(playedMs));
  else
    std::fputs("never\n", out);
  std::fclose(out);
}

}  // namespace

void InitColors() {
  MatchDemoColors();
  gSound = MakeTenthOfASecond();
  gStartMs = timeGetTime();
  if (gSound != nullptr) gSound->Play(0, 0, 0);
}

void DrawFrame() {
  PresentFrame();
  if (QuitRequested) return;
  const DWORD playedMs = timeGetTime() - gStartMs;
  if (gSound == nullptr || !Playing() || playedMs > kGiveUpMs) {
    WriteResult(playedMs, gSound != nullptr && !Playing());
    QuitRequested = true;
  }
}
