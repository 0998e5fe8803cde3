// The bitmap corpus of fuzz/corpus/bitmap: every malformed file is refused before anything is made for it,
// every undecodable one is refused with nothing left behind, every well-formed one loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "display/bitmap_files.h"
#include "display/surfaces.h"
#include "platform/testing/hooks.h"
#include "tests/support/display_fixture.h"
#include "tests/support/surface_pixels.h"

namespace {

// The corpus files whose names start with `prefix`, in a stable order.
std::vector<std::string> CorpusFiles(const std::string& prefix) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("fuzz/corpus/bitmap"))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

class BitmapCorpusTest : public testdisplay::DisplayTest {};

TEST_P(BitmapCorpusTest, MalformedFilesLoadAsNullWithoutMakingASurface) {
  const std::vector<std::string> files = CorpusFiles("bad-");
  ASSERT_GT(files.size(), 50u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    testhooks::FailCall(testhooks::Fault::CreateSurface, DDERR_OUTOFMEMORY);
    IDirectDrawSurface7* surface = LoadBitmapSurface(file.c_str());
    EXPECT_EQ(surface, nullptr);
    if (surface != nullptr) surface->Release();
    EXPECT_TRUE(testpixels::CreateSurfaceFaultStillArmed()) << "a surface was made for a malformed file";
    testhooks::ClearFaults();
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
  }
}

TEST_P(BitmapCorpusTest, UndecodableFilesLoadAsNullWithNothingLeftBehind) {
  const std::vector<std::string> files = CorpusFiles("undecodable-");
  ASSERT_GE(files.size(), 6u);
  const int surfaces = testhooks::LiveSurfaces();
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_EQ(LoadBitmapSurface(file.c_str()), nullptr);
    EXPECT_EQ(testhooks::LiveSurfaces(), surfaces);
    EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
  }
}

TEST_P(BitmapCorpusTest, WellFormedFilesLoadAtTheirSize) {
  const std::vector<std::string> files = CorpusFiles("good-");
  ASSERT_GE(files.size(), 27u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    IDirectDrawSurface7* surface = LoadBitmapSurface(file.c_str());
    ASSERT_NE(surface, nullptr);
    const testpixels::SurfaceSize size = testpixels::SizeOf(surface);
    EXPECT_EQ(size.width, 5);
    EXPECT_EQ(size.height, 3);
    surface->Release();
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapCorpusTest, ::testing::Values(8, 16, 32));

}  // namespace
