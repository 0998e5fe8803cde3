// Placeholder Joysticks of the host until its own implementation lands: every entry keeps its default.
#include "platform/host/host_parts.h"

namespace host {

std::unique_ptr<Joysticks> MakeSdlJoysticks() { return std::make_unique<Joysticks>(); }

}  // namespace host
