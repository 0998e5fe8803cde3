// Timers: SetTimer and KillTimer, and the WM_TIMER messages the queue hands out as they fall due.
#include <algorithm>
#include <vector>

#include "platform/host/host.h"
#include "platform/win32/window.h"
#include "platform/win32/window_internal.h"

namespace {

// Shorter periods are raised to this, as on the real platform.
constexpr UINT kMinimumPeriodMs = 10;

struct Timer {
  HWND window;
  std::uintptr_t id;
  UINT periodMs;
  TIMERPROC proc;
  std::uint64_t dueMs;
};

std::vector<Timer> gTimers;
// Timers without a window get identifiers of their own.
std::uintptr_t gLastThreadTimerId = 0;

Timer* Find(HWND window, std::uintptr_t id) {
  for (Timer& each : gTimers)
    if (each.window == window && each.id == id) return &each;
  return nullptr;
}

// Moves the due time to the first period boundary after now, so that a late reader gets one WM_TIMER, not a
// burst, and the timer keeps its rhythm.
void Rearm(Timer& timer, std::uint64_t nowMs) {
  const std::uint64_t periodsPassed = (nowMs - timer.dueMs) / timer.periodMs + 1;
  timer.dueMs += periodsPassed * timer.periodMs;
}

}  // namespace

namespace win32 {

bool TakeDueTimer(HWND window, bool remove, MSG& out) {
  const std::uint64_t nowMs = host::NowMs();
  Timer* due = nullptr;
  for (Timer& each : gTimers) {
    if (window != nullptr && each.window != window) continue;
    if (each.dueMs <= nowMs && (due == nullptr || each.dueMs < due->dueMs)) due = &each;
  }
  if (due == nullptr) return false;
  out = MakeMessage(due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc));
  if (remove) Rearm(*due, nowMs);
  return true;
}

TIMERPROC LiveTimerProc(HWND window, std::uintptr_t id) {
  const Timer* found = Find(window, id);
  return found != nullptr ? found->proc : nullptr;
}

void KillWindowTimers(HWND window) {
  std::erase_if(gTimers, [window](const Timer& each) { return each.window == window; });
}

void ResetTimers() {
  gTimers.clear();
  gLastThreadTimerId = 0;
}

}  // namespace win32

std::uintptr_t SetTimer(HWND window, std::uintptr_t id, UINT periodMs, TIMERPROC proc) {
  if (window != nullptr && !IsWindow(window)) return 0;
  const UINT period = std::max(periodMs, kMinimumPeriodMs);
  const std::uint64_t dueMs = host::NowMs() + period;
  if (Timer* existing = Find(window, id)) {
    *existing = {.window = window, .id = id, .periodMs = period, .proc = proc, .dueMs = dueMs};
    return id;
  }
  if (window == nullptr) id = ++gLastThreadTimerId;
  gTimers.push_back({.window = window, .id = id, .periodMs = period, .proc = proc, .dueMs = dueMs});
  return id;
}

BOOL KillTimer(HWND window, std::uintptr_t id) {
  const auto removed =
      std::erase_if(gTimers, [&](const Timer& each) { return each.window == window && each.id == id; });
  return removed > 0 ? TRUE : FALSE;
}
