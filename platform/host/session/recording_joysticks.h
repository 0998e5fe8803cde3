// The joysticks as recorded: what the game reads on them written down as script lines.
#pragma once

#include <memory>

#include "platform/host/host.h"
#include "platform/host/session/recorder.h"

namespace host {

// Records what the joysticks report: the first joystick described, its controls as they change, its
// detachment. Controls are read as the game reads them, so a change is stamped with the presents before the read that
// saw it.
std::shared_ptr<Joysticks> RecordJoysticks(std::shared_ptr<Joysticks> inner, Recorder& recorder);

}  // namespace host
