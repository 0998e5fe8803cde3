// The table of armed call failures that tests fill through the hooks.
#include "platform/faults/faults.h"

#include <string>
#include <vector>

#include "platform/testing/hooks.h"

namespace platform {
namespace {

struct ArmedFault {
  std::string call;
  std::int64_t result;
  bool always;
  int skip;
};

std::vector<ArmedFault>& Armed() {
  static std::vector<ArmedFault> armed;
  return armed;
}

bool gAnyArmed = false;

}  // namespace

std::optional<std::int64_t> TakeFault(std::string_view call) {
  if (!gAnyArmed) return std::nullopt;
  // Every armed entry of this call counts its own skipped calls; at most one fires per call.
  std::optional<std::int64_t> fired;
  auto& armed = Armed();
  for (auto it = armed.begin(); it != armed.end();) {
    if (it->call != call || (fired && it->skip == 0)) {
      ++it;
    } else if (it->skip > 0) {
      --it->skip;
      ++it;
    } else {
      fired = it->result;
      it = it->always ? it + 1 : armed.erase(it);
    }
  }
  gAnyArmed = !armed.empty();
  return fired;
}

}  // namespace platform

namespace testhooks {

void FailCall(std::string_view call, std::int64_t result, FailMode mode, int skip) {
  platform::Armed().push_back({std::string(call), result, mode == FailMode::Always, skip});
  platform::gAnyArmed = true;
}

void ClearFaults() {
  platform::Armed().clear();
  platform::gAnyArmed = false;
}

}  // namespace testhooks
