// Decoding compressed sound files with libsndfile, which reads the file through the platform's file calls.
#include "sound/decoded_sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

#include "util/file_reading.h"

namespace {

constexpr int kMinRate = 100;
constexpr int kMaxRate = 200000;
constexpr int kSampleBytes = 2;

// The file as libsndfile's virtual I/O sees it: a size and a position of its own, read with positioned reads.
struct SoundSource {
  HANDLE file;
  sf_count_t size;
  sf_count_t at;
};

sf_count_t SourceLength(void* user) { return static_cast<SoundSource*>(user)->size; }

sf_count_t SourceSeek(sf_count_t offset, int whence, void* user) {
  auto* source = static_cast<SoundSource*>(user);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->at : source->size;
  if (offset < -base) return -1;
  source->at = base + offset;
  return source->at;
}

sf_count_t SourceRead(void* into, sf_count_t count, void* user) {
  auto* source = static_cast<SoundSource*>(user);
  if (count <= 0 || source->at >= source->size) return 0;
  const auto wanted = static_cast<std::uint32_t>(std::min<sf_count_t>({count, source->size - source->at, INT32_MAX}));
  const std::uint32_t read = ReadAt(source->file, static_cast<std::uint64_t>(source->at), into, wanted);
  source->at += read;
  return read;
}

sf_count_t SourceTell(void* user) { return static_cast<SoundSource*>(user)->at; }

bool IsReadKind(int format) {
  const int kind = format & SF_FORMAT_TYPEMASK;
  return kind == SF_FORMAT_OGG || kind == SF_FORMAT_FLAC || kind == SF_FORMAT_MPEG;
}

// The PCM format of the decoded samples, or nothing when the buffers cannot play them.
std::optional<WAVEFORMATEX> DecodedFormat(const SF_INFO& info) {
  if (!IsReadKind(info.format) || info.channels < 1 || info.channels > 2 || info.samplerate < kMinRate ||
      info.samplerate > kMaxRate)
    return std::nullopt;
  const auto channels = static_cast<WORD>(info.channels);
  const auto blockAlign = static_cast<WORD>(channels * kSampleBytes);
  return WAVEFORMATEX{.wFormatTag = WAVE_FORMAT_PCM,
                      .nChannels = channels,
                      .nSamplesPerSec = static_cast<DWORD>(info.samplerate),
                      .nAvgBytesPerSec = static_cast<DWORD>(info.samplerate) * blockAlign,
                      .nBlockAlign = blockAlign,
                      .wBitsPerSample = 16,
                      .cbSize = 0};
}

// Decodes the frames the file claims, which must fit a buffer; nothing when they do not, or memory runs out.
std::optional<DecodedSound> DecodeFrames(SNDFILE* sound, const SF_INFO& info) {
  const std::optional<WAVEFORMATEX> format = DecodedFormat(info);
  if (!format || info.frames < 0 || info.frames > static_cast<sf_count_t>(DSBSIZE_MAX / format->nBlockAlign))
    return std::nullopt;
  const auto claimed = static_cast<DWORD>(info.frames) * format->nBlockAlign;
  DecodedSound decoded{
      .format = *format, .samples = std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[claimed]), .size = 0};
  if (!decoded.samples) return std::nullopt;
  // Float streams (Vorbis, MP3) may overshoot full scale; they are clipped rather than wrapped.
  sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const sf_count_t frames = sf_readf_short(sound, reinterpret_cast<short*>(decoded.samples.get()), info.frames);
  decoded.size = static_cast<DWORD>(std::max<sf_count_t>(frames, 0)) * format->nBlockAlign;
  return decoded;
}

}  // namespace

std::optional<DecodedSound> DecodeSoundFile(HANDLE file) {
  const std::optional<std::uint64_t> size = FileSize(file);
  if (!size || *size > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  SoundSource source = {.file = file, .size = static_cast<sf_count_t>(*size), .at = 0};
  SF_VIRTUAL_IO io = {
      .get_filelen = SourceLength, .seek = SourceSeek, .read = SourceRead, .write = nullptr, .tell = SourceTell};
  SF_INFO info = {};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &source);
  if (sound == nullptr) return std::nullopt;
  std::optional<DecodedSound> decoded = DecodeFrames(sound, info);
  sf_close(sound);
  return decoded;
}
