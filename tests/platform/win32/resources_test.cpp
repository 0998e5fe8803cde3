// Resources: the embedded 16-colour game icon and how it reaches the host, the ICO reader's refusals, and
// the arrow cursor.
#include <gtest/gtest.h>

#include <set>

#include "platform/win32/icon_file.h"
#include "platform/win32/icon_resource.h"
#include "tests/platform/win32/window_fixture.h"

namespace wintest {
namespace {

using ResourcesTest = WindowTest;

// The standard 16 colours an icon of 16 colours is drawn in, as 0xAARRGGBB.
const std::set<std::uint32_t> kSixteenColors = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

TEST_F(ResourcesTest, TheGameIconIsResource101Only) {
  const HICON icon = LoadIconA(kInstance, MAKEINTRESOURCEA(IDI_GAME_ICON));
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(kInstance, MAKEINTRESOURCEA(IDI_GAME_ICON)), icon);
  EXPECT_EQ(LoadIconA(kInstance, MAKEINTRESOURCEA(102)), nullptr);
  EXPECT_EQ(LoadIconA(kInstance, "game"), nullptr);
}

TEST_F(ResourcesTest, TheWindowIconIsA32By32PictureInSixteenColorsWithTransparentCorners) {
  ASSERT_NE(MakeWindow(), nullptr);
  ASSERT_EQ(screen->icon.width, 32);
  ASSERT_EQ(screen->icon.height, 32);
  const std::vector<std::uint32_t>& argb = screen->iconPixels;
  for (const int corner : {0, 31, 32 * 31, 32 * 32 - 1}) EXPECT_EQ(argb[corner] >> 24, 0u) << "corner " << corner;
  std::set<std::uint32_t> used;
  for (std::size_t i = 0; i < argb.size(); ++i) {
    if (argb[i] >> 24 == 0) continue;
    EXPECT_TRUE(kSixteenColors.contains(argb[i])) << "pixel " << i << " is " << std::hex << argb[i];
    used.insert(argb[i]);
  }
  EXPECT_GE(used.size(), 3u) << "a picture, not a plain tile";
  EXPECT_EQ(argb[16 * 32 + 16] >> 24, 0xFFu) << "the middle is opaque";
}

TEST_F(ResourcesTest, AClassWithoutAnIconOpensTheHostWindowWithoutOne) {
  const WNDCLASSA plain = ClassRecord("plain");
  ASSERT_NE(RegisterClassA(&plain), 0);
  ASSERT_NE(CreateWindowExA(0, "plain", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, kInstance, nullptr), nullptr);
  EXPECT_EQ(screen->icon.width, 0);
  EXPECT_EQ(screen->icon.argb, nullptr);
}

TEST(IcoFileTest, RefusesFilesThatAreNotWhole4BitIcons) {
  const std::span<const std::uint8_t> good = win32::GameIconFile();
  ASSERT_TRUE(win32::ReadIcoFile(good).has_value());
  const std::vector<std::uint8_t> whole(good.begin(), good.end());
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  };
  const Case cases[] = {
      {.what = "empty", .spoil = [](auto& bytes) { bytes.clear(); }},
      {.what = "cut short", .spoil = [](auto& bytes) { bytes.resize(bytes.size() - 1); }},
      {.what = "not an icon directory", .spoil = [](auto& bytes) { bytes[2] = 2; }},
      {.what = "image beyond the file", .spoil = [](auto& bytes) { bytes[18] = 0xFF; }},
      {.what = "8 bits per pixel", .spoil = [](auto& bytes) { bytes[22 + 14] = 8; }},
      {.what = "compressed", .spoil = [](auto& bytes) { bytes[22 + 16] = 1; }},
      {.what = "odd doubled height", .spoil = [](auto& bytes) { bytes[22 + 8] = 63; }},
      {.what = "colour index past the palette",
       .spoil =
           [](auto& bytes) {
             bytes[22 + 32] = 4;  // four colours used, pixels still index up to 15
           }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = whole;
    c.spoil(bytes);
    EXPECT_FALSE(win32::ReadIcoFile(bytes).has_value()) << c.what;
  }
}

TEST_F(ResourcesTest, TheArrowIsTheOnlyCursorAndComesFromTheSystem) {
  EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
  EXPECT_EQ(LoadCursorA(kInstance, IDC_ARROW), nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32513)), nullptr);
}

}  // namespace
}  // namespace wintest
