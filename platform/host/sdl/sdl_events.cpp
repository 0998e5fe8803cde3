// SDL's events as the host reports them: mouse in picture pixels, keys as virtual keys, activation.
#include "platform/host/sdl/sdl_events.h"

#include <SDL2/SDL.h>

#include "platform/host/core/key_codes.h"
#include "platform/host/core/picture_fit.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/sdl/sdl_window_mode.h"

namespace host {
namespace {

// Positions are in picture pixels once there is a picture, the window's own before, and always on it: a
// pointer over the bars or outside the window reports the nearest edge.
void OnMouseMotion(const SDL_Event& event, SdlWindowState& state, EventSink& sink) {
  int x = event.motion.x;
  int y = event.motion.y;
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(state.window, &windowWidth, &windowHeight);
  if (state.pictureWidth > 0) {
    // The fit is worked out again for every motion from the window's size at that moment, so
    // positions stay right after a resize or a change of picture size.
    const PictureFit fit =
        PlacePicture(windowWidth, windowHeight, state.pictureWidth, state.pictureHeight, state.scaling);
    x = ClampToPicture(PictureCoordinate(x, fit.x, fit.width, state.pictureWidth), state.pictureWidth);
    y = ClampToPicture(PictureCoordinate(y, fit.y, fit.height, state.pictureHeight), state.pictureHeight);
  } else {
    x = ClampToPicture(x, windowWidth);
    y = ClampToPicture(y, windowHeight);
  }
  sink.MouseMoved(x, y);
}

void OnMouseButton(const SDL_Event& event, SdlWindowState& /*state*/, EventSink& sink) {
  const SDL_MouseButtonEvent& press = event.button;
  if (press.button != SDL_BUTTON_LEFT && press.button != SDL_BUTTON_RIGHT) return;
  const MouseButton button = press.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right;
  ButtonAction action = ButtonAction::Up;
  // SDL counts quick clicks in a row, and only the second is a double click: a triple click gives
  // Down, DoubleClick, Down, each followed by its Up. A release is Up whatever the count.
  if (press.state == SDL_PRESSED) action = press.clicks == 2 ? ButtonAction::DoubleClick : ButtonAction::Down;
  sink.MouseButtonChanged(button, action);
}

// Alt+Enter switches between full screen and a window; the game never sees that Enter.
bool IsWindowModeKey(const SDL_KeyboardEvent& key) {
  // Either Alt key counts. The keypad's Enter has a scancode of its own, so Alt with it goes on to
  // the game as an ordinary key.
  return key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0;
}

void OnKey(const SDL_Event& event, SdlWindowState& state, EventSink& sink) {
  if (IsWindowModeKey(event.key)) {
    // Only the first press switches; without the repeat test, holding the keys down would flip the
    // window back and forth. Repeats are swallowed with it.
    if (event.key.state == SDL_PRESSED && event.key.repeat == 0) ToggleWindowMode(state);
    return;
  }
  const SDL_Scancode scancode = event.key.keysym.scancode;
  const int virtualKey = VirtualKeyOf(scancode);
  // A key that has no virtual key is dropped here, so the sink never receives a virtual key of 0.
  if (virtualKey == 0) return;
  sink.KeyChanged({.virtualKey = virtualKey,
                   .scanCode = ScanCodeOf(virtualKey),
                   .down = event.key.state == SDL_PRESSED,
                   .repeat = event.key.repeat != 0});
}

void OnText(const SDL_Event& event, SdlWindowState& /*state*/, EventSink& sink) { sink.TextTyped(event.text.text); }

void OnQuit(const SDL_Event& /*event*/, SdlWindowState& /*state*/, EventSink& sink) { sink.CloseRequested(); }

void OnMinimised(SdlWindowState& state, EventSink& sink) {
  // While this flag is set, the focus handlers stay silent, so a focus loss that follows cannot
  // replace the minimised report with a plain deactivation.
  state.minimised = true;
  sink.ActivationChanged(false, true);
}

void OnRestored(SdlWindowState& state, EventSink& sink) {
  state.repaintAll = true;
  // SDL also sends this event when a maximised window returns to its normal size. That needs a
  // repaint but is no change of activation.
  if (!state.minimised) return;
  state.minimised = false;
  sink.ActivationChanged(true, false);
}

void OnFocusGained(SdlWindowState& state, EventSink& sink) {
  // Focus gained while still minimised is left to OnRestored, which reports the activation itself.
  // Focus that arrives after the restore reports it again, so the sink can get the same activation
  // twice.
  if (!state.minimised) sink.ActivationChanged(true, false);
}

void OnFocusLost(SdlWindowState& state, EventSink& sink) {
  if (!state.minimised) sink.ActivationChanged(false, false);
}

void OnExposed(SdlWindowState& state, EventSink& /*sink*/) {
  state.repaintAll = true;
  // Puts the window surface back on the screen at once, since the next frame may be some time
  // away.
  if (state.pictureShown) SDL_UpdateWindowSurface(state.window);
}

// Bound to SIZE_CHANGED, which SDL sends for changes made by the program as well as by the user;
// RESIZED would miss the program's own.
void OnResized(SdlWindowState& state, EventSink& /*sink*/) {
  state.repaintAll = true;
  FollowWindowSize(state);
}

// Closing the last window normally makes SDL send SDL_QUIT too, so one click can reach
// CloseRequested twice.
void OnCloseWindow(SdlWindowState& /*state*/, EventSink& sink) { sink.CloseRequested(); }

struct WindowHandler {
  Uint8 event;
  void (*handle)(SdlWindowState& state, EventSink& sink);
};

constexpr WindowHandler kWindowHandlers[] = {
    {.event = SDL_WINDOWEVENT_MINIMIZED, .handle = OnMinimised},
    {.event = SDL_WINDOWEVENT_RESTORED, .handle = OnRestored},
    {.event = SDL_WINDOWEVENT_FOCUS_GAINED, .handle = OnFocusGained},
    {.event = SDL_WINDOWEVENT_FOCUS_LOST, .handle = OnFocusLost},
    {.event = SDL_WINDOWEVENT_EXPOSED, .handle = OnExposed},
    {.event = SDL_WINDOWEVENT_SIZE_CHANGED, .handle = OnResized},
    {.event = SDL_WINDOWEVENT_CLOSE, .handle = OnCloseWindow},
};

// The scan does not stop at a match, so each window event needs a single row in the table; a
// second row would run as well. Events without a row do nothing.
void OnWindow(const SDL_Event& event, SdlWindowState& state, EventSink& sink) {
  for (const WindowHandler& handler : kWindowHandlers)
    if (handler.event == event.window.event) handler.handle(state, sink);
}

struct EventHandler {
  Uint32 type;
  void (*handle)(const SDL_Event& event, SdlWindowState& state, EventSink& sink);
};

constexpr EventHandler kEventHandlers[] = {
    {.type = SDL_MOUSEMOTION, .handle = OnMouseMotion},
    {.type = SDL_MOUSEBUTTONDOWN, .handle = OnMouseButton},
    {.type = SDL_MOUSEBUTTONUP, .handle = OnMouseButton},
    {.type = SDL_KEYDOWN, .handle = OnKey},
    {.type = SDL_KEYUP, .handle = OnKey},
    {.type = SDL_TEXTINPUT, .handle = OnText},
    {.type = SDL_WINDOWEVENT, .handle = OnWindow},
    {.type = SDL_QUIT, .handle = OnQuit},
};

}  // namespace

// Window events pass through two tables, first by type to OnWindow, then by their window event
// code.
void TranslateSdlEvent(const SDL_Event& event, SdlWindowState& state, EventSink& sink) {
  for (const EventHandler& handler : kEventHandlers)
    if (handler.type == event.type) handler.handle(event, state, sink);
}

}  // namespace host
