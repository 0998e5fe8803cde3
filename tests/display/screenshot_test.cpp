// Screenshots: sizes and headers at every depth, row order and padding, refusals that leave files alone,
// failed writes, and our files read back by other tools.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "display/bitmap_files.h"
#include "display/surfaces.h"
#include "draw/rectangles.h"
#include "platform/testing/hooks.h"
#include "platform/kernel/files.h"
#include "tests/support/display_fixture.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temp_dir.h"

namespace {

using testfiles::Bytes;
using testfiles::Le16;
using testfiles::Le32;

struct FileLayout {
  int bpp;
  std::uint32_t size;
  std::uint32_t pixelOffset;
  std::uint32_t compression;
};

// An 800 x 600 canvas at each depth; 16-bit files carry the 5-6-5 masks after the header.
constexpr FileLayout kLayouts[] = {
    {.bpp = 8, .size = 481078, .pixelOffset = 1078, .compression = 0},
    {.bpp = 16, .size = 960066, .pixelOffset = 66, .compression = 3},
    {.bpp = 32, .size = 1920054, .pixelOffset = 54, .compression = 0},
};

const FileLayout& LayoutForDepth() {
  for (const FileLayout& l : kLayouts)
    if (l.bpp == ScreenBpp) return l;
  return kLayouts[0];
}

class ScreenshotTest : public testdisplay::DisplayTest {
 protected:
  testfiles::TempDir dir_;
};

TEST_P(ScreenshotTest, TheCanvasFileHasTheLayoutOfItsDepth) {
  const std::string file = dir_.File("screen.bmp");
  ASSERT_TRUE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
  const Bytes bytes = testfiles::ReadBytes(file);
  const FileLayout& layout = LayoutForDepth();
  ASSERT_EQ(bytes.size(), layout.size);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(Le32(bytes, 2), layout.size);
  EXPECT_EQ(Le32(bytes, 6), 0u) << "reserved";
  EXPECT_EQ(Le32(bytes, 10), layout.pixelOffset);
  EXPECT_EQ(Le32(bytes, 14), 40u);
  EXPECT_EQ(Le32(bytes, 18), 800u);
  EXPECT_EQ(Le32(bytes, 22), 600u);
  EXPECT_EQ(Le16(bytes, 26), 1);
  EXPECT_EQ(Le16(bytes, 28), layout.bpp);
  EXPECT_EQ(Le32(bytes, 30), layout.compression);
  EXPECT_EQ(Le32(bytes, 34), layout.size - layout.pixelOffset);
  for (std::size_t at = 38; at < 54; at += 4) EXPECT_EQ(Le32(bytes, at), 0u) << "offset " << at;
  if (ScreenBpp == 16) {
    EXPECT_EQ(Le32(bytes, 54), 0xF800u);
    EXPECT_EQ(Le32(bytes, 58), 0x07E0u);
    EXPECT_EQ(Le32(bytes, 62), 0x001Fu);
  }
  if (ScreenBpp == 8) {
    for (int i = 0; i < 256; ++i) {
      const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
      ASSERT_EQ(bytes[at], PaletteEntries[i].peBlue) << "colour " << i;
      ASSERT_EQ(bytes[at + 1], PaletteEntries[i].peGreen) << "colour " << i;
      ASSERT_EQ(bytes[at + 2], PaletteEntries[i].peRed) << "colour " << i;
      ASSERT_EQ(bytes[at + 3], 0) << "colour " << i;
    }
  }
}

TEST_P(ScreenshotTest, RowsGoBottomFirstFromTheLeftEdgePaddedToFourBytes) {
  // Every pixel of the corner distinct: the byte pattern shows which pixel went where.
  const PixelColor base = ScreenBpp == 8 ? 0x10 : ScreenBpp == 16 ? 0x1230 : 0x123400;
  auto pixel = [&](int x, int y) { return base + static_cast<PixelColor>(y * 16 + x); };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) FillRectangle(x, y, 1, 1, pixel(x, y));
  const struct { int x, y, w, h; } cases[] = {{0, 10, 3, 4}, {2, 10, 3, 4}, {1, 0, 5, 1}, {0, 0, 4, 2}};
  const int size = ScreenBpp / 8;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << " x " << c.h);
    const std::string file = dir_.File("part.bmp");
    ASSERT_TRUE(SaveScreenshot(c.x, c.y, c.w, c.h, pCanvas, file.c_str()));
    const Bytes bytes = testfiles::ReadBytes(file);
    const std::size_t padded = static_cast<std::size_t>((c.w * size + 3) / 4 * 4);
    const std::size_t offset = LayoutForDepth().pixelOffset;
    ASSERT_EQ(bytes.size(), offset + padded * static_cast<std::size_t>(c.h));
    EXPECT_EQ(Le32(bytes, 34), padded * static_cast<std::size_t>(c.h)) << "biSizeImage";
    for (int row = 0; row < c.h; ++row) {
      const std::size_t start = offset + padded * static_cast<std::size_t>(row);
      const int surfaceRow = c.y + c.h - 1 - row;
      for (int col = 0; col < c.w; ++col) {
        PixelColor stored = 0;
        for (int b = 0; b < size; ++b)
          stored |= static_cast<PixelColor>(bytes[start + static_cast<std::size_t>(col * size + b)]) << (8 * b);
        ASSERT_EQ(stored, pixel(c.x + col, surfaceRow)) << "file row " << row << ", column " << col;
      }
      for (std::size_t pad = static_cast<std::size_t>(c.w * size); pad < padded; ++pad)
        ASSERT_EQ(bytes[start + pad], 0) << "padding of file row " << row;
    }
  }
}

