// The table of armed call failures, and how a call takes the one due.
#include "platform/faults/faults.h"

namespace platform {

std::vector<ArmedFault> gArmedFaults;

std::optional<std::int64_t> TakeFault(Fault call) {
  if (gArmedFaults.empty()) return std::nullopt;
  // Every armed entry of this call counts its own skipped calls; at most one fires per call.
  std::optional<std::int64_t> fired;
  for (auto it = gArmedFaults.begin(); it != gArmedFaults.end();) {
    if (it->call != call || (fired && it->skip == 0)) {
      ++it;
    } else if (it->skip > 0) {
      --it->skip;
      ++it;
    } else {
      fired = it->result;
      it = it->always ? it + 1 : gArmedFaults.erase(it);
    }
  }
  return fired;
}

}  // namespace platform
