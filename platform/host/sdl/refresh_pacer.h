// Keeping presents to the display's refresh: a sleep to an absolute deadline on the monotonic clock.
#pragma once

#include <cstdint>

namespace host {

class RefreshPacer {
 public:
  // Paces at this many refreshes a second from now on; 0 turns pacing off.
  void SetRate(int hertz);
  // Sleeps until the next refresh deadline, which advances by one period each call, so the sleeps keep an
  // even rhythm whatever each frame cost. The first call, and a call that comes after a whole period was
  // missed, returns at once and starts the rhythm anew from now.
  void WaitForRefresh();

 private:
  std::int64_t periodNs_ = 0;
  // The deadline the last wait ended at, or 0 when the rhythm must start anew.
  std::int64_t deadlineNs_ = 0;
};

}  // namespace host
