// Fuzz target: the input script parser over arbitrary text. Every script it accepts must write back, event by
// event, as lines that read again as the same lines; a refused script names a line inside it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/host/script/script_parser.h"
#include "platform/host/script/script_writer.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::ParsedScript parsed = host::ParseInputScript(text);
  if (parsed.errorLine != 0) {
    Check(parsed.events.empty() && !parsed.error.empty());
    Check(parsed.errorLine >= 1 && static_cast<std::size_t>(parsed.errorLine) <= size + 1);
    return 0;
  }
  std::string written;
  for (const host::ScriptEvent& event : parsed.events) host::AppendScriptLine(event, written);
  const host::ParsedScript again = host::ParseInputScript(written);
  Check(again.errorLine == 0 && again.events.size() == parsed.events.size());
  std::string rewritten;
  for (const host::ScriptEvent& event : again.events) host::AppendScriptLine(event, rewritten);
  Check(rewritten == written);
  return 0;
}
