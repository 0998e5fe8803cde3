// The virtual joystick over SDL's own virtual-device calls.
#include "tests/platform/dinput/virtual_joystick.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace testsdl {
namespace {

SDL_Joystick* AsSdl(void* joystick) { return static_cast<SDL_Joystick*>(joystick); }

}  // namespace

VirtualJoystick::VirtualJoystick(int axes, int buttons, int hats, bool gameController)
    : axes_(axes), buttons_(buttons), hats_(hats), gameController_(gameController) {
  // Held for the joystick's life, so the host stopping its joysticks does not take SDL's down with them.
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  Plug();
}

VirtualJoystick::~VirtualJoystick() {
  Unplug();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualJoystick::Plug() {
  if (joystick_ != nullptr) return;
  const SDL_JoystickType type = gameController_ ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  const int index = SDL_JoystickAttachVirtual(type, axes_, buttons_, hats_);
  ASSERT_GE(index, 0) << SDL_GetError();
  joystick_ = SDL_JoystickOpen(index);
  ASSERT_NE(joystick_, nullptr) << SDL_GetError();
}

void VirtualJoystick::Unplug() {
  if (joystick_ == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(AsSdl(joystick_));
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    }
  }
  SDL_JoystickClose(AsSdl(joystick_));
  joystick_ = nullptr;
}

void VirtualJoystick::SetAxis(int axis, int value) {
  EXPECT_EQ(SDL_JoystickSetVirtualAxis(AsSdl(joystick_), axis, static_cast<Sint16>(value)), 0) << SDL_GetError();
}

void VirtualJoystick::SetButton(int button, bool down) {
  EXPECT_EQ(SDL_JoystickSetVirtualButton(AsSdl(joystick_), button, down ? 1 : 0), 0) << SDL_GetError();
}

void VirtualJoystick::SetHat(int hat, std::uint8_t directions) {
  EXPECT_EQ(SDL_JoystickSetVirtualHat(AsSdl(joystick_), hat, directions), 0) << SDL_GetError();
}

}  // namespace testsdl
