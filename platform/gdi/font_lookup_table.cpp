// The font lookup in a browser, which has no fontconfig: a fixed table of the Liberation Sans files packed with
// the page, at the paths the desktop's fontconfig gives them, so the same faces render the same text.
#include <array>

#include "platform/gdi/font_lookup.h"

namespace gdi {
namespace {

constexpr int kRegularWeight = 400;
// Where fontconfig's closest weight turns from the regular file to the bold one.
constexpr int kBoldFrom = 600;

// Indexed by bold * 2 + italic.
constexpr std::array<const char*, 4> kSansFiles = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf",
};

}  // namespace

int LookupWeightOf(int weight) { return weight <= 0 ? kRegularWeight : weight; }

// Every family comes to Liberation Sans, the one family the page packs.
ResolvedFont LookUpFont(std::string_view /*family*/, int lookupWeight, bool italic) {
  const int bold = lookupWeight >= kBoldFrom ? 1 : 0;
  return {.file = OpenFontFile(kSansFiles[static_cast<std::size_t>(bold * 2 + (italic ? 1 : 0))], 0),
          .embolden = false};
}

}  // namespace gdi
