// Reading the run's settings from the environment, each checked against the values it takes.
#include "platform/host/core/options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace host {
namespace {

// The variable's value; empty when unset.
std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

void Refuse(const char* name, std::string_view value, const char* expected) {
  std::fprintf(stderr, "vantel: unknown %s \"%.*s\"; %s\n", name, static_cast<int>(value.size()), value.data(),
               expected);
}

// Unset or empty means the SDL host; a name is taken only as written, so a typo cannot quietly pick a host.
bool ReadHost(Options& options) {
  const std::string_view kind = Variable("VANTEL_HOST");
  if (kind.empty() || kind == "sdl") return true;
  if (kind == "headless") {
    options.host = HostKind::Headless;
    return true;
  }
  Refuse("VANTEL_HOST", kind, "the hosts are sdl (the default) and headless");
  return false;
}

bool ReadPresent(Options& options) {
  const std::string_view path = Variable("VANTEL_PRESENT");
  if (path.empty()) return true;
  if (path == "surface" || path == "texture") {
    options.present = path == "surface" ? PresentAsked::Surface : PresentAsked::Texture;
    return true;
  }
  Refuse("VANTEL_PRESENT", path, "the paths are surface and texture");
  return false;
}

bool ReadScaling(Options& options) {
  const std::string_view name = Variable("VANTEL_SCALE");
  if (name.empty()) return true;
  if (const std::optional<Scaling> scaling = ScalingNamed(name)) {
    options.scaling = *scaling;
    return true;
  }
  Refuse("VANTEL_SCALE", name, "the scalings are fit (the default), integer and sharp");
  return false;
}

// "frame:<ms>" with a whole number of milliseconds from 1 to 1000; 0 for "real"; -1 for anything else.
int FrameStepOf(std::string_view clock) {
  if (clock == "real") return 0;
  constexpr std::string_view kPrefix = "frame:";
  if (clock.substr(0, kPrefix.size()) != kPrefix) return -1;
  const std::string_view digits = clock.substr(kPrefix.size());
  int step = 0;
  const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), step);
  if (fault != std::errc{} || end != digits.data() + digits.size() || step < 1 || step > 1000) return -1;
  return step;
}

bool ReadClock(Options& options) {
  const std::string_view clock = Variable("VANTEL_CLOCK");
  options.frameStepMs = clock.empty() ? 0 : FrameStepOf(clock);
  if (options.frameStepMs >= 0) return true;
  std::fprintf(stderr, "vantel: VANTEL_CLOCK=%.*s: expected real or frame:<ms>, <ms> a whole number from 1 to 1000\n",
               static_cast<int>(clock.size()), clock.data());
  return false;
}

bool ReadSimd(Options& options) {
  const std::string_view name = Variable("VANTEL_SIMD");
  if (name.empty()) return true;
  options.simd = cpu::LevelNamed(name);
  if (options.simd) return true;
  Refuse("VANTEL_SIMD", name, "the levels are off, sse2, avx2 and avx512");
  return false;
}

}  // namespace

bool ReadOptions(Options& options) {
  options = {};
  if (!ReadHost(options) || !ReadPresent(options) || !ReadScaling(options) || !ReadClock(options) || !ReadSimd(options))
    return false;
  options.inputFile = Variable("VANTEL_INPUT");
  options.paced = Variable("VANTEL_VSYNC") != "0";
  options.windowed = Variable("VANTEL_WINDOW") == "1";
  options.quietFiles = Variable("VANTEL_LOG") == "quiet";
  options.recordFile = Variable("VANTEL_RECORD");
  options.captureFile = Variable("VANTEL_CAPTURE");
  options.videoDriverNamed = !Variable("SDL_VIDEODRIVER").empty();
  return true;
}

}  // namespace host
