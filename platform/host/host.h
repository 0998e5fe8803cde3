// The host: the parts of the machine that differ between a desktop and a headless run (the screen and its
// events, audio, joysticks and the clock). The platform families reach files and fonts directly, not through it.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

enum class MouseButton { Left, Right };
enum class ButtonAction { Down, Up, DoubleClick };

// A key as the layer above knows it: a virtual key code (VK_* values, ASCII for digits and letters).
struct KeyEvent {
  int virtualKey;
  int scanCode;
  bool down;
  bool repeat;
};

// Receives what the machine reports; the message layer turns it into window messages. The screen calls it only
// from inside PumpEvents, on the game's thread.
class EventSink {
 public:
  virtual void MouseMoved(int x, int y) = 0;
  virtual void MouseButtonChanged(MouseButton button, ButtonAction action) = 0;
  virtual void KeyChanged(const KeyEvent& key) = 0;
  // Typed text, UTF-8.
  virtual void TextTyped(std::string_view utf8) = 0;
  virtual void ActivationChanged(bool active, bool minimised) = 0;
  virtual void CloseRequested() = 0;
  // A script's line (from 1) asks for the screen as presented last to be written to this file (the session
  // writes it, and names the line if it cannot).
  virtual void ShotRequested(std::string_view file, int scriptLine) = 0;

 protected:
  ~EventSink() = default;
};

// One picture for the screen: rows of 8-bit indices, 16-bit R5G6B5 or 32-bit X8R8G8B8 pixels.
struct Frame {
  const void* pixels;
  int width;
  int height;
  int pitch;
  int bitsPerPixel;
  // 256 colours as 0x00RRGGBB, used only at 8 bits.
  const std::uint32_t* palette;
  // One flag a row, nonzero where the row may differ from the frame presented before; null when unknown, and
  // the host then finds the changed rows itself.
  const std::uint8_t* rowsChanged = nullptr;
};

// Whether the frame holds a picture that can be read: pixels, a size, and a depth of 8, 16 or 32 bits.
inline bool Readable(const Frame& frame) {
  return frame.pixels != nullptr && frame.width > 0 && frame.height > 0 &&
         (frame.bitsPerPixel == 8 || frame.bitsPerPixel == 16 || frame.bitsPerPixel == 32);
}

// A window icon as 32-bit 0xAARRGGBB pixels, top row first.
struct Icon {
  int width;
  int height;
  const std::uint32_t* argb;
};

// The window, the picture shown in it, its input events and the message box. Every host gives every entry;
// all are called on the game's thread.
class Screen {
 public:
  virtual ~Screen() = default;
  // Opens the game's borderless window, hidden; false after one line on standard error saying why.
  // Called by CreateWindowExA, once for the game's main window.
  virtual bool OpenWindow(std::string_view title, int width, int height, const Icon& icon) = 0;
  // Called by ShowWindow whenever the game shows or hides its window.
  virtual void SetWindowVisible(bool visible) = 0;
  // Called by DestroyWindow, as the window goes.
  virtual void CloseWindow() = 0;
  // Called by SetWindowTextA with the window's new title.
  virtual void SetWindowTitle(std::string_view titleUtf8) = 0;
  // From now on the window shows a width x height picture at this depth; false when it cannot.
  // Called by IDirectDraw7::SetDisplayMode once the game holds exclusive mode.
  virtual bool SetDisplayMode(int width, int height, int bitsPerPixel) = 0;
  // Shows the picture, after waiting for the display's next refresh where the host keeps pace with one; the
  // frame's memory is only borrowed for the call.
  // Called by ddraw::ShowScreen, from PeekMessageA, at most once a loop turn: when the turn before wrote onto
  // the DirectDraw primary surface (blit, unlock, release of its DC).
  virtual void Present(const Frame& frame) = 0;
  // Hands every event that has arrived to the sink.
  // Called by PeekMessageA on every look at the message queue, so once or more a frame.
  virtual void PumpEvents(EventSink& sink) = 0;
  // While the window is minimised, waits until an event arrives or one refresh period passes; true when an
  // event arrived. Returns false at once while the window is not minimised.
  // Called by PeekMessageA when the message queue has nothing to hand out.
  virtual bool RestWhileMinimised() = 0;
  // A modal box; returns when it is closed.
  // Called by MessageBoxA, after it has written the same text on standard error.
  virtual void ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) = 0;
};