TEST_P(ScreenshotTest, ARectangleOffTheSurfaceOrUnreachablePixelsTouchNoFile) {
  const std::string old = dir_.File("old.bmp");
  const std::string fresh = dir_.File("fresh.bmp");
  const struct {
    const char* name;
    int x, y, w, h;
    std::optional<testhooks::Fault> failingCall;
    std::int64_t failure;
  } cases[] = {
      {"left of the surface", -1, 0, 10, 10, std::nullopt, 0},
      {"above it", 0, -1, 10, 10, std::nullopt, 0},
      {"past the right edge", 791, 0, 10, 10, std::nullopt, 0},
      {"past the bottom", 0, 591, 10, 10, std::nullopt, 0},
      {"one column too wide", 0, 0, 801, 600, std::nullopt, 0},
      {"one row too high", 0, 0, 800, 601, std::nullopt, 0},
      {"no width", 0, 0, 0, 10, std::nullopt, 0},
      {"no height", 0, 0, 10, 0, std::nullopt, 0},
      {"negative width", 5, 5, -3, 10, std::nullopt, 0},
      {"a start that overflows", INT_MAX, 0, 1, 1, std::nullopt, 0},
      {"a width that overflows", 1, 1, INT_MAX, 1, std::nullopt, 0},
      {"a height that overflows", 0, 1, 1, INT_MAX, std::nullopt, 0},
      {"a surface that cannot be locked", 0, 0, 800, 600, testhooks::Fault::Lock, DDERR_SURFACEBUSY},
      {"a surface that stays lost", 0, 0, 800, 600, testhooks::Fault::Lock, DDERR_SURFACELOST},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testfiles::WriteBytes(old, {'o', 'l', 'd'});
    std::filesystem::remove(fresh);
    for (const std::string& file : {old, fresh}) {
      if (c.failingCall) testhooks::FailCall(*c.failingCall, c.failure, testhooks::FailMode::Always);
      EXPECT_FALSE(SaveScreenshot(c.x, c.y, c.w, c.h, pCanvas, file.c_str()));
      testhooks::ClearFaults();
    }
    EXPECT_EQ(testfiles::ReadBytes(old), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(fresh));
  }
  EXPECT_FALSE(SaveScreenshot(0, 0, 1, 1, nullptr, fresh.c_str()));
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_TRUE(SaveScreenshot(790, 590, 10, 10, pCanvas, fresh.c_str())) << "the bottom-right corner is on it";
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Files may grow to `bytes` only, as on a full disk: a write past it is cut short by the kernel.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The signal that a write past the limit raises would end the test.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_P(ScreenshotTest, AFailedSaveReportsFalseAndKeepsThePreviousShotWhole) {
  const std::string file = dir_.File("screen.bmp");
  const struct {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"the file cannot be created", [] { testhooks::FailCall(testhooks::Fault::CreateFileA, ERROR_ACCESS_DENIED); }},
      {"a write fails", [] { testhooks::FailCall(testhooks::Fault::WriteFile, ERROR_DISK_FULL, testhooks::FailMode::Once, 1); }},
      {"the rename fails", [] { testhooks::FailCall(testhooks::Fault::MoveFileExA, ERROR_ACCESS_DENIED); }},
  };
  FillRectangle(0, 0, 800, 600, MatchColor(255, 0, 0));
  ASSERT_TRUE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
  const Bytes previous = testfiles::ReadBytes(file);
  FillRectangle(0, 0, 800, 600, MatchColor(0, 0, 255));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    EXPECT_FALSE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
    testhooks::ClearFaults();
    EXPECT_EQ(testfiles::ReadBytes(file), previous);
    EXPECT_EQ(NamesIn(dir_.Path()), std::vector<std::string>{"screen.bmp"}) << "the temporary file is removed";
  }
  {
    SCOPED_TRACE("the disk fills up part-way");
    const FileSizeLimit full(299008);
    EXPECT_FALSE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
  }
  EXPECT_EQ(testfiles::ReadBytes(file), previous);
  EXPECT_EQ(NamesIn(dir_.Path()), std::vector<std::string>{"screen.bmp"});
  EXPECT_TRUE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
  EXPECT_NE(testfiles::ReadBytes(file), previous);
  EXPECT_EQ(testhooks::LiveFileObjects().files, 0);
}

