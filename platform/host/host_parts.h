// Factories of each host's parts, used only by the host selection.
#pragma once

#include <memory>

#include "platform/host/host.h"

namespace host {

std::unique_ptr<Screen> MakeSdlScreen();
std::unique_ptr<Audio> MakeSdlAudio();
std::unique_ptr<Joysticks> MakeSdlJoysticks();

std::unique_ptr<Screen> MakeHeadlessScreen();
std::unique_ptr<Audio> MakeHeadlessAudio();
std::unique_ptr<Joysticks> MakeHeadlessJoysticks();

}  // namespace host
