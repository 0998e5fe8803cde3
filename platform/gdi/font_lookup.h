// The font lookup below the face names: fontconfig on a desktop, a fixed table of the packed files in a browser.
#pragma once

#include <string_view>

#include "platform/gdi/font_files.h"

namespace gdi {

// A CreateFontA weight (100 thin .. 900 black, 0 don't care) on the lookup's own scale.
int LookupWeightOf(int weight);

// The best file for a family at a weight on the lookup's scale and a slant, opened.
ResolvedFont LookUpFont(std::string_view family, int lookupWeight, bool italic);

// The opened file at a path and face index, opening it the first time; null when FreeType cannot use it.
const FontFile* OpenFontFile(const char* path, int index);

}  // namespace gdi
