// CreateFontA, SelectObject and DeleteObject: logical fonts kept in reusable slots over the cached faces.
#include "platform/gdi/font_objects.h"

#include <array>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi {
namespace {

// A face name keeps at most 31 characters and its terminator, as a logical font does.
constexpr std::size_t kFaceNameSize = 32;
// The family the default face is matched from.
constexpr const char* kDefaultFamily = "sans-serif";

// What CreateFontA was asked for, and the face that answers it.
struct FontObject {
  int height = 0;
  int weight = 0;
  bool italic = false;
  DWORD charSet = 0;
  std::array<char, kFaceNameSize> face{};
  SizedFace* sized = nullptr;
  bool live = false;
};

// Slots are reused once deleted, so a font made and deleted every frame allocates nothing after the first.
// Never destroyed, like the faces they point at.
std::vector<std::unique_ptr<FontObject>>& Fonts() {
  static auto* fonts = new std::vector<std::unique_ptr<FontObject>>;
  return *fonts;
}

HGDIOBJ HandleOf(FontObject& font) { return reinterpret_cast<HGDIOBJ>(&font); }

FontObject* LiveFont(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  for (const auto& font : Fonts())
    if (font->live && HandleOf(*font) == handle) return font.get();
  return nullptr;
}

FontObject& FreeSlot() {
  for (const auto& font : Fonts())
    if (!font->live) return *font;
  Fonts().push_back(std::make_unique<FontObject>());
  return *Fonts().back();
}

void CopyFaceName(LPCSTR name, std::array<char, kFaceNameSize>& face) {
  std::size_t length = 0;
  if (name != nullptr)
    for (; length + 1 < face.size() && name[length] != '\0'; ++length) face[length] = name[length];
  face[length] = '\0';
}

SizedFace& DefaultFace() {
  static SizedFace& face = FaceAt(ResolveFont(kDefaultFamily, FW_NORMAL, false), 0);
  return face;
}

// Puts `object` into a context's slot and returns what it held, the stock default standing for an empty slot.
HGDIOBJ Exchange(HGDIOBJ& slot, HGDIOBJ object, int stockDefault) {
  const HGDIOBJ previous = slot != nullptr ? slot : GetStockObject(stockDefault);
  slot = object;
  return previous;
}

}  // namespace

SizedFace& SelectedFace(const DeviceContext& dc) {
  const FontObject* font = LiveFont(dc.font);
  return font != nullptr ? *font->sized : DefaultFace();
}

int FontObjectSlots() { return static_cast<int>(Fonts().size()); }

}  // namespace gdi

HFONT CreateFontA(int height, int /*width*/, int /*escapement*/, int /*orientation*/, int weight, DWORD italic,
                  DWORD /*underline*/, DWORD /*strikeOut*/, DWORD charSet, DWORD /*outPrecision*/,
                  DWORD /*clipPrecision*/, DWORD /*quality*/, DWORD /*pitchAndFamily*/, LPCSTR face) {
  gdi::FontObject& font = gdi::FreeSlot();
  font = {.height = height,
          .weight = weight,
          .italic = italic != 0,
          .charSet = charSet,
          .face = {},
          .sized = nullptr,
          .live = true};
  gdi::CopyFaceName(face, font.face);
  font.sized = &gdi::FaceAt(gdi::ResolveFont(font.face.data(), weight, font.italic), height);
  return gdi::HandleOf(font);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  gdi::DeviceContext* dc = gdi::OpenContextOf(handle);
  if (dc == nullptr || object == nullptr) return nullptr;
  switch (gdi::StockKindOf(object)) {
    case gdi::StockKind::Brush:
      return gdi::Exchange(dc->brush, object, WHITE_BRUSH);
    case gdi::StockKind::Pen:
      return gdi::Exchange(dc->pen, object, BLACK_PEN);
    case gdi::StockKind::Font:
      return gdi::Exchange(dc->font, object, SYSTEM_FONT);
    case gdi::StockKind::None:
      break;
  }
  return gdi::LiveFont(object) != nullptr ? gdi::Exchange(dc->font, object, SYSTEM_FONT) : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (object != nullptr && gdi::StockKindOf(object) != gdi::StockKind::None) return TRUE;
  gdi::FontObject* font = gdi::LiveFont(object);
  if (font == nullptr) return FALSE;
  font->live = false;
  return TRUE;
}
