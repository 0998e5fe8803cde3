// The display's own pieces that InitDirectDraw and MatchColor use; the framework's own, not for games.
#pragma once

#include "display/display.h"

// The one-pixel surface MatchColor draws on to learn a colour's pixel value; null until InitDirectDraw makes
// it and after ShutdownDirectDraw.
extern IDirectDrawSurface7* pProbeSurface;

// Creates the primary with its back buffer, the canvas and the probe; false at the first that fails.
bool CreateMainSurfaces();
