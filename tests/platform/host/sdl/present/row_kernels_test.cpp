// Each row kernel with vector loops, at each vector level the machine runs, against the plain loop: rows of
// every length around the loops' widths, so that every tail is taken, in both byte layouts.
#include "platform/host/sdl/present/row_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/pixel_format.h"
#include "tests/support/vector_levels.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr int kLengths[] = {0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 100, 257, 65536 + 13};

constexpr host::ByteLayout kLayouts[] = {{.redInByte0 = false, .alwaysSet = 0},
                                         {.redInByte0 = true, .alwaysSet = 0xFF000000u}};

// Every R5G6B5 value along a long row, varied ones along short rows.
std::vector<std::uint16_t> Row565(int count) {
  std::mt19937 random(static_cast<unsigned>(count));
  std::vector<std::uint16_t> row(static_cast<std::size_t>(count));
  for (int x = 0; x < count; ++x) row[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(random() + x * 40503);
  return row;
}

// A 32-bit row with the 8 pixels past its end that the wide scaling may read.
Pixels Row32(int count) {
  std::mt19937 random(static_cast<unsigned>(count) + 1);
  Pixels row(static_cast<std::size_t>(count) + 8);
  for (std::uint32_t& p : row) p = static_cast<std::uint32_t>(random());
  return row;
}

// Output x shows the frame pixel under its centre, `in` pixels spread over `out`: scaled up by `out / in`.
std::vector<int> Columns(int in, int out) {
  std::vector<int> columns(static_cast<std::size_t>(out));
  for (int x = 0; x < out; ++x)
    columns[static_cast<std::size_t>(x)] = static_cast<int>((2 * std::int64_t{x} + 1) * in / (2 * std::int64_t{out}));
  return columns;
}

// A frame pixel as the layout puts it, worked out channel by channel.
std::uint32_t InLayout(std::uint16_t p, const host::ByteLayout& layout) {
  const std::uint32_t first = layout.redInByte0 ? pixel::Red565(p) : pixel::Blue565(p);
  const std::uint32_t third = layout.redInByte0 ? pixel::Blue565(p) : pixel::Red565(p);
  return first | (pixel::Green565(p) << 8) | (third << 16) | layout.alwaysSet;
}

struct KernelCase {
  const char* name;
  // The kernel's output row of `count` pixels at the level set, and what each pixel must be.
  std::function<Pixels(int count, const host::ByteLayout& layout)> run;
  std::function<Pixels(int count, const host::ByteLayout& layout)> expected;
};

const KernelCase kKernels[] = {
    {.name = "Convert565Wide",
     .run =
         [](int count, const host::ByteLayout& layout) {
           const std::vector<std::uint16_t> in = Row565(count);
           Pixels out(static_cast<std::size_t>(count));
           host::Convert565Wide(in.data(), out.data(), count, layout);
           return out;
         },
     .expected =
         [](int count, const host::ByteLayout& layout) {
           Pixels out;
           for (const std::uint16_t p : Row565(count)) out.push_back(InLayout(p, layout));
           return out;
         }},
    // Up 1.5 times; the frame row is exactly as long as it is, so a read past its end is caught.
    {.name = "Convert565Scaled512",
     .run =
         [](int count, const host::ByteLayout& layout) {
           const int inCount = count * 2 / 3 + 1;
           const std::vector<std::uint16_t> in = Row565(inCount);
           const std::vector<int> columns = Columns(inCount, count);
           std::vector<std::uint16_t> picks(static_cast<std::size_t>(count + host::kSpreadRun));
           Pixels out(static_cast<std::size_t>(count));
           if (!host::Spread565Picks(columns.data(), count, picks.data())) return Pixels{};
           host::Convert565Scaled512(in.data(), inCount, out.data(), columns.data(), picks.data(), count, layout);
           return out;
         },
     .expected =
         [](int count, const host::ByteLayout& layout) {
           const int inCount = count * 2 / 3 + 1;
           const std::vector<std::uint16_t> in = Row565(inCount);
           Pixels out;
           for (const int column : Columns(inCount, count))
             out.push_back(InLayout(in[static_cast<std::size_t>(column)], layout));
           return out;
         }},
    {.name = "ScaleRowWide",
     .run =
         [](int count, const host::ByteLayout&) {
           const int inCount = count / 3 + 1;
           const Pixels in = Row32(inCount);
           const std::vector<int> columns = Columns(inCount, count);
           std::vector<int> offsets(columns.size());
           for (std::size_t x = 0; x < columns.size(); ++x) offsets[x] = columns[x] - columns[x - x % 8];
           Pixels out(static_cast<std::size_t>(count));
           host::ScaleRowWide(in.data(), out.data(), columns.data(), offsets.data(), count);
           return out;
         },
     .expected =
         [](int count, const host::ByteLayout&) {
           const int inCount = count / 3 + 1;
           const Pixels in = Row32(inCount);
           Pixels out;
           for (const int column : Columns(inCount, count)) out.push_back(in[static_cast<std::size_t>(column)]);
           return out;
         }},
    // Three pixels into a 32-byte line, so that the plain stores before the first whole line are taken too.
    {.name = "ScaleRowWideStreaming",
     .run =
         [](int count, const host::ByteLayout&) {
           const Pixels in = Row32(count);
           const std::vector<int> columns = Columns(count, count);
           alignas(32) static std::uint32_t out[65536 + 64];
           host::ScaleRowWideStreaming(in.data(), out + 3, columns.data(), count);
           host::FinishStreaming();
           return Pixels(out + 3, out + 3 + count);
         },
     .expected =
         [](int count, const host::ByteLayout&) {
           const Pixels in = Row32(count);
           return Pixels(in.begin(), in.begin() + count);
         }},
};

TEST(RowKernels, EveryLevelGivesThePlainLoopsPixels) {
  for (const KernelCase& kernel : kKernels)
    for (const host::ByteLayout& layout : kLayouts)
      for (const int count : kLengths) {
        SCOPED_TRACE(testing::Message() << kernel.name << " over " << count << " pixels, red in byte "
                                        << (layout.redInByte0 ? 0 : 2));
        Pixels plain;
        {
          const testsupport::ScopedLevel level(cpu::Level::Off);
          plain = kernel.run(count, layout);
        }
        ASSERT_EQ(plain, kernel.expected(count, layout));
        for (const cpu::Level level : testsupport::MachineLevels()) {
          const testsupport::ScopedLevel scoped(level);
          EXPECT_EQ(kernel.run(count, layout), plain) << "at " << cpu::NameOf(level);
        }
      }
}

// The presenter picks its paths by what the level runs.
TEST(RowKernels, TheWideEntriesAreOnOnlyAtTheirLevels) {
  for (const cpu::Level level : testsupport::MachineLevels()) {
    SCOPED_TRACE(cpu::NameOf(level));
    const testsupport::ScopedLevel scoped(level);
    EXPECT_EQ(host::HaveWideKernels(), level >= cpu::Level::Avx2);
    EXPECT_EQ(host::HaveWide512Kernels(), level >= cpu::Level::Avx512);
  }
}

}  // namespace
