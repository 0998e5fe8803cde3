// StretchDIBits' conversion of 24-bit rows to 16 bits, eight pixels at a time with SSE2.
#include "platform/gdi/stretch_rows.h"

#include <cstring>

#if VANTEL_X86_KERNELS
#include <emmintrin.h>
#endif

namespace gdi {
namespace {

std::int64_t ConvertNone(const std::uint8_t* /*from*/, std::uint8_t* /*to*/, std::int64_t /*count*/) { return 0; }

#if VANTEL_X86_KERNELS
std::uint32_t Load32(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Four 24-bit pixels, one to a 32-bit lane, the lane's top byte the next pixel's; the last is loaded from a byte
// earlier, so that nothing past the twelve bytes is read.
__m128i FourBgr(const std::uint8_t* from) {
  return _mm_set_epi32(static_cast<int>(Load32(from + 8) >> 8), static_cast<int>(Load32(from + 6)),
                       static_cast<int>(Load32(from + 3)), static_cast<int>(Load32(from)));
}

// Each lane's 5-6-5 pixel (the top bits of its blue, green and red bytes, moved into place), less 0x8000 so that
// the signed narrowing to 16 bits keeps every value.
__m128i Biased565(__m128i pixels) {
  const __m128i red = _mm_and_si128(_mm_srli_epi32(pixels, 8), _mm_set1_epi32(0xF800));
  const __m128i green = _mm_and_si128(_mm_srli_epi32(pixels, 5), _mm_set1_epi32(0x07E0));
  const __m128i blue = _mm_and_si128(_mm_srli_epi32(pixels, 3), _mm_set1_epi32(0x001F));
  return _mm_sub_epi32(_mm_or_si128(_mm_or_si128(red, green), blue), _mm_set1_epi32(0x8000));
}

std::int64_t Bgr24To565Sse2(const std::uint8_t* from, std::uint8_t* to, std::int64_t count) {
  std::int64_t x = 0;
  for (; x + 8 <= count; x += 8, from += 24, to += 16) {
    const __m128i eight = _mm_packs_epi32(Biased565(FourBgr(from)), Biased565(FourBgr(from + 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_xor_si128(eight, _mm_set1_epi16(INT16_MIN)));
  }
  return x;
}
#endif

std::int64_t (*gBgr24To565)(const std::uint8_t*, std::uint8_t*, std::int64_t) = ConvertNone;

}  // namespace

void UseStretchRows(cpu::Level level) {
  gBgr24To565 = ConvertNone;
#if VANTEL_X86_KERNELS
  if (level >= cpu::Level::Sse2) gBgr24To565 = Bgr24To565Sse2;
#else
  static_cast<void>(level);
#endif
}

std::int64_t Bgr24To565(const std::uint8_t* from, std::uint8_t* to, std::int64_t count) {
  return gBgr24To565(from, to, count);
}

}  // namespace gdi
