// The events of a parsed script packed into sixteen bytes each, their texts in one string.
#include "platform/host/script/script_events.h"

#include <cstring>

namespace host {
namespace {

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

void ScriptEvents::Add(const ScriptEvent& event) {
  Packed packed{.presents = event.presentsBefore,
                .kind = Byte(static_cast<int>(event.kind)),
                .a = 0,
                .b = 0,
                .c = 0,
                .x = 0,
                .y = 0};
  const bool hasText = event.kind == ScriptEventKind::Char || event.kind == ScriptEventKind::Shot ||
                       (event.kind == ScriptEventKind::Joystick && event.joystick == JoystickAction::Attach);
  switch (event.kind) {
    case ScriptEventKind::Mouse:
      packed.x = event.x;
      packed.y = event.y;
      break;
    case ScriptEventKind::Button:
      packed.a = Byte(static_cast<int>(event.button));
      packed.b = Byte(static_cast<int>(event.action));
      break;
    case ScriptEventKind::Key:
      packed.x = event.key.virtualKey;
      packed.y = event.key.scanCode;
      packed.a = Byte(event.key.down);
      packed.b = Byte(event.key.repeat);
      break;
    case ScriptEventKind::Activation:
      packed.a = Byte(static_cast<int>(event.activation));
      break;
    case ScriptEventKind::Joystick:
      packed.a = Byte(static_cast<int>(event.joystick));
      packed.b = Byte(event.axes | event.hats << 4);
      packed.c = Byte(event.buttons);
      packed.x = event.control;
      packed.y = event.value;
      break;
    case ScriptEventKind::Shot: {
      char line[sizeof(std::int32_t)];
      std::memcpy(line, &event.line, sizeof line);
      texts_.append(line, sizeof line);
      break;
    }
    case ScriptEventKind::Char:
    case ScriptEventKind::Close:
      break;
  }
  if (hasText) {
    packed.x = static_cast<std::int32_t>(texts_.size());
    packed.y = static_cast<std::int32_t>(event.text.size());
    texts_.append(event.text);
  }
  packed_.push_back(packed);
}

void ScriptEvents::Clear() {
  packed_.clear();
  texts_.clear();
}

std::string_view ScriptEvents::Text(const Packed& packed) const {
  return std::string_view(texts_).substr(static_cast<std::size_t>(packed.x), static_cast<std::size_t>(packed.y));
}

std::string_view ScriptEvents::ShotName(std::size_t index) const { return Text(packed_[index]); }

ScriptEvent ScriptEvents::operator[](std::size_t index) const {
  const Packed& packed = packed_[index];
  ScriptEvent event;
  event.presentsBefore = packed.presents;
  event.kind = static_cast<ScriptEventKind>(packed.kind);
  switch (event.kind) {
    case ScriptEventKind::Mouse:
      event.x = packed.x;
      event.y = packed.y;
      break;
    case ScriptEventKind::Button:
      event.button = static_cast<MouseButton>(packed.a);
      event.action = static_cast<ButtonAction>(packed.b);
      break;
    case ScriptEventKind::Key:
      event.key = {.virtualKey = packed.x, .scanCode = packed.y, .down = packed.a != 0, .repeat = packed.b != 0};
      break;
    case ScriptEventKind::Activation:
      event.activation = static_cast<ActivationKind>(packed.a);
      break;
    case ScriptEventKind::Joystick:
      event.joystick = static_cast<JoystickAction>(packed.a);
      if (event.joystick == JoystickAction::Attach) {
        event.axes = packed.b & 0x0F;
        event.hats = packed.b >> 4;
        event.buttons = packed.c;
        event.text = std::string(Text(packed));
      } else {
        event.control = packed.x;
        event.value = packed.y;
      }
      break;
    case ScriptEventKind::Shot:
      std::memcpy(&event.line, texts_.data() + packed.x - sizeof(std::int32_t), sizeof(std::int32_t));
      event.text = std::string(Text(packed));
      break;
    case ScriptEventKind::Char:
      event.text = std::string(Text(packed));
      break;
    case ScriptEventKind::Close:
      break;
  }
  return event;
}

}  // namespace host
