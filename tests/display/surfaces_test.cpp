// Offscreen surfaces: the placement policy, clearing, pixel access under loss, and colour matching.
#include "display/surfaces.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "display/display_internal.h"
#include "draw/rectangles.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"

namespace {

class SurfacesTest : public ::testing::Test {
 protected:
  void SetUp() override { testdisplay::Start(16); }
  void TearDown() override {
    // Tests here change this global, and an assertion may end them early, so the value is put back
    // here and not in the tests.
    SurfaceMemory = 3;
    testdisplay::Stop();
  }
};

TEST_F(SurfacesTest, PlacementPolicy) {
  // A budget of 0 leaves no video memory, while -1 leaves enough. Policy 2 needs video memory and
  // fails without it, 1 does not need it, and 3 succeeds either way. Other values are refused even
  // when there is room.
  const struct {
    int memory;
    long long videoBudget;
    bool created;
  } cases[] = {
      {3, -1, true}, {3, 0, true},   {2, -1, true},  {2, 0, false},
      {1, 0, true},  {0, -1, false}, {4, -1, false}, {-1, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "SurfaceMemory " << c.memory << ", budget " << c.videoBudget);
    SurfaceMemory = c.memory;
    testhooks::SetVideoMemoryBudget(c.videoBudget);
    IDirectDrawSurface7* surface = CreateOffscreenSurface(64, 64);
    EXPECT_EQ(surface != nullptr, c.created);
    if (surface != nullptr) surface->Release();
  }
}

TEST_F(SurfacesTest, AnUnknownPolicyFailsStartUpAtTheMainSurfaces) {
  // SetUp has already started the display with a valid policy; the policy matters only when
  // surfaces are created, so the display is shut down and started again.
  ShutdownDirectDraw();
  SurfaceMemory = 5;
  EXPECT_FALSE(InitDirectDraw(hMainWnd, 16));
  // Calling back() on an empty list is undefined, so the test stops here if no box was shown.
  ASSERT_FALSE(testhooks::MessageBoxesShown().empty());
  EXPECT_EQ(testhooks::MessageBoxesShown().back().text, "Программа прервана\nОшибка в CreateMainSurfaces");
}

TEST_F(SurfacesTest, ClearSurfaceZeroesOrLeavesAloneWhenLocked) {
  FillRectangle(0, 0, 800, 600, 0x7777);
  // Without a mode the fault strikes once: the first ClearSurface uses it up and the second
  // succeeds without ClearFaults.
  testhooks::FailCall(testhooks::Fault::Lock, static_cast<std::int64_t>(DDERR_SURFACEBUSY));
  EXPECT_FALSE(ClearSurface(pCanvas));
  EXPECT_TRUE(testdisplay::CanvasShows(0x7777, {}));
  EXPECT_TRUE(ClearSurface(pCanvas));
  EXPECT_TRUE(testdisplay::CanvasShows(0, {}));
}

TEST_F(SurfacesTest, SurfacePointerRestoresALostSurface) {
  // A lost surface cannot be locked, so getting a pointer means restoring it first; the check
  // below shows that it really was restored.
  testhooks::MarkSurfaceLost(pCanvas);
  EXPECT_NE(GetSurfacePointer(pCanvas), nullptr);
  EXPECT_EQ(pCanvas->IsLost(), DD_OK);
}

TEST_F(SurfacesTest, SurfacePointerGivesUpOnASurfaceThatStaysLost) {
  // With each lock reporting a loss, restoring never helps, so the retries must come to an end.
  // The two colour functions need the pixels too and answer 0.
  testhooks::FailCall(testhooks::Fault::Lock, static_cast<std::int64_t>(DDERR_SURFACELOST),
                      testhooks::FailMode::Always);
  EXPECT_EQ(GetSurfacePointer(pCanvas), nullptr);
  EXPECT_EQ(MatchColor(255, 255, 255), 0u);
  EXPECT_EQ(GetPixelColor(0, 0), 0u);
  testhooks::ClearFaults();
}

TEST_F(SurfacesTest, PixelColorReadsTheCanvasAndNothingOffIt) {
  // The background is not 0, so a 0 can only mean that the position was refused. The later fills
  // overwrite single pixels of it.
  FillRectangle(0, 0, 800, 600, 0x1111);
  FillRectangle(0, 0, 1, 1, 0x2222);
  FillRectangle(5, 1, 1, 1, 0x3333);
  FillRectangle(799, 599, 1, 1, 0x4444);
  // (799, 599) is the last pixel of the canvas; one step past any of the four edges gives 0.
  const struct {
    int x, y;
    PixelColor expected;
  } cases[] = {{0, 0, 0x2222}, {5, 1, 0x3333}, {5, 0, 0x1111}, {799, 599, 0x4444},
               {-1, 0, 0},     {0, -1, 0},     {800, 0, 0},    {0, 600, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetPixelColor(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(SurfacesTest, MatchColorAtSixteenAndThirtyTwoBits) {
  // Channels keep their low 8 bits: 511, 256, 300 become 255, 0, 44, and so 0xFF002C. At 16 bits
  // the low bits of each channel are then dropped: 251, 103, 4 become 31, 25, 0, which pack to
  // 0xF800 + 0x320 = 0xFB20.
  const struct {
    int r, g, b;
    PixelColor at16, at32;
  } cases[] = {
      {255, 255, 255, 0xFFFF, 0xFFFFFF},
      {0, 0, 255, 0x001F, 0x0000FF},
      {251, 103, 4, 0xFB20, 0xFB6704},
      {15, 15, 15, 0x0861, 0x0F0F0F},
      {256, 0, 0, 0, 0},
      {511, 256, 300, 0xF805, 0xFF002C},
      {255, 0, 255, 0xF81F, 0xFF00FF},
      {200, 0, 0, 0xC800, 0xC80000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b);
    EXPECT_EQ(MatchColor(c.r, c.g, c.b), c.at16);
  }
  // The depth is chosen at the start, so the same colours need a new display for their 32-bit
  // values.
  testdisplay::Stop();
  testdisplay::Start(32);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b);
    EXPECT_EQ(MatchColor(c.r, c.g, c.b), c.at32);
  }
}

TEST_F(SurfacesTest, MatchColorWithoutAProbeContextIsZero) {
  testhooks::FailCall(testhooks::Fault::GetDC, static_cast<std::int64_t>(DDERR_GENERIC));
  // White would otherwise give 0xFFFF, so 0 can only come from the failure.
  EXPECT_EQ(MatchColor(255, 255, 255), 0u);
}

TEST_F(SurfacesTest, TransparentKeyAndLayout) {
  IDirectDrawSurface7* surface = CreateOffscreenSurface(3, 5);
  ASSERT_NE(surface, nullptr);
  EXPECT_TRUE(SetTransparentKey(surface));
  int pitch = -1;
  int height = -1;
  EXPECT_TRUE(GetSurfaceLayout(pitch, height, surface));
  EXPECT_EQ(pitch, 8);  // 3 pixels of 2 bytes, rounded up to 4
  EXPECT_EQ(height, 5);
  testhooks::FailCall(testhooks::Fault::SetColorKey, static_cast<std::int64_t>(DDERR_GENERIC));
  EXPECT_FALSE(SetTransparentKey(surface));
  testhooks::FailCall(testhooks::Fault::Lock, static_cast<std::int64_t>(DDERR_SURFACEBUSY));
  // Both are set back to -1 so that the check after the failed lock can tell an untouched pitch
  // from the 8 read before.
  pitch = height = -1;
  EXPECT_FALSE(GetSurfaceLayout(pitch, height, surface));
  EXPECT_EQ(pitch, -1);
  surface->Release();
}

}  // namespace
