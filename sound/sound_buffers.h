// The sound device and the table of 400 sound buffers.
#pragma once

#include "platform/win32/win32_types.h"

// Creates the sound device for the window; true when it is ready.
bool InitDirectSound(HWND window);
// Releases every sound buffer and the device; does nothing the second time.
void ShutdownDirectSound();
