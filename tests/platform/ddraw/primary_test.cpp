// The primary surface is the screen: every write onto it reaches the host with its pixels and palette, once
// per message-pump turn.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/testing/hooks.h"
#include "platform/win32/window.h"
#include "tests/platform/ddraw/ddraw_fixture.h"

namespace ddtest {
namespace {

constexpr DWORD kFill = DDBLT_COLORFILL | DDBLT_WAIT;

// The picture a shot carries, read with the shot's own pitch and depth.
Picture PictureOf(const RecordingScreen::Shot& shot) {
  const int size = shot.bitsPerPixel / 8;
  return Picture(shot.width, shot.height, [&](int x, int y) {
    std::uint32_t value = 0;
    for (int b = 0; b < size; ++b)
      value |= static_cast<std::uint32_t>(shot.rows[static_cast<std::size_t>(y * shot.pitch + x * size + b)])
               << (8 * b);
    return value;
  });
}

// One turn of the caller's loop, which shows what was written onto the screen.
void Turn() {
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

using PrimaryTest = DepthTest;

TEST_P(PrimaryTest, EveryWriteOntoThePrimaryIsPresentedWithItsPixels) {
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* canvas = Offscreen(64, 48);
  WriteSurface(canvas, Picture(64, 48, [&](int x, int y) { return PatternPixel(x, y, 1, Bpp()); }));
  struct Case {
    const char* name;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"colour fill",
       [&] {
         DDBLTFX fx = FillFx(0x11223344);
         RECT rect = {5, 6, 20, 30};
         EXPECT_EQ(primary->Blt(&rect, nullptr, nullptr, kFill, &fx), DD_OK);
       }},
      {"BltFast of the canvas", [&] { EXPECT_EQ(primary->BltFast(0, 0, canvas, nullptr, DDBLTFAST_WAIT), DD_OK); }},
      {"scaled copy",
       [&] {
         RECT source = {0, 0, 8, 8};
         EXPECT_EQ(primary->Blt(nullptr, canvas, &source, DDBLT_WAIT, nullptr), DD_OK);
       }},
      {"lock and unlock",
       [&] {
         DDSURFACEDESC2 desc = EmptyDesc();
         ASSERT_EQ(primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
         static_cast<std::uint8_t*>(desc.lpSurface)[desc.lPitch * 2 + 3] = 0x5A;
         EXPECT_EQ(primary->Unlock(nullptr), DD_OK);
       }},
      {"device context",
       [&] {
         HDC dc = nullptr;
         ASSERT_EQ(primary->GetDC(&dc), DD_OK);
         SetBkColor(dc, RGB(0, 255, 0));
         TextOutA(dc, 10, 10, "ab", 2);
         EXPECT_EQ(primary->ReleaseDC(dc), DD_OK);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->shots.clear();
    c.write();
    EXPECT_TRUE(screen->shots.empty()) << "a write only marks the screen";
    Turn();
    ASSERT_EQ(screen->shots.size(), 1u);
    // A copy: reading the primary back through a lock presents it once more.
    const RecordingScreen::Shot shot = screen->shots[0];
    EXPECT_EQ(shot.width, 64);
    EXPECT_EQ(shot.height, 48);
    EXPECT_EQ(shot.pitch, 64 * Bpp() / 8);
    EXPECT_EQ(shot.bitsPerPixel, Bpp());
    EXPECT_EQ(shot.palette.size(), Bpp() == 8 ? 256u : 0u);
    EXPECT_TRUE(SamePicture(PictureOf(shot), ReadSurface(primary)));
  }
}

TEST_P(PrimaryTest, WritesElsewhereAndRefusedWritesPresentNothing) {
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* back = BackBufferOf(primary);
  IDirectDrawSurface7* canvas = Offscreen(64, 48);
  DDBLTFX fx = FillFx(1);
  EXPECT_EQ(canvas->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  EXPECT_EQ(back->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  RECT outside = {60, 0, 65, 1};
  EXPECT_EQ(primary->Blt(&outside, nullptr, nullptr, kFill, &fx), DDERR_INVALIDRECT);
  testhooks::MarkSurfaceLost(primary);
  EXPECT_EQ(primary->BltFast(0, 0, canvas, nullptr, DDBLTFAST_WAIT), DDERR_SURFACELOST);
  Turn();
  EXPECT_TRUE(screen->shots.empty());
}

TEST_P(PrimaryTest, ATurnShowsTheScreenOnceWhateverItsWritesAndOnlyWhileThePrimaryLives) {
  IDirectDrawSurface7* primary = Primary();
  DDBLTFX first = FillFx(1);
  DDBLTFX last = FillFx(2);
  EXPECT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &first), DD_OK);
  EXPECT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &last), DD_OK);
  Turn();
  ASSERT_EQ(screen->shots.size(), 1u);
  EXPECT_EQ(screen->shots[0].rows[0], 2) << "the turn shows the last write";
  Turn();
  EXPECT_EQ(screen->shots.size(), 1u) << "a turn without writes shows nothing";

  // A primary written and then let go before the turn is never shown: its memory is gone.
  EXPECT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &first), DD_OK);
  EXPECT_EQ(primary->Release(), 0u);
  Turn();
  EXPECT_EQ(screen->shots.size(), 1u);
}

// The rows flagged in a shot, as "first-last" runs.
std::string ChangedRuns(const RecordingScreen::Shot& shot) {
  std::string runs;
  for (int y = 0; y < static_cast<int>(shot.rowsChanged.size()); ++y) {
    if (shot.rowsChanged[static_cast<std::size_t>(y)] == 0) continue;
    int end = y;
    while (end + 1 < static_cast<int>(shot.rowsChanged.size()) &&
           shot.rowsChanged[static_cast<std::size_t>(end + 1)] != 0)
      ++end;
    if (!runs.empty()) runs += ' ';
    runs += std::to_string(y);
    runs += '-';
    runs += std::to_string(end);
    y = end;
  }
  return runs;
}

// The host is told which rows each showing may have changed: those written since the last one, where a
// copy of a whole frame counts only the rows that differ.
TEST_P(PrimaryTest, EachShowingFlagsTheRowsWrittenSinceTheLast) {
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* canvas = Offscreen(64, 48);
  DDBLTFX fx = FillFx(0);
  ASSERT_EQ(canvas->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  struct Case {
    const char* name;
    std::function<void()> write;
    const char* flagged;
  };
  const Case cases[] = {
      {"the same frame copied again", [&] { EXPECT_EQ(primary->BltFast(0, 0, canvas, nullptr, 0), DD_OK); }, ""},
      {"a frame differing in two rows",
       [&] {
         DDBLTFX one = FillFx(1);
         RECT rows = {30, 7, 31, 9};
         ASSERT_EQ(canvas->Blt(&rows, nullptr, nullptr, kFill, &one), DD_OK);
         EXPECT_EQ(primary->BltFast(0, 0, canvas, nullptr, 0), DD_OK);
       },
       "7-8"},
      {"a frame copied to another place",
       [&] {
         RECT source = {0, 0, 64, 10};
         EXPECT_EQ(primary->BltFast(0, 20, canvas, &source, 0), DD_OK);
       },
       "27-28"},
      {"a copy within the primary",
       [&] {
         RECT source = {0, 0, 64, 4};
         EXPECT_EQ(primary->BltFast(0, 40, primary, &source, 0), DD_OK);
       },
       "40-43"},
      {"a fill and a pixel",
       [&] {
         RECT area = {2, 10, 5, 13};
         RECT pixel = {1, 40, 2, 41};
         EXPECT_EQ(primary->Blt(&area, nullptr, nullptr, kFill, &fx), DD_OK);
         EXPECT_EQ(primary->Blt(&pixel, nullptr, nullptr, kFill, &fx), DD_OK);
       },
       "10-12 40-40"},
      {"a scaled copy",
       [&] {
         RECT to = {0, 5, 10, 6};
         EXPECT_EQ(primary->Blt(&to, canvas, nullptr, DDBLT_WAIT, nullptr), DD_OK);
       },
       "5-5"},
      {"a lock of some rows",
       [&] {
         DDSURFACEDESC2 desc = EmptyDesc();
         RECT area = {0, 33, 4, 35};
         ASSERT_EQ(primary->Lock(&area, &desc, DDLOCK_WAIT, nullptr), DD_OK);
         EXPECT_EQ(primary->Unlock(nullptr), DD_OK);
       },
       "33-34"},
      {"a device context",
       [&] {
         HDC dc = nullptr;
         ASSERT_EQ(primary->GetDC(&dc), DD_OK);
         EXPECT_EQ(primary->ReleaseDC(dc), DD_OK);
       },
       "0-47"},
      {"a restore after a loss",
       [&] {
         testhooks::MarkSurfaceLost(primary);
         EXPECT_EQ(primary->Restore(), DD_OK);
         RECT pixel = {0, 0, 1, 1};
         EXPECT_EQ(primary->Blt(&pixel, nullptr, nullptr, kFill, &fx), DD_OK);
       },
       "0-47"},
  };
  Turn();
  ASSERT_EQ(screen->shots.size(), 1u);
  EXPECT_EQ(ChangedRuns(screen->shots[0]), "0-47") << "a new primary is shown whole";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->shots.clear();
    c.write();
    Turn();
    ASSERT_EQ(screen->shots.size(), 1u);
    EXPECT_EQ(ChangedRuns(screen->shots[0]), c.flagged);
    // Reading the primary back locks all of it, and its showing is taken here.
    EXPECT_TRUE(SamePicture(PictureOf(screen->shots[0]), ReadSurface(primary)));
    Turn();
  }
}

// Copying a frame that did not change onto a screen that did not change is skipped; a write onto either in
// between, by any path, makes the copy happen again.
TEST_P(PrimaryTest, TheSameFrameCopiedAgainRestoresWhateverWasWrittenInBetween) {
  IDirectDrawSurface7* primary = Primary();
  IDirectDrawSurface7* canvas = Offscreen(64, 48);
  IDirectDrawSurface7* other = Offscreen(64, 48);
  WriteSurface(canvas, Picture(64, 48, [&](int x, int y) { return PatternPixel(x, y, 2, Bpp()); }));
  WriteSurface(other, Picture(64, 48, [&](int x, int y) { return PatternPixel(x, y, 3, Bpp()); }));
  DDBLTFX fx = FillFx(0x5A5A5A5A);
  RECT area = {4, 4, 30, 20};
  struct Case {
    const char* name;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"a fill of the primary", [&] { EXPECT_EQ(primary->Blt(&area, nullptr, nullptr, kFill, &fx), DD_OK); }},
      {"a fill of the canvas", [&] { EXPECT_EQ(canvas->Blt(&area, nullptr, nullptr, kFill, &fx), DD_OK); }},
      {"a copy onto the canvas", [&] { EXPECT_EQ(canvas->BltFast(0, 0, other, &area, 0), DD_OK); }},
      {"a lock of the canvas",
       [&] {
         DDSURFACEDESC2 desc = EmptyDesc();
         ASSERT_EQ(canvas->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
         static_cast<std::uint8_t*>(desc.lpSurface)[desc.lPitch * 9 + 1] ^= 0xFF;
         EXPECT_EQ(canvas->Unlock(nullptr), DD_OK);
       }},
      {"text through the canvas's device context",
       [&] {
         HDC dc = nullptr;
         ASSERT_EQ(canvas->GetDC(&dc), DD_OK);
         TextOutA(dc, 2, 2, "Wy", 2);
         EXPECT_EQ(canvas->ReleaseDC(dc), DD_OK);
       }},
      {"another frame copied in between", [&] { EXPECT_EQ(primary->BltFast(0, 0, other, nullptr, 0), DD_OK); }},
  };
  ASSERT_EQ(primary->BltFast(0, 0, canvas, nullptr, 0), DD_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    ASSERT_EQ(primary->BltFast(0, 0, canvas, nullptr, 0), DD_OK);
    const Picture shown = ReadSurface(primary);
    EXPECT_TRUE(SamePicture(shown, ReadSurface(canvas)));
    // The reads lock both surfaces, which counts as writing them: copy once more so that the next case
    // starts from a copy that may be skipped.
    ASSERT_EQ(primary->BltFast(0, 0, canvas, nullptr, 0), DD_OK);
  }
  Turn();
  EXPECT_EQ(screen->shots.size(), 1u) << "each copy shows the screen, once a turn";
}

INSTANTIATE_TEST_SUITE_P(Depths, PrimaryTest, ::testing::Values(8, 16, 32), DepthName);

using PaletteTest = DeviceTest;

std::uint32_t LastShownColor(const RecordingScreen& screen, int index) {
  return screen.shots.empty() || screen.shots.back().palette.empty()
             ? 0xDEADBEEF
             : screen.shots.back().palette[static_cast<std::size_t>(index)];
}

TEST_F(PaletteTest, AnEightBitScreenShowsWithItsPaletteOrTheDefaultColors) {
  SetMode(8);
  IDirectDrawSurface7* primary = Primary();
  DDBLTFX fx = FillFx(0);
  ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  Turn();
  // The default colours are 3-3-2 levels: RRRGGGBB.
  EXPECT_EQ(LastShownColor(*screen, 0x00), 0x000000u);
  EXPECT_EQ(LastShownColor(*screen, 0xFF), 0xFFFFFFu);
  EXPECT_EQ(LastShownColor(*screen, 0xE0), 0xFF0000u);
  EXPECT_EQ(LastShownColor(*screen, 0x1C), 0x00FF00u);
  EXPECT_EQ(LastShownColor(*screen, 0x03), 0x0000FFu);
  IDirectDrawPalette* palette = MakePalette(
      [](int i) { return PALETTEENTRY{.peRed = static_cast<BYTE>(i), .peGreen = 0x34, .peBlue = 0x56, .peFlags = 0}; });
  ASSERT_EQ(primary->SetPalette(palette), DD_OK);
  ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  Turn();
  EXPECT_EQ(LastShownColor(*screen, 0x12), 0x123456u);
  const PALETTEENTRY changed = {.peRed = 0xAB, .peGreen = 0xCD, .peBlue = 0xEF, .peFlags = 0};
  ASSERT_EQ(palette->SetEntries(0, 7, 1, &changed), DD_OK);
  ASSERT_EQ(primary->Blt(nullptr, nullptr, nullptr, kFill, &fx), DD_OK);
  Turn();
  EXPECT_EQ(LastShownColor(*screen, 7), 0xABCDEFu);
  EXPECT_EQ(LastShownColor(*screen, 8), 0x083456u);
}

TEST_F(PaletteTest, EntriesRoundTripWithinTheirRange) {
  SetMode(8);
  IDirectDrawPalette* palette = MakePalette([](int i) {
    return PALETTEENTRY{
        .peRed = static_cast<BYTE>(i), .peGreen = static_cast<BYTE>(255 - i), .peBlue = 7, .peFlags = 0};
  });
  PALETTEENTRY read[3] = {};
  ASSERT_EQ(palette->GetEntries(0, 253, 3, read), DD_OK);
  EXPECT_EQ(read[0].peRed, 253);
  EXPECT_EQ(read[2].peGreen, 0);
  EXPECT_EQ(palette->GetEntries(0, 254, 3, read), DDERR_INVALIDPARAMS);
  EXPECT_EQ(palette->SetEntries(0, 0xFFFFFFFF, 2, read), DDERR_INVALIDPARAMS);
  EXPECT_EQ(palette->GetEntries(0, 0, 1, nullptr), DDERR_INVALIDPARAMS);
  PALETTEENTRY entries[256] = {};
  IDirectDrawPalette* refused = nullptr;
  EXPECT_EQ(device->CreatePalette(DDPCAPS_ALLOW256, entries, &refused, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(device->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, nullptr, &refused, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(refused, nullptr);
}

TEST_F(PaletteTest, OnlyEightBitSurfacesTakeAPalette) {
  SetMode(8);
  IDirectDrawPalette* palette = MakePalette([](int) { return PALETTEENTRY{}; });
  SetMode(16);
  EXPECT_EQ(Offscreen(4, 4)->SetPalette(palette), DDERR_INVALIDPIXELFORMAT);
}

}  // namespace
}  // namespace ddtest
