// The SDL window's two modes: over the whole desktop with the pointer kept on the picture, or a resizable
// window of the picture's aspect for development. Alt+Enter switches between them.
#pragma once

#include "platform/host/sdl/sdl_window_state.h"

namespace host {

// Covers the desktop with the window and confines the pointer to the picture's rectangle; false after a
// line on standard error saying why.
bool ShowFullScreen(SdlWindowState& state);
// A bordered, resizable window: at first the largest whole multiple of the picture that fits the desktop's
// usable area, centred on it; later the size it had when last windowed.
void ShowWindowed(SdlWindowState& state);
void ToggleWindowMode(SdlWindowState& state);
// After the window's size changed: a window goes back to the picture's aspect, and the pointer's confinement
// follows the picture's new rectangle.
void FollowWindowSize(SdlWindowState& state);

}  // namespace host
