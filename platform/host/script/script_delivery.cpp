// Handing a script's events to the sink as the machine would report them.
#include "platform/host/script/script_delivery.h"

namespace host {

void DeliverScriptEvent(const ScriptEvent& event, EventSink& sink) {
  switch (event.kind) {
    case ScriptEventKind::Mouse:
      sink.MouseMoved(event.x, event.y);
      return;
    case ScriptEventKind::Button:
      sink.MouseButtonChanged(event.button, event.action);
      return;
    case ScriptEventKind::Key:
      sink.KeyChanged(event.key);
      return;
    case ScriptEventKind::Char:
      sink.TextTyped(event.text);
      return;
    case ScriptEventKind::Activation:
      sink.ActivationChanged(
          event.activation == ActivationKind::Activate || event.activation == ActivationKind::Restore,
          event.activation == ActivationKind::Minimise);
      return;
    case ScriptEventKind::Shot:
      sink.ShotRequested(event.text, event.line);
      return;
    case ScriptEventKind::Joystick:
      return;
    case ScriptEventKind::Close:
      sink.CloseRequested();
      return;
  }
}

}  // namespace host
