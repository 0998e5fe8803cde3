// The whole shell through WinMain on a test host: start-up order and failures, the main loop, shutdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "display/display.h"
#include "display/display_internal.h"
#include "input/joystick.h"
#include "platform/testing/hooks.h"
#include "sound/sound_buffers.h"
#include "tests/support/scripted_screen.h"
#include "tests/support/test_game.h"

namespace {

void ExpectEverythingReleased() {
  EXPECT_EQ(pDirectDraw, nullptr);
  EXPECT_EQ(pPrimarySurface, nullptr);
  EXPECT_EQ(pCanvas, nullptr);
  EXPECT_EQ(pProbeSurface, nullptr);
  EXPECT_EQ(pPalette, nullptr);
  EXPECT_FALSE(AppActive);
  EXPECT_FALSE(IsWindow(hMainWnd));
}

class WinMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhooks::ResetPlatform();
    testgame::Reset();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenBpp = 16;
    SurfaceMemory = 3;
    QuitRequested = false;
    AppActive = false;
  }
  void TearDown() override {
    // A quit message ends the loop without the window's destruction; release what it left running.
    ShutdownDirectDraw();
    ShutdownDirectSound();
    ShutdownDirectInput();
    testgame::Reset();
    QuitRequested = false;
    testhooks::ResetPlatform();
  }
};

TEST_F(WinMainTest, StartsTheDisplayThenDrawsUntilEsc) {
  bool displayReadyAtInit = false;
  int windowWidthSeen = 0;
  testgame::onInitColors = [&] {
    displayReadyAtInit = pCanvas != nullptr && ScreenWidth == 800 && ScreenHeight == 600 && ScreenBpp == 16;
    windowWidthSeen = ScreenWidth;
  };
  testgame::onDrawFrame = [] {
    if (testgame::drawFrameCalls == 3) testhooks::SetKeyState(VK_ESCAPE, true);
  };
  EXPECT_EQ(testgame::RunWinMain(), 0);
  EXPECT_TRUE(displayReadyAtInit);
  EXPECT_EQ(testgame::initColorsCalls, 1);
  EXPECT_EQ(testgame::drawFrameCalls, 3);
  EXPECT_TRUE(testhooks::MessageBoxesShown().empty());
  ExpectEverythingReleased();
}

TEST_F(WinMainTest, QuitRequestedEndsTheProgram) {
  testgame::onDrawFrame = [] { QuitRequested = testgame::drawFrameCalls == 5; };
  EXPECT_EQ(testgame::RunWinMain(), 0);
  EXPECT_EQ(testgame::drawFrameCalls, 5);
  ExpectEverythingReleased();
}

TEST_F(WinMainTest, CloseRequestFromTheMachineEndsTheProgram) {
  testscreen::Install([](host::EventSink& sink, int pump) {
    if (pump == 10) sink.CloseRequested();
  });
  EXPECT_EQ(testgame::RunWinMain(), 0);
  EXPECT_GT(testgame::drawFrameCalls, 0);
  ExpectEverythingReleased();
}

TEST_F(WinMainTest, MinimisedWindowDrawsNothingAndIgnoresEsc) {
  int framesAtMinimise = -1;
  testscreen::Install([&](host::EventSink& sink, int pump) {
    if (pump == 5) {
      sink.ActivationChanged(false, true);
      framesAtMinimise = testgame::drawFrameCalls;
    }
    if (pump == 8) testhooks::SetKeyState(VK_ESCAPE, true);
    if (pump == 60) sink.ActivationChanged(true, false);
  });
  EXPECT_EQ(testgame::RunWinMain(), 0);
  ASSERT_GE(framesAtMinimise, 0);
  // One more frame after the restore, which then sees Esc.
  EXPECT_EQ(testgame::drawFrameCalls, framesAtMinimise + 1);
  ExpectEverythingReleased();
}

