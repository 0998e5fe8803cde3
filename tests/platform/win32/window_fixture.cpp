// The shared fixture of the window tests.
#include "tests/platform/win32/window_fixture.h"

#include <memory>

namespace wintest {

std::vector<ProcCall> procCalls;
std::function<LRESULT(const ProcCall&)> onProcCall;

bool FakeScreen::OpenWindow(std::string_view titleUtf8, int w, int h, const host::Icon& windowIcon) {
  ++opens;
  title = titleUtf8;
  width = w;
  height = h;
  icon = windowIcon;
  iconPixels.assign(windowIcon.argb, windowIcon.argb + windowIcon.width * windowIcon.height);
  return opensWindows;
}

bool FakeScreen::RestWhileMinimised() {
  if (!minimised) return false;
  ++rests;
  const bool arrived = !arrivingDuringRest.empty();
  for (auto& event : arrivingDuringRest) pending.push_back(std::move(event));
  arrivingDuringRest.clear();
  return arrived;
}

void FakeScreen::PumpEvents(host::EventSink& sink) {
  auto events = std::move(pending);
  pending.clear();
  for (auto& event : events) event(sink);
}

void FakeScreen::ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8) {
  boxes.push_back({.caption = std::string(captionUtf8), .text = std::string(textUtf8)});
}

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ProcCall call = {.window = window, .message = message, .wParam = wParam, .lParam = lParam};
  procCalls.push_back(call);
  return onProcCall ? onProcCall(call) : 0;
}

WNDCLASSA ClassRecord(LPCSTR name, WNDPROC proc, UINT style, HICON icon) {
  return {
      .style = style,
      .lpfnWndProc = proc,
      .cbClsExtra = 0,
      .cbWndExtra = 0,
      .hInstance = kInstance,
      .hIcon = icon,
      .hCursor = nullptr,
      .hbrBackground = nullptr,
      .lpszMenuName = nullptr,
      .lpszClassName = name,
  };
}

void WindowTest::SetUp() {
  testhooks::ResetPlatform();
  auto fake = std::make_unique<FakeScreen>();
  screen = fake.get();
  testhooks::ReplaceHost(std::move(fake), nullptr, nullptr);
  procCalls.clear();
  onProcCall = nullptr;
  RegisterRecordingClass("test");
}

void WindowTest::TearDown() {
  onProcCall = nullptr;
  testhooks::ResetPlatform();
}

void WindowTest::RegisterRecordingClass(LPCSTR name, UINT style) {
  const WNDCLASSA wc = ClassRecord(name, RecordingProc, style, LoadIconA(kInstance, MAKEINTRESOURCEA(IDI_GAME_ICON)));
  ASSERT_NE(RegisterClassA(&wc), 0);
}

HWND WindowTest::MakeWindow() {
  return CreateWindowExA(0, "test", "test", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr, kInstance, nullptr);
}

std::vector<MSG> WindowTest::Drain() {
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    taken.push_back(msg);
    if (msg.message == WM_QUIT) break;
  }
  return taken;
}

MSG WindowTest::TakeAndTranslate() {
  MSG msg{};
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  TranslateMessage(&msg);
  return msg;
}

}  // namespace wintest
