// The SDL host's joysticks: SDL's attached joysticks (game controllers among them) in SDL's order, polled.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/host/host_parts.h"

namespace host {
namespace {

// A hat's SDL direction bits (up 1, right 2, down 4, left 8) as hundredths of a degree clockwise from north;
// centred, and impossible pairs such as up and down together, read -1.
constexpr int kHatAngles[16] = {
    -1,     // none
    0,      // up
    9000,   // right
    4500,   // up right
    18000,  // down
    -1,     // up down
    13500,  // right down
    -1,     // up right down
    27000,  // left
    31500,  // up left
    -1,     // right left
    -1,     // up right left
    22500,  // down left
    -1,     // up down left
    -1,     // right down left
    -1,     // all four
};

struct OpenStick {
  SDL_JoystickID id;
  SDL_Joystick* joystick;
};

class SdlJoysticks final : public Joysticks {
 public:
  ~SdlJoysticks() override;

  int Count() override;
  int IdAt(int index) override;
  bool Describe(int id, JoystickInfo& info) override;
  bool Read(int id, JoystickReading& reading) override;

 private:
  // Starts SDL's joystick subsystem on first use; false when it cannot start (then there are no joysticks).
  bool Started();
  int DeviceIndexOf(int id);
  // The open joystick with this id, opening it the first time; null (and closed) once it is not attached.
  SDL_Joystick* Opened(int id);
  // Brings SDL's device list up to date and takes its device events: a joystick pulled out is closed at once,
  // so one plugged in later, even under the same id, is opened afresh.
  void TakeDeviceEvents();
  void Close(SDL_JoystickID id);

  enum class State { NotTried, Running, Failed } state_ = State::NotTried;
  std::vector<OpenStick> open_;
};

SdlJoysticks::~SdlJoysticks() {
  for (const OpenStick& stick : open_) SDL_JoystickClose(stick.joystick);
  if (state_ == State::Running) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlJoysticks::Started() {
  if (state_ == State::NotTried) {
    // The device is used in the background as well: a game reads it whether or not its window has focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The joysticks are brought up to date here, when the game reads them, not in every pump of the screen.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    state_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0 ? State::Running : State::Failed;
    // Joysticks are polled, so only their plug and pull events go into SDL's queue, where this part takes them.
    if (state_ == State::Running) {
      SDL_JoystickEventState(SDL_IGNORE);
      SDL_EventState(SDL_JOYDEVICEADDED, SDL_ENABLE);
      SDL_EventState(SDL_JOYDEVICEREMOVED, SDL_ENABLE);
    }
  }
  return state_ == State::Running;
}

void SdlJoysticks::TakeDeviceEvents() {
  SDL_JoystickUpdate();
  SDL_Event events[8];
  int taken = 0;
  while ((taken = SDL_PeepEvents(events, 8, SDL_GETEVENT, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED)) > 0)
    for (int i = 0; i < taken; ++i)
      if (events[i].type == SDL_JOYDEVICEREMOVED) Close(events[i].jdevice.which);
}

void SdlJoysticks::Close(SDL_JoystickID id) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->id != id) continue;
    SDL_JoystickClose(it->joystick);
    open_.erase(it);
    return;
  }
}

int SdlJoysticks::Count() {
  if (!Started()) return 0;
  TakeDeviceEvents();
  return std::max(SDL_NumJoysticks(), 0);
}

int SdlJoysticks::IdAt(int index) {
  if (!Started() || index < 0 || index >= SDL_NumJoysticks()) return -1;
  return SDL_JoystickGetDeviceInstanceID(index);
}

int SdlJoysticks::DeviceIndexOf(int id) {
  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index)
    if (SDL_JoystickGetDeviceInstanceID(index) == id) return index;
  return -1;
}

bool SdlJoysticks::Describe(int id, JoystickInfo& info) {
  if (!Started()) return false;
  SDL_Joystick* joystick = Opened(id);
  if (joystick == nullptr) return false;
  info = {};
  const SDL_JoystickGUID guid = SDL_JoystickGetGUID(joystick);
  static_assert(sizeof guid.data == sizeof info.product);
  std::memcpy(info.product, guid.data, sizeof info.product);
  const char* name = SDL_JoystickName(joystick);
  std::snprintf(info.name, sizeof info.name, "%s", name != nullptr ? name : "");
  info.axisCount = std::clamp(SDL_JoystickNumAxes(joystick), 0, JoystickReading::kMaxAxes);
  info.hatCount = std::clamp(SDL_JoystickNumHats(joystick), 0, JoystickReading::kMaxHats);
  info.buttonCount = std::clamp(SDL_JoystickNumButtons(joystick), 0, JoystickReading::kMaxButtons);
  return true;
}

SDL_Joystick* SdlJoysticks::Opened(int id) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->id != id) continue;
    if (SDL_JoystickGetAttached(it->joystick)) return it->joystick;
    SDL_JoystickClose(it->joystick);
    open_.erase(it);
    return nullptr;
  }
  const int index = DeviceIndexOf(id);
  if (index < 0) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (joystick != nullptr) open_.push_back({.id = id, .joystick = joystick});
  return joystick;
}

bool SdlJoysticks::Read(int id, JoystickReading& reading) {
  if (!Started()) return false;
  TakeDeviceEvents();
  SDL_Joystick* joystick = Opened(id);
  if (joystick == nullptr) return false;
  const int axes = std::min(SDL_JoystickNumAxes(joystick), JoystickReading::kMaxAxes);
  const int hats = std::min(SDL_JoystickNumHats(joystick), JoystickReading::kMaxHats);
  const int buttons = std::min(SDL_JoystickNumButtons(joystick), JoystickReading::kMaxButtons);
  reading = {};
  for (int i = 0; i < axes; ++i) reading.axes[i] = SDL_JoystickGetAxis(joystick, i);
  for (int i = 0; i < JoystickReading::kMaxHats; ++i)
    reading.hats[i] = i < hats ? kHatAngles[SDL_JoystickGetHat(joystick, i) & 0xF] : -1;
  for (int i = 0; i < buttons; ++i) reading.buttons[i] = SDL_JoystickGetButton(joystick, i) != 0;
  return true;
}

}  // namespace

std::unique_ptr<Joysticks> MakeSdlJoysticks() { return std::make_unique<SdlJoysticks>(); }

}  // namespace host
