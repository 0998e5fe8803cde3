// The demonstration game in its page against the native game, both on the headless host with the same unpaced
// input script: the mean time of 600 frames, each run's start and first 600 frames taken out.
//
// Each repetition plays a script that closes after 1200 frames and one that closes after 600; their difference
// over 600 is the frame. The first frames are left out because Chromium runs a page's code through its quick
// baseline compiler at first and swaps in the optimised code as functions grow hot, over some hundreds of
// frames: the frames measured are the ones a player's game runs on. The page, in headless Chromium through vantel-page-run, reports its own run time, from
// main's start to its end; the native game is timed from its start to its exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "bench/scoped_env.h"

extern char** environ;

namespace {

constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 600;
const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / "vantel-bench-page";
const std::string kWebBuild = VANTEL_WEB_BUILD;

// A script that moves the pointer every frame and closes the game after `frames` of them.
std::string WriteScript(const std::string& name, int frames) {
  std::filesystem::create_directories(kScratch);
  const std::filesystem::path path = kScratch / name;
  std::ofstream out(path);
  for (int frame = 0; frame < frames; ++frame) out << frame << " mouse " << frame % 800 << " 300\n";
  out << frames << " close\n";
  return path.string();
}

const std::string& LongScript() {
  static const std::string path = WriteScript("frames.txt", kWarmUpFrames + kFrames);
  return path;
}

const std::string& ShortScript() {
  static const std::string path = WriteScript("warm-up.txt", kWarmUpFrames);
  return path;
}

// Runs the program in `folder` with this process's environment; its standard output once it ended with 0.
std::optional<std::string> RunProgram(const std::vector<std::string>& words, const std::string& folder) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  std::string output;
  char chunk[4096];
  for (ssize_t got; (got = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) output.append(chunk, static_cast<size_t>(got));
  close(pipe_ends[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// The page's run time in ms with the script, as vantel-page-run's last line says it.
std::optional<double> PageRunMs(const std::string& script) {
  const std::string name = std::filesystem::path(script).filename().string();
  const auto output = RunProgram({VANTEL_PAGE_RUN, "--serve", script, kWebBuild,
                                  "vantel-demo.html?input=" + name + "&clock=frame:16&vsync=0"},
                                 kScratch.string());
  if (!output) return std::nullopt;
  const size_t at = output->rfind(" after ");
  double ms = 0;
  if (at == std::string::npos || std::sscanf(output->c_str() + at, " after %lf ms", &ms) != 1) return std::nullopt;
  return ms;
}

// The native game's run time in ms with the script, in a folder holding the demo's data.
std::optional<double> NativeRunMs(const std::string& script) {
  const std::filesystem::path folder = kScratch / "native";
  std::filesystem::create_directories(folder);
  if (!std::filesystem::exists(folder / "data")) std::filesystem::create_directory_symlink(VANTEL_DATA_DIR, folder / "data");
  bench::ScopedEnv host("VANTEL_HOST", "headless");
  bench::ScopedEnv input("VANTEL_INPUT", script.c_str());
  bench::ScopedEnv clock("VANTEL_CLOCK", "frame:16");
  bench::ScopedEnv vsync("VANTEL_VSYNC", "0");
  const auto start = std::chrono::steady_clock::now();
  if (!RunProgram({VANTEL_DEMO}, folder.string())) return std::nullopt;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration's time is one frame: the long run less the short one, over the frames between them.
template <typename Run>
void TimeFrames(benchmark::State& state, Run run) {
  for (auto _ : state) {
    const auto frames = run(LongScript());
    const auto warmUp = run(ShortScript());
    if (!frames || !warmUp) return state.SkipWithError("a run of the demo failed");
    state.SetIterationTime((*frames - *warmUp) / 1000.0 / kFrames);
  }
}

void BM_PageDemoFrame(benchmark::State& state) {
  if (kWebBuild.empty() || !std::filesystem::exists(kWebBuild + "/vantel-demo.html"))
    return state.SkipWithError("no page: make bench builds it in build-web/");
  TimeFrames(state, PageRunMs);
}
BENCHMARK(BM_PageDemoFrame)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMicrosecond);

void BM_HeadlessDemoFrame(benchmark::State& state) { TimeFrames(state, NativeRunMs); }
BENCHMARK(BM_HeadlessDemoFrame)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMicrosecond);

const int kPageTarget = bench::AddRatio("demo frame in its page vs the native headless one",
                                        "BM_PageDemoFrame/iterations:1/repeats:7/manual_time",
                                        "BM_HeadlessDemoFrame/iterations:1/repeats:7/manual_time",
                                        bench::Bound::AtMost, 3.0);

}  // namespace
