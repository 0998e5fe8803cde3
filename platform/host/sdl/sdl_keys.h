// Translation of SDL's keys into the virtual key codes the host reports.
#pragma once

#include <SDL2/SDL_scancode.h>

namespace host {

// The virtual key of a physical key, by its position on a US keyboard; 0 for a key the layer does not know.
int VirtualKeyOf(SDL_Scancode scancode);

}  // namespace host
