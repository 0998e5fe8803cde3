// Placeholder Screen of the host until its own implementation lands: every entry keeps its default.
#include "platform/host/host_parts.h"

namespace host {

std::unique_ptr<Screen> MakeHeadlessScreen() { return std::make_unique<Screen>(); }

}  // namespace host
