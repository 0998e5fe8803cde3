// Fonts as objects: the substitutes table, fontconfig's files for the faces the framework asks for, selecting
// and deleting fonts and stock objects, and a font made and deleted every frame adding nothing to the caches.
#include "platform/gdi/font_objects.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/font_faces.h"
#include "platform/gdi/font_files.h"
#include "platform/gdi/font_substitutes.h"
#include "tests/platform/gdi/text_fixture.h"

namespace gditest {
namespace {

TEST(FontSubstitutesTest, ScriptSuffixedNamesAndAliasesStandForTheirBaseFace) {
  struct Case {
    const char* name;
    const char* face;
  };
  const Case cases[] = {
      {"Arial Cyr", "Arial"},
      {"Arial CE", "Arial"},
      {"Arial Greek", "Arial"},
      {"Arial Tur", "Arial"},
      {"Arial Baltic", "Arial"},
      {"arial cyr", "Arial"},
      {"Times New Roman Cyr", "Times New Roman"},
      {"Times New Roman Baltic", "Times New Roman"},
      {"Courier New Cyr", "Courier New"},
      {"Courier New Greek", "Courier New"},
      {"Helvetica", "Arial"},
      {"Times", "Times New Roman"},
      {"Courier", "Courier New"},
      {"Arial", "Arial"},
      {"Arial Narrow", "Arial Narrow"},
      {"Tahoma Cyr", "Tahoma Cyr"},
      {" Cyr", " Cyr"},
      {"Cyr", "Cyr"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(gdi::SubstituteFace(c.name), c.face) << c.name;
}

std::string FileName(const gdi::ResolvedFont& font) {
  if (font.file == nullptr) return "(none)";
  const std::string& path = font.file->path;
  return path.substr(path.find_last_of('/') + 1);
}

TEST(FontResolutionTest, FaceNamesAtAWeightAndSlantComeToTheMetricCompatibleFiles) {
  struct Case {
    const char* face;
    int weight;
    bool italic;
    const char* file;
  };
  const Case cases[] = {
      {"Arial Cyr", FW_BOLD, false, "LiberationSans-Bold.ttf"},
      {"Arial Cyr", FW_NORMAL, false, "LiberationSans-Regular.ttf"},
      {"Arial Cyr", 0, false, "LiberationSans-Regular.ttf"},
      {"Arial CE", 600, false, "LiberationSans-Bold.ttf"},
      {"Arial", FW_NORMAL, true, "LiberationSans-Italic.ttf"},
      {"Arial Cyr", FW_BOLD, true, "LiberationSans-BoldItalic.ttf"},
      {"Times New Roman Cyr", FW_BOLD, false, "LiberationSerif-Bold.ttf"},
      {"Courier New Cyr", FW_NORMAL, false, "LiberationMono-Regular.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " at " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
    const gdi::ResolvedFont font = gdi::ResolveFont(c.face, c.weight, c.italic);
    EXPECT_EQ(FileName(font), c.file);
    EXPECT_FALSE(font.embolden) << "the family has a real weight";
    const gdi::FontCacheCounts before = gdi::CountFontCache();
    EXPECT_EQ(gdi::ResolveFont(c.face, c.weight, c.italic).file, font.file) << "the same file object again";
    EXPECT_EQ(gdi::CountFontCache().resolutions, before.resolutions) << "found without fontconfig";
  }
}

class FontObjectTest : public ddtest::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    SetMode(16);
    surface = Offscreen(64, 32);
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  }
  void TearDown() override {
    if (dc != nullptr) surface->ReleaseDC(dc);
    DeviceTest::TearDown();
  }

  static HFONT MakeFont(int height, const char* face = "Arial Cyr") {
    return CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, VARIABLE_PITCH | FF_DONTCARE, face);
  }

  IDirectDrawSurface7* surface = nullptr;
  HDC dc = nullptr;
};

TEST_F(FontObjectTest, SelectObjectReturnsWhatItReplacesOfEachKind) {
  const HFONT first = MakeFont(20);
  const HFONT second = MakeFont(-12, "Times New Roman Cyr");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(SelectObject(dc, first), GetStockObject(SYSTEM_FONT)) << "a new context holds the system font";
  EXPECT_EQ(SelectObject(dc, second), first);
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), second);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(NULL_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(nullptr, first), nullptr);
  EXPECT_EQ(DeleteObject(first), TRUE);
  EXPECT_EQ(DeleteObject(second), TRUE);
}

