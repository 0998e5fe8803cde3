// Fuzz target: arbitrary bytes that are no RIFF file opened as a sound, which goes to libsndfile. An opened
// sound must be 16-bit PCM of 1 or 2 channels at a rate the buffers play, whole frames no larger than the largest
// buffer, and read out whole.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/input_file.h"
#include "sound/wave.h"

using fuzzing::Check;
using fuzzing::InputPath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0) return 0;
  Wave wave;
  if (!wave.Open(InputPath(data, size))) {
    Check(wave.GetFormat() == nullptr && wave.GetDataSize() == 0);
    return 0;
  }
  const WAVEFORMATEX* format = wave.GetFormat();
  Check(format != nullptr && format->wFormatTag == WAVE_FORMAT_PCM && format->wBitsPerSample == 16);
  Check(format->nChannels == 1 || format->nChannels == 2);
  Check(format->nBlockAlign == 2 * format->nChannels && format->cbSize == 0);
  Check(format->nSamplesPerSec >= 100 && format->nSamplesPerSec <= 200000);
  const DWORD bytes = wave.GetDataSize();
  Check(bytes <= DSBSIZE_MAX && bytes % format->nBlockAlign == 0);
  std::vector<BYTE> out(bytes + 2);
  Check(wave.Read(out.data(), bytes + 2) == bytes);
  Check(out[bytes] == 0 && out[bytes + 1] == 0);
  Check(wave.Read(out.data(), 2) == 0);
  return 0;
}
