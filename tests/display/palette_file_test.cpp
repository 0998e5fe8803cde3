// The 8-bit palette file: colours from offset 54, short files, replacing the palette, and the shipped file.
#include <gtest/gtest.h>

#include <string>

#include "app/colors.h"
#include "display/bitmap_files.h"
#include "display/surfaces.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A palette file's bytes: 54 header bytes of junk, which nobody reads, then entry i as blue, green, red, 0xEE,
// none of them 0, cut to `length` bytes.
testfiles::Bytes PaletteFile(std::size_t length) {
  testfiles::Bytes bytes(54, 0xEE);
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(i % 255 + 1));
    bytes.push_back(static_cast<std::uint8_t>((i + 85) % 255 + 1));
    bytes.push_back(static_cast<std::uint8_t>((i + 170) % 255 + 1));
    bytes.push_back(0xEE);
  }
  bytes.resize(length);
  return bytes;
}

class PaletteFileTest : public ::testing::Test {
 protected:
  void SetUp() override { testdisplay::Start(16); }
  void TearDown() override { testdisplay::Stop(); }
  testfiles::TempDir dir_;
};

TEST_F(PaletteFileTest, ColorsThatDoNotArriveWholeAreBlack) {
  const std::size_t lengths[] = {0, 54, 55, 57, 58, 100, 1077, 1078, 5000};
  const std::string file = dir_.File("palette.bmp");
  for (std::size_t length : lengths) {
    SCOPED_TRACE(testing::Message() << length << " bytes");
    const testfiles::Bytes bytes = PaletteFile(length);
    testfiles::WriteBytes(file, bytes);
    IDirectDrawPalette* palette = CreateDirectDrawPalette(pDirectDraw, file.c_str());
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256];
    ASSERT_EQ(palette->GetEntries(0, 0, 256, entries), DD_OK);
    for (int i = 0; i < 256; ++i) {
      const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
      const bool whole = at + 4 <= bytes.size();
      const PALETTEENTRY expected = {.peRed = whole ? bytes[at + 2] : std::uint8_t{0},
                                     .peGreen = whole ? bytes[at + 1] : std::uint8_t{0},
                                     .peBlue = whole ? bytes[at] : std::uint8_t{0},
                                     .peFlags = 0};
      for (const PALETTEENTRY* got : {&PaletteEntries[i], &entries[i]}) {
        ASSERT_EQ(got->peRed, expected.peRed) << "entry " << i;
        ASSERT_EQ(got->peGreen, expected.peGreen) << "entry " << i;
        ASSERT_EQ(got->peBlue, expected.peBlue) << "entry " << i;
        ASSERT_EQ(got->peFlags, 0) << "entry " << i;
      }
    }
    palette->Release();
  }
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

TEST_F(PaletteFileTest, ANewPaletteReplacesTheOneHeld) {
  const std::string file = dir_.File("palette.bmp");
  testfiles::WriteBytes(file, PaletteFile(1078));
  pPalette = CreateDirectDrawPalette(pDirectDraw, file.c_str());
  ASSERT_NE(pPalette, nullptr);
  IDirectDrawPalette* first = pPalette;
  first->AddRef();
  // The palette held is let go before the file is even opened, so a missing file leaves none.
  EXPECT_EQ(CreateDirectDrawPalette(pDirectDraw, dir_.File("missing.bmp").c_str()), nullptr);
  EXPECT_EQ(pPalette, nullptr);
  EXPECT_EQ(first->Release(), 0u);
}

TEST_F(PaletteFileTest, APaletteThatCannotBeCreatedGivesNull) {
  const std::string file = dir_.File("palette.bmp");
  testfiles::WriteBytes(file, PaletteFile(1078));
  testhooks::FailCall(testhooks::Fault::CreatePalette, DDERR_OUTOFMEMORY);
  EXPECT_EQ(CreateDirectDrawPalette(pDirectDraw, file.c_str()), nullptr);
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

TEST(ShippedPaletteTest, EightBitsRunWithTheDemonstrationColorsAndTheKey) {
  testdisplay::Start(8);
  ASSERT_NE(pPalette, nullptr);
  EXPECT_EQ(PaletteEntries[254].peRed, 255);
  EXPECT_EQ(PaletteEntries[254].peGreen, 0);
  EXPECT_EQ(PaletteEntries[254].peBlue, 255);
  MatchDemoColors();
  const struct {
    PixelColor* color;
    int red, green, blue;
  } demo[] = {{&ColorNearBlack, 15, 15, 15}, {&ColorWhite, 255, 255, 255},     {&ColorBlue, 0, 0, 255},
              {&ColorRed, 200, 0, 0},        {&ColorGreen, 0, 255, 0},         {&ColorOrange, 251, 103, 4},
              {&ColorYellow, 255, 255, 40},  {&ColorPurple, 180, 0, 180},      {&ColorKhaki, 156, 168, 100},
              {&ColorGrey, 120, 120, 120},   {&ColorLightGrey, 192, 192, 192}, {&ColorSlate, 152, 168, 168},
              {&ColorDarkRed, 128, 0, 0}};
  for (const auto& c : demo) {
    const PALETTEENTRY& e = PaletteEntries[*c.color];
    EXPECT_EQ(e.peRed, c.red) << "index " << *c.color;
    EXPECT_EQ(e.peGreen, c.green) << "index " << *c.color;
    EXPECT_EQ(e.peBlue, c.blue) << "index " << *c.color;
  }
  EXPECT_EQ(MatchColor(255, 0, 255), 254u) << "magenta matches the colour key and no other entry";
  testdisplay::Stop();
}

}  // namespace
