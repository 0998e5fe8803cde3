// Placeholder Audio of the host until its own implementation lands: every entry keeps its default.
#include "platform/host/host_parts.h"

namespace host {

std::unique_ptr<Audio> MakeSdlAudio() { return std::make_unique<Audio>(); }

}  // namespace host
