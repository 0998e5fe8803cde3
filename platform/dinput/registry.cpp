// The registry of DirectInput objects alive.
#include "platform/dinput/registry.h"

namespace dinput {

com::Registry& Objects() {
  static com::Registry objects;
  return objects;
}

void ResetDirectInput() { Objects().Clear(); }

}  // namespace dinput
