// The process's one message queue: posting, the quit flag, PeekMessageA and DispatchMessageA.
#include "platform/ddraw/screen.h"
#include "platform/host/host.h"
#include "platform/win32/message_ring.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

struct QuitState {
  bool posted = false;
  int exitCode = 0;
};

// The WM_KEYDOWN last taken from the queue and the text typed with it, kept until it is translated.
struct TakenKey {
  MSG msg{};
  std::string typed;
};

win32::MessageRing gQueue;
QuitState gQuit;
// The last PeekMessageA found nothing to hand out, so the caller's loop went on to its turn's work.
bool gLastLookEmpty = true;
TakenKey gTakenKey;
std::uint64_t gLastSerial = 0;

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.time == b.time;
}

bool Enqueue(const MSG& msg) { return gQueue.PushBack({.msg = msg, .serial = ++gLastSerial, .typed = {}}); }

void Remove(std::size_t index) {
  win32::QueuedMessage& taken = gQueue.At(index);
  if (taken.msg.message == WM_KEYDOWN) gTakenKey = {.msg = taken.msg, .typed = std::move(taken.typed)};
  gQueue.Erase(index);
}

bool TakeQueued(HWND window, UINT filterMin, UINT filterMax, bool remove, MSG& out) {
  for (std::size_t i = 0; i < gQueue.Size(); ++i) {
    const MSG& waiting = gQueue.At(i).msg;
    if (window != nullptr && waiting.hwnd != window) continue;
    if (!InRange(waiting.message, filterMin, filterMax)) continue;
    out = waiting;
    if (remove) Remove(i);
    return true;
  }
  return false;
}

// WM_QUIT belongs to no window, so a window filter never takes it; a range filter always lets it through.
bool TakeQuit(HWND window, bool remove, MSG& out) {
  if (!gQuit.posted || window != nullptr) return false;
  out = win32::MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(gQuit.exitCode), 0);
  if (remove) gQuit.posted = false;
  return true;
}

// Takes the machine's new events into the queue, then the first message the filters let through.
bool TakeWaiting(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  host::TheScreen().PumpEvents(win32::HostEventSink());
  if (TakeQueued(window, filterMin, filterMax, remove, *msg)) return true;
  if (TakeQuit(window, remove, *msg)) return true;
  return InRange(WM_TIMER, filterMin, filterMax) && win32::TakeDueTimer(window, remove, *msg);
}

}  // namespace

namespace win32 {

MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return {
      .hwnd = window,
      .message = message,
      .wParam = wParam,
      .lParam = lParam,
      .time = static_cast<DWORD>(host::NowMs()),
      .pt = CursorPosition(),
  };
}

std::uint64_t PostFromMachine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND target = window != nullptr ? window : MainWindow();
  if (target == nullptr || !Enqueue(MakeMessage(target, message, wParam, lParam))) return 0;
  return gLastSerial;
}

void PostCharactersAtFront(HWND window, std::string_view ansi, LPARAM keyData) {
  for (std::size_t i = ansi.size(); i-- > 0;) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    gQueue.PushFront({.msg = MakeMessage(window, WM_CHAR, byte, keyData), .serial = ++gLastSerial, .typed = {}});
  }
}

bool AttachTypedText(std::uint64_t keyDownSerial, std::string_view ansi) {
  for (std::size_t i = 0; i < gQueue.Size(); ++i) {
    QueuedMessage& waiting = gQueue.At(i);
    if (waiting.serial != keyDownSerial) continue;
    waiting.typed.append(ansi);
    return true;
  }
  return false;
}

std::string TakeTypedText(const MSG& keyDown) {
  if (!SameMessage(keyDown, gTakenKey.msg)) return {};
  gTakenKey.msg = {};
  return std::move(gTakenKey.typed);
}

void PurgeWindowMessages(HWND window) {
  for (std::size_t i = gQueue.Size(); i-- > 0;)
    if (gQueue.At(i).msg.hwnd == window) gQueue.Erase(i);
}

void ResetQueue() {
  gQueue.Clear();
  gQuit = {};
  gTakenKey = {};
  gLastLookEmpty = true;
}

}  // namespace win32

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && !IsWindow(window)) return FALSE;
  return Enqueue(win32::MakeMessage(window, message, wParam, lParam)) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) { gQuit = {.posted = true, .exitCode = exitCode}; }

// Each call is one turn of the caller's loop: what the last turn drew reaches the screen first (the host may
// wait there for the display's refresh), then the machine's events are taken. With nothing waiting while the
// window is minimised, the host may rest up to one refresh period for an event before the answer is no; the
// events are taken again only when one arrived, since each take costs the host a look at the machine. A key
// tapped within one look reads as down until the loop has done its work once: until the next call that shows
// a frame or follows a call that found nothing, so that a loop taking one message a turn and a loop draining
// the queue each turn both see it.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  const bool shown = ddraw::ShowScreen();
  win32::StartKeyLook(shown || gLastLookEmpty);
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  bool taken = TakeWaiting(msg, window, filterMin, filterMax, remove);
  if (!taken && host::TheScreen().RestWhileMinimised()) taken = TakeWaiting(msg, window, filterMin, filterMax, remove);
  gLastLookEmpty = !taken;
  return taken ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // Only a live timer's own procedure is called, never whatever address a message carries.
    const TIMERPROC proc = win32::LiveTimerProc(msg->hwnd, msg->wParam);
    if (proc != nullptr && reinterpret_cast<LPARAM>(proc) == msg->lParam)
      proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
