// The font lookup through fontconfig: the best installed file for a family, weight and slant.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gdi/font_lookup.h"

namespace gdi {
namespace {

// Starts fontconfig once. Its configuration is given back at exit: without that, parts of it count as leaked.
bool FontconfigStarted() {
  static const bool started = [] {
    if (FcInit() != FcTrue) return false;
    std::atexit(FcFini);
    return true;
  }();
  return started;
}

}  // namespace

// A CreateFontA weight (100 thin .. 900 black, 0 don't care) on fontconfig's scale.
int LookupWeightOf(int weight) {
  if (weight <= 0) return FC_WEIGHT_REGULAR;
  return FcWeightFromOpenType(std::min(weight, 1000));
}

// Asks fontconfig for the best file for a family at a weight and slant.
ResolvedFont LookUpFont(std::string_view family, int lookupWeight, bool italic) {
  if (!FontconfigStarted()) return {.file = nullptr, .embolden = false};
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, lookupWeight);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  ResolvedFont font = {.file = nullptr, .embolden = false};
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    int index = 0;
    FcBool embolden = FcFalse;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    font = {.file = OpenFontFile(reinterpret_cast<const char*>(path), index), .embolden = embolden == FcTrue};
  }
  if (match != nullptr) FcPatternDestroy(match);
  return font;
}

}  // namespace gdi