// Interleaved stereo 16-bit samples, pulled by the output as it plays: on the output's own thread, or on the
// game's thread from inside the output's Lock. Never between Lock and Unlock on another thread.
class AudioSource {
 public:
  virtual void Mix(std::int16_t* stereo, int frames) = 0;
  // Whether nothing plays, so that Mix would give only silence and change nothing; an output with no one to
  // hear it may then stop pulling. Called by the output where it may call Mix.
  virtual bool Idle() = 0;

 protected:
  ~AudioSource() = default;
};

// The sound output. Every host gives every entry; all are called on the game's thread by the DirectSound
// device, which is the only source.
class Audio {
 public:
  virtual ~Audio() = default;
  // Starts pulling from the source; the output's rate in frames per second, or 0 on failure.
  // Called by DirectSoundCreate, once per device.
  virtual int Open(AudioSource& source) = 0;
  // Stops pulling; once it returns the source is not called again. Called as the device is released.
  virtual void Close() = 0;
  // Brief exclusion against the pull, around changes the source must see whole.
  // Called by the device and its buffers around every change to what plays (play, stop, position, volume).
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

// What a joystick reports, already in physical units. Controls it lacks read 0, centred and up.
struct JoystickReading {
  static constexpr int kMaxAxes = 6;
  static constexpr int kMaxHats = 4;
  static constexpr int kMaxButtons = 32;
  // -32768 to 32767: X, Y, Z, Rx, Ry, Rz.
  std::int16_t axes[kMaxAxes];
  // Hundredths of a degree clockwise from north, or -1 when centred.
  int hats[kMaxHats];
  bool buttons[kMaxButtons];
};

// What a joystick is. Product and name are the same for every joystick of one make and model, so one that is
// plugged back in under a new id can be recognised; the counts are at most JoystickReading's maxima.
struct JoystickInfo {
  std::uint8_t product[16];
  char name[64];
  int axisCount;
  int hatCount;
  int buttonCount;
};

// The attached joysticks, each named by a stable id for as long as it stays plugged in. Every host gives every
// entry; all are called on the game's thread by the DirectInput layer.
class Joysticks {
 public:
  virtual ~Joysticks() = default;
  // How many are attached now (noticing any plugged in or pulled out since the last look).
  // Called by EnumDevices, and by a joystick device looking for its joystick plugged back in.
  virtual int Count() = 0;
  // The id of the joystick at this position in the machine's order, or -1. Called right after Count.
  virtual int IdAt(int index) = 0;
  // Fills in what the attached joystick with this id is; false when it is not attached.
  // Called by EnumDevices and CreateDeviceEx for each joystick they name, and while looking for one replugged.
  virtual bool Describe(int id, JoystickInfo& info) = 0;
  // Brings the joystick's state up to date; false when it is no longer attached.
  // Called by a joystick device's Acquire and Poll, so once a frame while the game reads the joystick.
  virtual bool Read(int id, JoystickReading& reading) = 0;
};

// Milliseconds of the monotonic clock since its own start (boot on Linux), or the time a test has fixed.
// Called by timeGetTime, the timers and the message queue on the game's thread, and by the headless audio output.
std::uint64_t NowMs();

// The host chosen at start (SDL, or headless when VANTEL_HOST is "headless"), started on first use.
// Called by the platform families each time they need the machine.
Screen& TheScreen();
Audio& TheAudio();
Joysticks& TheJoysticks();

// Chooses and starts the host from the environment; false after a message on standard error.
// Called by main before the game's WinMain.
bool StartHost();
// Stops every part of the host; false when a file the session wrote (a recording, a capture, a shot) could
// not be written, which fails the run. Called by main after WinMain returns, once the game has released
// everything.
bool StopHost();

}  // namespace host
