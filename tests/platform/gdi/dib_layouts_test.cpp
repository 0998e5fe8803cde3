// StretchDIBits on the layouts beyond the common ones: 1- and 4-bit pictures, the core and other header sizes,
// any contiguous bit-field masks, and 4- and 8-bit run-length coding with each of its codes and bounds.
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/color_convert.h"
#include "platform/gdi/gdi.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace {

using ddtest::Picture;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kUntouched = 0x00123456;

void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v);
  Put16(b, at + 2, v >> 16);
}

// A header of `size` bytes (12 is the core one) describing width x height at `bits` bits.
Bytes Header(DWORD size, int width, int height, int bits, DWORD compression = BI_RGB, DWORD used = 0,
             DWORD imageBytes = 0) {
  Bytes h(size, 0);
  Put32(h, 0, size);
  if (size == 12) {
    Put16(h, 4, static_cast<std::uint32_t>(width));
    Put16(h, 6, static_cast<std::uint32_t>(height));
    Put16(h, 8, 1);
    Put16(h, 10, static_cast<std::uint32_t>(bits));
    return h;
  }
  Put32(h, 4, static_cast<std::uint32_t>(width));
  Put32(h, 8, static_cast<std::uint32_t>(height));
  Put16(h, 12, 1);
  Put16(h, 14, static_cast<std::uint32_t>(bits));
  Put32(h, 16, compression);
  Put32(h, 20, imageBytes);
  Put32(h, 32, used);
  return h;
}

// The colour of table entry i: the letter 'A' + i of the picture strings.
COLORREF EntryColor(int i) { return RGB(10 + i * 9, 250 - i * 7, 40 + i * 5); }

// A colour table of `count` entries of `entryBytes` bytes (3 after a core header).
Bytes Table(int count, int entryBytes = 4) {
  Bytes t(static_cast<std::size_t>(count * entryBytes), 0);
  for (int i = 0; i < count; ++i) {
    const COLORREF c = EntryColor(i);
    const std::size_t at = static_cast<std::size_t>(i * entryBytes);
    t[at] = GetBValue(c);
    t[at + 1] = GetGValue(c);
    t[at + 2] = GetRValue(c);
  }
  return t;
}

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class DibLayoutsTest : public ddtest::DepthTest {
 protected:
  IDirectDrawSurface7* Surface(int width, int height) {
    IDirectDrawSurface7* surface = Offscreen(width, height);
    ddtest::WriteSurface(surface,
                         Picture(width, height, [this](int, int) { return ddtest::Truncated(kUntouched, Bpp()); }));
    return surface;
  }

  // Copies the DIB 1:1 onto a fresh surface of its size and returns StretchDIBits' result.
  int CopyAll(IDirectDrawSurface7* surface, const Bytes& info, const Bytes& bits, int width, int height) {
    HDC dc = nullptr;
    if (surface->GetDC(&dc) != DD_OK) return -1;
    const int rows = StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, bits.data(),
                                   reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    surface->ReleaseDC(dc);
    return rows;
  }

  // Letters are table entries ('A' is entry 0), '.' the untouched background; rows separated by '/'.
  Picture Letters(const std::string& letters) {
    std::vector<std::string> rows(1);
    for (char c : letters) {
      if (c == '/')
        rows.emplace_back();
      else
        rows.back().push_back(c);
    }
    return Picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), [&, rows](int x, int y) {
      const char c = rows[y][x];
      return c == '.' ? ddtest::Truncated(kUntouched, Bpp()) : gdi::PixelFromColor(EntryColor(c - 'A'), Bpp(), nullptr);
    });
  }
};

