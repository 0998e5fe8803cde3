// Placeholder bitmap files until the file formats land: no palette and no screenshot.
#include "display/bitmap_files.h"

IDirectDrawPalette* CreateDirectDrawPalette(IDirectDraw7* /*device*/, const char* /*fileName*/) { return nullptr; }

bool SaveScreenshot(int /*x*/, int /*y*/, int /*width*/, int /*height*/, IDirectDrawSurface7* /*surface*/,
                    const char* /*fileName*/) {
  return false;
}
