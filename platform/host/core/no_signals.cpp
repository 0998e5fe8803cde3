// Close signals in a browser: a page gets none; closing its tab simply ends it.
#include "platform/host/core/signals.h"

namespace host {

void CatchCloseSignals() {}

bool TakeCloseSignal() { return false; }

}  // namespace host