TEST_P(DibLayoutsTest, IndexedPicturesOfEveryDepthAndHeaderReadThroughTheirTable) {
  // Ten pixels by two rows, bottom row stored first, each row padded to 4 bytes.
  const struct {
    const char* name;
    Bytes info;
    Bytes bits;
    const char* shown;
  } cases[] = {
      {"1-bit, first pixel in the high bit",
       Join(Header(40, 10, 2, 1), Table(2)),
       {0x55, 0x40, 0, 0, 0xF0, 0x80, 0, 0},
       "BBBBAAAABA/ABABABABAB"},
      {"1-bit, core header",
       Join(Header(12, 10, 2, 1), Table(2, 3)),
       {0x55, 0x40, 0, 0, 0xF0, 0x80, 0, 0},
       "BBBBAAAABA/ABABABABAB"},
      {"4-bit, high nibble first, a table of 6",
       Join(Header(40, 10, 2, 4, BI_RGB, 6), Table(6)),
       {0x01, 0x23, 0x45, 0x01, 0x20, 0, 0, 0, 0x54, 0x32, 0x10, 0x54, 0x30, 0, 0, 0},
       "FEDCBAFEDA/ABCDEFABCA"},
      {"4-bit, core header",
       Join(Header(12, 10, 2, 4), Table(16, 3)),
       {0x01, 0x23, 0x45, 0x01, 0x20, 0, 0, 0, 0x54, 0x32, 0x10, 0x54, 0x30, 0, 0, 0},
       "FEDCBAFEDA/ABCDEFABCA"},
      {"8-bit, core header",
       Join(Header(12, 10, 2, 8), Table(256, 3)),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0},
       "JIHGFEDCBA/ABCDEFGHIJ"},
      {"8-bit, 64-byte header",
       Join(Header(64, 10, 2, 8, BI_RGB, 10), Table(10)),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0},
       "JIHGFEDCBA/ABCDEFGHIJ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* surface = Surface(10, 2);
    EXPECT_EQ(CopyAll(surface, c.info, c.bits, 10, 2), 2);
    EXPECT_TRUE(ddtest::Shows(surface, Letters(c.shown)));
    surface->Release();
  }
}