// A file under the temporary name can only be one a killed game of the same process id left; it is replaced,
// and never written through when it is a link.
TEST_P(ScreenshotTest, ALeftoverTemporaryIsReplacedNotWrittenThrough) {
  const std::string file = dir_.File("screen.bmp");
  const std::string outside = dir_.File("outside");
  testfiles::WriteBytes(outside, {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(outside, file + "." + std::to_string(getpid()) + ".tmp");
  ASSERT_TRUE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
  EXPECT_EQ(testfiles::ReadBytes(outside), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(testfiles::ReadBytes(file).size(), LayoutForDepth().size);
  EXPECT_EQ(NamesIn(dir_.Path()), (std::vector<std::string>{"outside", "screen.bmp"}));
}

// A game killed while it saves on every frame leaves the last whole screenshot under the file's name.
TEST_P(ScreenshotTest, AKillDuringALoopOfSavesLeavesAWholeFile) {
  const std::string file = dir_.File("screen.bmp");
  ASSERT_TRUE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));
  const std::uint32_t size = LayoutForDepth().size;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      while (true) SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str());
    }
    // Rounds land at different points of a save: a save takes about a millisecond.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + 397 * round));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const Bytes bytes = testfiles::ReadBytes(file);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(Le32(bytes, 2), size);
    std::filesystem::remove(file + "." + std::to_string(child) + ".tmp");
  }
}

TEST_P(ScreenshotTest, ASmallerSurfaceIsWrittenWhole) {
  IDirectDrawSurface7* surface = CreateOffscreenSurface(33, 17);
  ASSERT_NE(surface, nullptr);
  FillRectangleOn(0, 0, 33, 17, 0x42, surface);
  const std::string file = dir_.File("small.bmp");
  EXPECT_TRUE(SaveScreenshot(0, 0, 33, 17, surface, file.c_str()));
  EXPECT_FALSE(SaveScreenshot(0, 0, 34, 17, surface, file.c_str()));
  EXPECT_EQ(Le32(testfiles::ReadBytes(file), 18), 33u);
  surface->Release();
}

// A command's exit status through the shell.
int RunCommand(const std::string& command) { return std::system(command.c_str()); }

// An interpreter that has PIL: the system one first, since a user's own Python may lack it.
std::string PythonWithPil() {
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (RunCommand(std::string(python) + " -c 'import PIL' 2>/dev/null") == 0) return python;
  return "";
}

// Boxes of colours every depth shows exactly (the 8-bit palette holds them), placed so that a flip shows.
void PaintTestCard() {
  FillRectangle(0, 0, 800, 600, MatchColor(0, 0, 255));
  FillRectangle(0, 0, 100, 50, MatchColor(255, 0, 0));
  FillRectangle(700, 550, 100, 50, MatchColor(0, 255, 0));
  FillRectangle(300, 200, 37, 61, MatchColor(51, 153, 204));
  FillRectangle(799, 0, 1, 600, MatchColor(255, 255, 255));
  FillRectangle(0, 599, 800, 1, MatchColor(204, 102, 51));
}

// Compares every canvas pixel with the top-down RGB triples a tool decoded from our file.
::testing::AssertionResult CanvasMatchesDecoded(const Bytes& rgb) {
  if (rgb.size() != 800u * 600u * 3u) return ::testing::AssertionFailure() << "decoded " << rgb.size() << " bytes";
  // 16-bit channels are widened a little differently by each reader.
  const int tolerance = ScreenBpp == 16 ? 2 : 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const testpixels::Rgb want = testpixels::ColorOf(testdisplay::CanvasPixel(x, y));
      const std::size_t at = (static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)) * 3;
      if (std::abs(rgb[at] - want.red) > tolerance || std::abs(rgb[at + 1] - want.green) > tolerance ||
          std::abs(rgb[at + 2] - want.blue) > tolerance)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") reads " << int{rgb[at]} << "," << int{rgb[at + 1]} << ","
               << int{rgb[at + 2]} << ", the canvas shows " << want.red << "," << want.green << "," << want.blue;
    }
  return ::testing::AssertionSuccess();
}

TEST_P(ScreenshotTest, OtherToolsReadOurColors) {
  PaintTestCard();
  const std::string file = dir_.File("screen.bmp");
  const std::string decoded = dir_.File("decoded.rgb");
  ASSERT_TRUE(SaveScreenshot(0, 0, 800, 600, pCanvas, file.c_str()));

  ASSERT_EQ(RunCommand("convert '" + file + "' -depth 8 'rgb:" + decoded + "'"), 0) << "ImageMagick's convert";
  EXPECT_TRUE(CanvasMatchesDecoded(testfiles::ReadBytes(decoded))) << "read by ImageMagick";

  const std::string python = PythonWithPil();
  ASSERT_FALSE(python.empty()) << "no Python with PIL";
  std::filesystem::remove(decoded);
  ASSERT_EQ(RunCommand(python +
                       " -c 'import sys; from PIL import Image; "
                       "open(sys.argv[2], \"wb\").write(Image.open(sys.argv[1]).convert(\"RGB\").tobytes())' '" +
                       file + "' '" + decoded + "'"),
            0);
  EXPECT_TRUE(CanvasMatchesDecoded(testfiles::ReadBytes(decoded))) << "read by PIL";
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenshotTest, ::testing::Values(8, 16, 32));

}  // namespace