TEST_F(WinMainTest, DeactivationWithoutMinimiseKeepsDrawing) {
  testscreen::Install([](host::EventSink& sink, int pump) {
    if (pump == 2) sink.ActivationChanged(false, false);
  });
  testgame::onDrawFrame = [] { QuitRequested = testgame::drawFrameCalls == 20; };
  EXPECT_EQ(testgame::RunWinMain(), 0);
  EXPECT_EQ(testgame::drawFrameCalls, 20);
}

TEST_F(WinMainTest, QuitMessageWithAnyCodeEndsWithZero) {
  for (const int code : {0, 1, 7, -1}) {
    SCOPED_TRACE(code);
    TearDown();
    SetUp();
    testgame::onDrawFrame = [code] {
      if (testgame::drawFrameCalls == 2) PostQuitMessage(code);
    };
    EXPECT_EQ(testgame::RunWinMain(), 0);
  }
}

TEST_F(WinMainTest, FatalReportDuringAFrameEndsWithOne) {
  testgame::onDrawFrame = [] {
    if (testgame::drawFrameCalls == 2) FatalError(hMainWnd, "game step");
  };
  EXPECT_EQ(testgame::RunWinMain(), 1);
  EXPECT_EQ(testgame::drawFrameCalls, 2);
  // A later run that ends normally is not marked by the earlier report.
  TearDown();
  SetUp();
  testgame::onDrawFrame = [] { QuitRequested = true; };
  EXPECT_EQ(testgame::RunWinMain(), 0);
}

struct StartupFailure {
  testhooks::Fault call;
  int skip;
  std::vector<std::string> boxes;
};

TEST_F(WinMainTest, EachStartupFailureShowsItsStepsInOrderWithEverythingReleased) {
  const std::vector<StartupFailure> cases = {
      {testhooks::Fault::RegisterClassA, 0, {}},
      {testhooks::Fault::CreateWindowExA, 0, {}},
      {testhooks::Fault::DirectDrawCreateEx, 0, {"DirectDrawCreate", "InitDirectDraw"}},
      {testhooks::Fault::SetCooperativeLevel, 0, {"SetCooperativeLevel", "InitDirectDraw"}},
      {testhooks::Fault::SetDisplayMode, 0, {"SetDisplayMode", "InitDirectDraw"}},
      {testhooks::Fault::CreateSurface, 0, {"CreateMainSurfaces", "InitDirectDraw"}},  // the primary
      {testhooks::Fault::GetAttachedSurface, 0, {"CreateMainSurfaces", "InitDirectDraw"}},
      {testhooks::Fault::CreateSurface, 1, {"CreateMainSurfaces", "InitDirectDraw"}},  // the canvas, both placements
      {testhooks::Fault::CreateSurface, 2, {"CreateMainSurfaces", "InitDirectDraw"}},  // the probe, both placements
  };
  for (const StartupFailure& c : cases) {
    SCOPED_TRACE(std::string(testhooks::FaultName(c.call)) + " after " + std::to_string(c.skip));
    TearDown();
    SetUp();
    const bool bothPlacements = c.call == testhooks::Fault::CreateSurface && c.skip > 0;
    testhooks::FailCall(c.call, static_cast<std::int64_t>(DDERR_GENERIC), testhooks::FailMode::Once, c.skip);
    if (bothPlacements)
      testhooks::FailCall(c.call, static_cast<std::int64_t>(DDERR_GENERIC), testhooks::FailMode::Once, c.skip);
    EXPECT_EQ(testgame::RunWinMain(), 1);
    EXPECT_EQ(testgame::initColorsCalls, 0);
    EXPECT_EQ(testgame::drawFrameCalls, 0);
    const auto& shown = testhooks::MessageBoxesShown();
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].caption, "Vantel");
      EXPECT_EQ(shown[i].text, testgame::kAbortText + c.boxes[i]);
    }
    ExpectEverythingReleased();
  }
}

}  // namespace
