// Fuzz target: Wave::Open and Wave::Read over arbitrary file contents. Whatever the chunks claim, the reader
// must read nothing outside the file's data chunk, hand out exactly that chunk's bytes, give the format of
// its `fmt ` chunk, and open only formats the sound buffers can play.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/input_file.h"
#include "sound/wave.h"

namespace {

using fuzzing::Check;
using fuzzing::InputPath;

std::uint32_t Le32(const std::uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The body of the first chunk named `tag`, cut at the end of the input; found by a walk of the checker's own.
struct Body {
  std::size_t at = 0;
  std::size_t size = 0;
};
Body FirstChunk(const std::uint8_t* data, std::size_t size, const char* tag) {
  std::uint64_t at = 12;
  while (at + 8 <= size) {
    const std::uint32_t claimed = Le32(data + at + 4);
    if (std::memcmp(data + at, tag, 4) == 0)
      return {.at = at + 8, .size = static_cast<std::size_t>(std::min<std::uint64_t>(claimed, size - at - 8))};
    at += 8 + std::uint64_t{claimed} + (claimed & 1);
  }
  std::abort();  // an opened file has both chunks
}

// Reads the whole sound in pieces whose sizes come from the input, and compares it with the data chunk's bytes.
void ReadInPieces(Wave& wave, const std::uint8_t* data, std::size_t size, const Body& samples) {
  const DWORD total = wave.GetDataSize();
  Check(total <= samples.size);
  std::vector<std::uint8_t> out(total + 64);
  DWORD done = 0;
  for (std::size_t i = 0; done < total; ++i) {
    const DWORD piece = 1 + data[i % size] % 61u;
    const DWORD got = wave.Read(out.data() + done, std::min<DWORD>(piece, total - done + 3));
    Check(got > 0);
    done += got;
  }
  Check(std::memcmp(out.data(), data + samples.at, total) == 0);
  Check(wave.Read(out.data(), 8) == 0);
}

void CheckFormat(const WAVEFORMATEX* format, const std::uint8_t* record) {
  Check(format != nullptr && std::memcmp(format, record, 16) == 0 && format->cbSize == 0);
  Check(format->wFormatTag == WAVE_FORMAT_PCM && (format->nChannels == 1 || format->nChannels == 2));
  Check(format->wBitsPerSample == 8 || format->wBitsPerSample == 16);
  Check(format->nSamplesPerSec >= 100 && format->nSamplesPerSec <= 200000);
  Check(format->nBlockAlign == format->nChannels * format->wBitsPerSample / 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Wave wave;
  if (!wave.Open(InputPath(data, size))) {
    Check(wave.GetFormat() == nullptr && wave.GetDataSize() == 0);
    return 0;
  }
  Check(size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0);
  const Body format = FirstChunk(data, size, "fmt ");
  Check(format.size >= 16);
  CheckFormat(wave.GetFormat(), data + format.at);
  const Body samples = FirstChunk(data, size, "data");
  ReadInPieces(wave, data, size, samples);
  wave.Rewind();
  ReadInPieces(wave, data, size, samples);
  return 0;
}
