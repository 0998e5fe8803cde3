// Recording and replaying beside the demonstration frame, in the same run: a loop turn of the demo on the SDL
// host with and without VANTEL_RECORD, and a turn of a headless replay on the frame clock with no shots.
//
// Each turn is the shell's: the messages taken (the host's events pumped), then the frame drawn and presented.
// On the SDL host a pointer motion is pushed into SDL's queue every turn, so the recording writes a line a frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/demo/demo_game.h"
#include "bench/display_session.h"
#include "bench/ratios.h"
#include "bench/scoped_env.h"

namespace {

const std::string kButtonFile = std::string(VANTEL_DATA_DIR) + "/button.bmp";
const std::string kScratch = (std::filesystem::temp_directory_path() / "vantel-bench-replay").string();

// The display as the shell starts it on the chosen host, with the demonstration colours and sprite.
class DemoDisplay : public bench::DisplaySession {
 public:
  explicit DemoDisplay(Host host) : DisplaySession(host) {
    if (!Started()) return;
    MatchDemoColors();
    pButtonSurface = LoadBitmapSurface(kButtonFile.c_str());
  }
  ~DemoDisplay() {
    if (pButtonSurface != nullptr) pButtonSurface->Release();
    pButtonSurface = nullptr;
  }
  bool Ready() const { return Started() && pButtonSurface != nullptr; }
};

void TakeMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// The pointer moving along a row of the picture, one step a turn.
void PushPointerMotion(int turn) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = turn % 800;
  motion.motion.y = 300;
  SDL_PushEvent(&motion);
}

void RunSdlTurns(benchmark::State& state, bool recording) {
  std::filesystem::create_directories(kScratch);
  std::optional<bench::ScopedEnv> record;
  if (recording) record.emplace("VANTEL_RECORD", (kScratch + "/recording.txt").c_str());
  DemoDisplay display(bench::DisplaySession::Host::Sdl);
  if (!display.Ready()) return state.SkipWithError("the display did not start");
  int turn = 0;
  for (auto _ : state) {
    PushPointerMotion(turn++);
    TakeMessages();
    DrawFrame();
  }
}

void BM_DemoLoopTurn(benchmark::State& state) { RunSdlTurns(state, false); }
BENCHMARK(BM_DemoLoopTurn)->Unit(benchmark::kMicrosecond);

void BM_DemoLoopTurnRecording(benchmark::State& state) { RunSdlTurns(state, true); }
BENCHMARK(BM_DemoLoopTurnRecording)->Unit(benchmark::kMicrosecond);

// A script that moves the pointer every frame, long enough for any run of the benchmark.
const std::string& ReplayScript() {
  static const std::string path = [] {
    std::filesystem::create_directories(kScratch);
    std::string file = kScratch + "/replay.txt";
    std::ofstream out(file);
    for (int frame = 0; frame < 200000; ++frame) out << frame << " mouse " << frame % 800 << " 300\n";
    return file;
  }();
  return path;
}

void BM_HeadlessReplayTurn(benchmark::State& state) {
  bench::ScopedEnv input("VANTEL_INPUT", ReplayScript().c_str());
  bench::ScopedEnv clock("VANTEL_CLOCK", "frame:16");
  DemoDisplay display(bench::DisplaySession::Host::Headless);
  if (!display.Ready()) return state.SkipWithError("the display did not start");
  for (auto _ : state) {
    TakeMessages();
    DrawFrame();
  }
}
BENCHMARK(BM_HeadlessReplayTurn)->Unit(benchmark::kMicrosecond);

const int kRecordingTarget = bench::AddRatio("demo loop turn recording vs not recording", "BM_DemoLoopTurnRecording",
                                             "BM_DemoLoopTurn", bench::Bound::AtMost, 1.05);
const int kReplayTarget = bench::AddRatio("headless replay turn (no shots) vs the demonstration frame",
                                          "BM_HeadlessReplayTurn", "BM_DemoFrame", bench::Bound::AtMost, 1.5);

}  // namespace
