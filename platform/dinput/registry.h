// The registry of every DirectInput object alive, so the test reset can end them all.
#pragma once

#include "platform/com/registry.h"

namespace dinput {

// Owns the input objects and the devices. A device outlives the input object that made it.
com::Registry& Objects();

// Deletes every object: the state at process start. Called by the test reset.
void ResetDirectInput();

}  // namespace dinput
