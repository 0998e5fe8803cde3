// Placeholder sound until the sound devices land: the device always starts and holds nothing.
#include "sound/sound_buffers.h"

bool InitDirectSound(HWND /*window*/) { return true; }

void ShutdownDirectSound() {}
