// Starting the headless host: reading its input script, then making its parts around it.
#include "platform/host/headless/headless_host.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/host/script/script_file.h"
#include "platform/host/script/script_parser.h"

namespace host {
namespace {

// Reads the script at `path`; false after one line on standard error naming the file and the fault.
bool LoadScript(const std::string& path, ScriptEvents& events) {
  if (path.empty()) {
    // Nothing will end such a run on its own, so whoever started it is told how to.
    std::fprintf(stderr,
                 "vantel: headless with no VANTEL_INPUT script: the game runs until it is closed; Ctrl+C ends it\n");
    return true;
  }
  const std::string name = path == "-" ? "- (standard input)" : path;
  std::string text;
  if (const std::string fault = ReadScriptFile(path.c_str(), text); !fault.empty()) {
    std::fprintf(stderr, "vantel: input script %s: %s\n", name.c_str(), fault.c_str());
    return false;
  }
  ParsedScript parsed = ParseInputScript(text);
  if (parsed.errorLine != 0) {
    std::fprintf(stderr, "vantel: input script %s, line %d: %s\n", name.c_str(), parsed.errorLine,
                 parsed.error.c_str());
    return false;
  }
  events = std::move(parsed.events);
  return true;
}

}  // namespace

std::shared_ptr<HeadlessHost> StartHeadlessHost(const Options& options) {
  ScriptEvents script;
  if (!LoadScript(options.inputFile, script)) return nullptr;
  return std::make_shared<HeadlessHost>(std::move(script), !options.inputFile.empty());
}

}  // namespace host
