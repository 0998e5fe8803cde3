// The display device: accepted depths, the palette step, restore, present and shutdown.
#include "display/display.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/app_state.h"
#include "display/surfaces.h"
#include "draw/rectangles.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class DisplayDeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { testdisplay::Stop(); }
};

TEST_F(DisplayDeviceTest, RequestedDepthsAndTheirColorKeys) {
  const struct {
    int requested;
    std::uint16_t used;
    PixelColor key;
  } cases[] = {{16, 16, 0xF81F}, {32, 32, 0xFF00FF}, {24, 16, 0xF81F}, {0, 16, 0xF81F}, {15, 16, 0xF81F}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    testdisplay::Start(c.requested);
    EXPECT_EQ(ScreenBpp, c.used);
    EXPECT_EQ(TransparentColor, c.key);
    EXPECT_NE(pBackSurface, nullptr);
    testdisplay::Stop();
  }
}

TEST_F(DisplayDeviceTest, EightBitsWithoutAPaletteFileFailsAtThePaletteStep) {
  testdisplay::Start(16);
  ShutdownDirectDraw();
  // data\palette.bmp is read from the working directory; an empty one has none.
  const testfiles::TempDir empty;
  const testfiles::WorkingDirectory cwd(empty.Path());
  EXPECT_FALSE(InitDirectDraw(hMainWnd, 8));
  EXPECT_EQ(ScreenBpp, 8);
  EXPECT_EQ(TransparentColor, 0xFEu);
  ASSERT_EQ(testhooks::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(testhooks::MessageBoxesShown()[0].text, "Программа прервана\nОшибка в CreateDirectDrawPalette");
  EXPECT_EQ(pDirectDraw, nullptr);
}

TEST_F(DisplayDeviceTest, ShutdownIsHarmlessBeforeStartAndTwice) {
  testhooks::ResetPlatform();
  ShutdownDirectDraw();
  EXPECT_FALSE(RestoreSurfaces());
  testdisplay::Start(16);
  ShutdownDirectDraw();
  EXPECT_EQ(pBackSurface, nullptr);
  ShutdownDirectDraw();
  EXPECT_EQ(pDirectDraw, nullptr);
  EXPECT_FALSE(RestoreSurfaces());
}

TEST_F(DisplayDeviceTest, ShutdownReleasesTheFilledSurfaceSlots) {
  testdisplay::Start(16);
  Surfaces[0] = CreateOffscreenSurface(8, 8);
  Surfaces[2] = CreateOffscreenSurface(8, 8);
  Surfaces[3] = CreateOffscreenSurface(8, 8);  // beyond SurfaceCount: the game's own to release
  IDirectDrawSurface7* outside = Surfaces[3];
  SurfaceCount = 3;
  outside->AddRef();
  ShutdownDirectDraw();
  EXPECT_EQ(Surfaces[0], nullptr);
  EXPECT_EQ(Surfaces[2], nullptr);
  EXPECT_EQ(Surfaces[3], outside);
  Surfaces[3] = nullptr;
  SurfaceCount = 0;
  outside->Release();
  outside->Release();
}

TEST_F(DisplayDeviceTest, RestoreTouchesTheCanvasOnlyWhenThePrimaryWasLost) {
  testdisplay::Start(16);
  testhooks::MarkSurfaceLost(pCanvas);
  EXPECT_TRUE(RestoreSurfaces());
  EXPECT_NE(pCanvas->IsLost(), DD_OK) << "a lost canvas under a live primary stays lost";
  testhooks::MarkSurfaceLost(pPrimarySurface);
  EXPECT_TRUE(RestoreSurfaces());
  EXPECT_EQ(pPrimarySurface->IsLost(), DD_OK);
  EXPECT_EQ(pCanvas->IsLost(), DD_OK);
}

TEST_F(DisplayDeviceTest, PresentCopiesTheCanvasToTheScreenOnlyWhileActive) {
  testdisplay::Start(16);
  FillRectangle(0, 0, 800, 600, 0x1234);
  FillRectangle(10, 20, 1, 1, 0xBEEF);
  const int before = testhooks::LastScreen().presents;
  AppActive = false;
  PresentFrame();
  testdisplay::EndTurn();
  EXPECT_EQ(testhooks::LastScreen().presents, before);
  AppActive = true;
  PresentFrame();
  testdisplay::EndTurn();
  const testhooks::FrameCopy& screen = testhooks::LastScreen();
  ASSERT_EQ(screen.presents, before + 1);
  ASSERT_EQ(screen.width, 800);
  ASSERT_EQ(screen.height, 600);
  ASSERT_EQ(screen.bitsPerPixel, 16);
  std::uint16_t first;
  std::uint16_t marked;
  std::memcpy(&first, screen.pixels.data(), 2);
  std::memcpy(&marked, screen.pixels.data() + (20 * 800 + 10) * 2, 2);
  EXPECT_EQ(first, 0x1234);
  EXPECT_EQ(marked, 0xBEEF);
}

}  // namespace