TEST_P(DibLayoutsTest, AnyContiguousMasksWidenEachChannelByRepeatingItsHighBits) {
  const struct {
    const char* name;
    DWORD headerSize;
    int bits;
    DWORD masks[3];
    std::uint32_t pixel;
    COLORREF color;
  } cases[] = {
      {"4-4-4", 40, 16, {0x0F00, 0x00F0, 0x000F}, 0x0F81, RGB(0xFF, 0x88, 0x11)},
      {"5-6-5 with red and blue exchanged", 40, 16, {0x001F, 0x07E0, 0xF800}, 0x801F, RGB(0xFF, 0x00, 0x84)},
      {"1-1-1 in a 52-byte header", 52, 16, {0x0004, 0x0002, 0x0001}, 0x0005, RGB(0xFF, 0x00, 0xFF)},
      {"3-3-2 in a 56-byte header", 56, 16, {0x00E0, 0x001C, 0x0003}, 0x00A2, RGB(0xB6, 0x00, 0xAA)},
      {"red in the top byte", 108, 32, {0xFF000000, 0x00FF0000, 0x0000FF00}, 0x12345678, RGB(0x12, 0x34, 0x56)},
      {"10-10-10 keeps the top 8 bits",
       124,
       32,
       {0x3FF00000, 0x000FFC00, 0x000003FF},
       0x3FF3F3FC,
       RGB(0xFF, 0x3F, 0xFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes info = Header(c.headerSize, 1, 1, c.bits, BI_BITFIELDS);
    if (c.headerSize == 40) info.resize(52);
    for (int i = 0; i < 3; ++i) Put32(info, 40 + 4 * static_cast<std::size_t>(i), c.masks[i]);
    Bytes bits(4, 0);
    Put32(bits, 0, c.pixel);
    IDirectDrawSurface7* surface = Surface(1, 1);
    EXPECT_EQ(CopyAll(surface, info, bits, 1, 1), 1);
    EXPECT_EQ(ddtest::ReadSurface(surface).At(0, 0), gdi::PixelFromColor(c.color, Bpp(), nullptr));
    surface->Release();
  }
}

struct CodedCase {
  const char* name;
  Bytes stream;
  const char* shown;  // top row first
};

TEST_P(DibLayoutsTest, RunLengthCodedPicturesDecodeEveryCodeWithinTheRowAndThePicture) {
  // 6 x 3 pictures; the stream starts at the bottom row.
  const CodedCase rle8[] = {
      {"encoded runs and end-of-line", {3, 1, 3, 2, 0, 0, 6, 3, 0, 0, 2, 4, 4, 5, 0, 1}, "EEFFFF/DDDDDD/BBBCCC"},
      {"absolute runs, an odd one padded", {0, 3, 0, 1, 2, 0xEE, 0, 3, 3, 4, 5, 0, 0, 1}, "....../....../ABCDEF"},
      {"a delta skips pixels and rows", {1, 1, 0, 2, 2, 1, 2, 2, 0, 2, 0, 1, 1, 3, 0, 1}, ".....D/...CC./B....."},
      {"a run past the row's end is cut there", {9, 1, 0, 0, 1, 2, 0, 1}, "....../C...../BBBBBB"},
      {"an absolute run past the row's end is cut",
       {0, 8, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 1, 2, 0, 1},
       "....../C...../ABCDEF"},
      {"a delta past the top ends the picture", {1, 1, 0, 2, 0, 9, 5, 5}, "....../....../B....."},
      {"end-of-bitmap stops the stream", {2, 1, 0, 1, 2, 2}, "....../....../BB...."},
      {"a stream cut short stops where it ends", {2, 1, 0, 0, 4, 2, 0}, "....../CCCC../BB...."},
      {"a stream cut inside an absolute run", {0, 5, 0, 1}, "....../....../AB...."},
  };
  const CodedCase rle4[] = {
      {"runs alternate the two nibbles", {5, 0x12, 0, 0, 6, 0x34, 0, 1}, "....../DEDEDE/BCBCB."},
      {"absolute runs of odd length are padded to a word",
       {0, 3, 0x12, 0x30, 0, 3, 0x45, 0x60, 0, 1},
       "....../....../BCDEFG"},
      {"a delta and a run past the row's end", {0, 2, 4, 1, 3, 0x56, 0, 0, 7, 0x11, 0, 1}, "BBBBBB/....FG/......"},
  };
  for (const bool fourBit : {false, true})
    for (const CodedCase& c : fourBit ? std::vector<CodedCase>(std::begin(rle4), std::end(rle4))
                                      : std::vector<CodedCase>(std::begin(rle8), std::end(rle8))) {
      SCOPED_TRACE(std::string(fourBit ? "4-bit: " : "8-bit: ") + c.name);
      const Bytes info =
          Join(Header(40, 6, 3, fourBit ? 4 : 8, fourBit ? BI_RLE4 : BI_RLE8, 8, static_cast<DWORD>(c.stream.size())),
               Table(8));
      IDirectDrawSurface7* surface = Surface(6, 3);
      EXPECT_GT(CopyAll(surface, info, c.stream, 6, 3), 0);
      EXPECT_TRUE(ddtest::Shows(surface, Letters(c.shown)));
      surface->Release();
    }
}

TEST_P(DibLayoutsTest, RunLengthCodedPicturesScaleAndAreRefusedTopDown) {
  const Bytes stream = {2, 0, 0, 0, 1, 1, 1, 2, 0, 1};
  Bytes info = Join(Header(40, 2, 2, 8, BI_RLE8, 3, static_cast<DWORD>(stream.size())), Table(3));
  IDirectDrawSurface7* surface = Surface(4, 4);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 2, 2, stream.data(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  Put32(info, 8, static_cast<std::uint32_t>(-2));
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, stream.data(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                          DIB_RGB_COLORS, SRCCOPY),
            0);
  surface->ReleaseDC(dc);
  EXPECT_TRUE(ddtest::Shows(surface, Letters("BBCC/BBCC/AAAA/AAAA")));
  surface->Release();
}

INSTANTIATE_TEST_SUITE_P(Depths, DibLayoutsTest, ::testing::Values(16, 32), ddtest::DepthName);

}  // namespace