TEST_F(FontObjectTest, DeleteObjectTakesFontsOnceAndLeavesStockObjects) {
  const HFONT font = MakeFont(20);
  EXPECT_EQ(DeleteObject(font), TRUE);
  EXPECT_EQ(DeleteObject(font), FALSE) << "already deleted";
  EXPECT_EQ(SelectObject(dc, font), nullptr) << "a deleted font cannot be selected";
  for (int stock : {WHITE_BRUSH, NULL_PEN, SYSTEM_FONT}) {
    EXPECT_EQ(DeleteObject(GetStockObject(stock)), TRUE) << stock;
    EXPECT_NE(SelectObject(dc, GetStockObject(stock)), nullptr) << stock << " is still usable";
  }
  EXPECT_EQ(DeleteObject(nullptr), FALSE);
  int notAnObject = 0;
  EXPECT_EQ(DeleteObject(reinterpret_cast<HGDIOBJ>(&notAnObject)), FALSE);
}

TEST_F(FontObjectTest, AContextWhoseFontIsDeletedDrawsWithTheDefaultFace) {
  surface->ReleaseDC(dc);
  ddtest::WriteSurface(surface, ddtest::Picture(64, 32, [](int, int) { return 0u; }));
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  const HFONT font = MakeFont(28);
  SelectObject(dc, font);
  EXPECT_EQ(DeleteObject(font), TRUE);
  SetBkColor(dc, RGB(255, 255, 255));
  EXPECT_EQ(TextOutA(dc, 0, 0, " ", 1), TRUE);
  surface->ReleaseDC(dc);
  dc = nullptr;
  const RECT box = BoundsOf(ddtest::ReadSurface(surface), [](std::uint32_t p) { return p == 0xFFFF; });
  EXPECT_EQ(box.bottom - box.top, 16) << "the default cell, not the deleted font's 28";
}

TEST_F(FontObjectTest, AFontMadeAndDeletedEveryFrameAddsNothingAfterTheFirst) {
  surface->ReleaseDC(dc);
  dc = nullptr;
  const Pen pen = {.height = 20};
  // The first frame draws every character the later ones use.
  ASSERT_TRUE(DrawText(surface, 60, 30, "0123456789 ", pen));
  const gdi::FontCacheCounts warm = gdi::CountFontCache();
  const int slots = gdi::FontObjectSlots();
  for (int frame = 0; frame < 200; ++frame) {
    const std::string counter = std::to_string(frame % 100) + "   " + std::to_string(400 + frame) + " 300";
    ASSERT_TRUE(DrawText(surface, 60, 30, counter, pen));
  }
  const gdi::FontCacheCounts after = gdi::CountFontCache();
  EXPECT_EQ(after.resolutions, warm.resolutions) << "fontconfig was asked again";
  EXPECT_EQ(after.files, warm.files) << "a font file was opened again";
  EXPECT_EQ(after.faces, warm.faces) << "a size was made again";
  EXPECT_EQ(after.glyphs, warm.glyphs) << "a glyph was rendered again";
  EXPECT_EQ(gdi::FontObjectSlots(), slots) << "a font object was allocated again";
}

TEST_F(FontObjectTest, HeightsOfTheSameFaceShareItsFileAndDifferentHeightsGetTheirOwnSize) {
  const gdi::FontCacheCounts before = gdi::CountFontCache();
  const int heights[] = {17, 17, -17, 41, -41};
  for (int height : heights) DeleteObject(MakeFont(height));
  const gdi::FontCacheCounts after = gdi::CountFontCache();
  EXPECT_LE(after.files - before.files, 1);
  EXPECT_LE(after.faces - before.faces, 4);
  for (int height : heights) DeleteObject(MakeFont(height));
  EXPECT_EQ(gdi::CountFontCache().faces, after.faces);
}

}  // namespace
}  // namespace gditest
