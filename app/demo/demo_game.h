// The demonstration game's own state: the marker sprite.
#pragma once

#include <vantel.h>

// The button sprite from data\button.bmp, loaded by InitColors; null when it could not be loaded, and then the
// frames are drawn without markers.
extern IDirectDrawSurface7* pButtonSurface;
