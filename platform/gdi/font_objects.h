// Font objects made by CreateFontA, and the face a context draws its text with.
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_faces.h"

namespace gdi {

// The face of the context's selected font; the default face (the normal-weight sans-serif at the default cell)
// when none is selected, a stock font is, or the selected font has been deleted.
SizedFace& SelectedFace(const DeviceContext& dc);
// The font objects the process holds, live or kept for reuse, so tests can see per-frame fonts reuse them.
int FontObjectSlots();

}  // namespace gdi
