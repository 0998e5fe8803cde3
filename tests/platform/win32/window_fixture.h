// What the window tests share: a host screen that records calls and feeds events, a procedure that records
// what it is sent, and a fixture that starts each test from a clean platform with one window class.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/testing/hooks.h"
#include "platform/testing/quiet_screen.h"
#include "platform/win32/window.h"

namespace wintest {

// Stands in for the host's screen: remembers what it was asked and hands `pending` to the sink when pumped.
class FakeScreen : public testhooks::QuietScreen {
 public:
  bool OpenWindow(std::string_view title, int width, int height, const host::Icon& icon) override;
  void SetWindowVisible(bool visible) override { visibleCalls.push_back(visible); }
  void CloseWindow() override { ++closes; }
  void SetWindowTitle(std::string_view titleUtf8) override { title = titleUtf8; }
  void PumpEvents(host::EventSink& sink) override;
  // Rests only while `minimised`; what is to arrive during a rest becomes pending for the next pump, and
  // the rest says whether anything did.
  bool RestWhileMinimised() override;
  void ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) override;

  bool opensWindows = true;
  int opens = 0;
  int closes = 0;
  std::string title;
  int width = 0;
  int height = 0;
  host::Icon icon{};
  std::vector<std::uint32_t> iconPixels;
  std::vector<bool> visibleCalls;
  std::vector<testhooks::MessageBoxRecord> boxes;
  // Handed to the sink, in order, at the next pump.
  std::vector<std::function<void(host::EventSink&)>> pending;
  bool minimised = false;
  int rests = 0;
  std::vector<std::function<void(host::EventSink&)>> arrivingDuringRest;
};

// One call of the recording procedure.
struct ProcCall {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Everything the recording procedure was sent, in order.
extern std::vector<ProcCall> procCalls;
// Run by the recording procedure after it records a call; its result is returned. Empty: returns 0.
extern std::function<LRESULT(const ProcCall&)> onProcCall;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A class record with this name, procedure, style and icon, and nothing else.
WNDCLASSA ClassRecord(LPCSTR name, WNDPROC proc = RecordingProc, UINT style = 0, HICON icon = nullptr);

// A message of the application's own range, which nothing in the layer handles.
constexpr UINT kTestMessage = 0x0401;

// The instance handle the layer's main passes.
inline HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x00400000));

class WindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a class of this name and style with the recording procedure and the game icon.
  void RegisterRecordingClass(LPCSTR name, UINT style = CS_DBLCLKS);
  // A window of the recording class "test", 1024 x 768.
  HWND MakeWindow();
  // Queues a host event for the next pump.
  void Feed(std::function<void(host::EventSink&)> event) { screen->pending.push_back(std::move(event)); }
  // Takes every waiting message, up to and including WM_QUIT.
  std::vector<MSG> Drain();
  // Takes the next message (PM_REMOVE) and translates it; fails the test when there is none.
  MSG TakeAndTranslate();

  FakeScreen* screen = nullptr;
};

}  // namespace wintest
