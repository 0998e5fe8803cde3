// A script at the size cap, parsed: the process's peak memory stays within four times the script's size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/host/script/script_file.h"
#include "platform/host/script/script_parser.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// A figure of /proc/self/status in bytes: VmRSS now, VmHWM the peak.
std::size_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1)) * 1024;
  return 0;
}

// The peak the parse adds to what the process held before the script was made.
std::size_t ParsePeak(const std::string& line, bool& parsed) {
  const std::size_t before = StatusBytes("VmRSS");
  std::string script;
  script.reserve(host::kMaxScriptBytes);
  while (script.size() + line.size() <= host::kMaxScriptBytes) script += line;
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  parsed = host::ParseInputScript(script).errorLine == 0;
  return StatusBytes("VmHWM") - before;
}

TEST(ScriptMemory, AScriptAtTheCapPeaksWithinFourTimesItsSize) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own memory swamps the measure";
  constexpr std::size_t kBound = 4 * host::kMaxScriptBytes;
  bool parsed = false;
  EXPECT_LE(ParsePeak("0 close\n", parsed), kBound) << "8 million short lines";
  EXPECT_TRUE(parsed);
  EXPECT_LE(ParsePeak(" w", parsed), kBound) << "one line of 33 million words";
  EXPECT_FALSE(parsed);
}

}  // namespace
