// A virtual joystick plugged into SDL: a real device to SDL's joystick API, which the test moves.
#pragma once

#include <cstdint>

namespace testsdl {

class VirtualJoystick {
 public:
  // Plugs in a joystick with these controls, all centred and up; a game controller to SDL when asked.
  VirtualJoystick(int axes, int buttons, int hats, bool gameController = false);
  ~VirtualJoystick();
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  // Pulls it out.
  void Unplug();
  // Plugs an identical joystick back in: the same make and model, a new device to SDL, centred and up.
  void Plug();

  // Moves a control; SDL takes the change at its next joystick update.
  void SetAxis(int axis, int value);
  void SetButton(int button, bool down);
  // A hat as SDL's direction bits (SDL_HAT_UP, SDL_HAT_RIGHT, ...).
  void SetHat(int hat, std::uint8_t directions);

 private:
  int axes_;
  int buttons_;
  int hats_;
  bool gameController_;
  // SDL_Joystick, kept opaque so tests need not include SDL.
  void* joystick_ = nullptr;
};

}  // namespace testsdl
