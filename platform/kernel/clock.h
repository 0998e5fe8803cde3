// The multimedia millisecond timer.
#pragma once

#include "platform/base_types.h"

// Milliseconds since the machine started (the monotonic clock's own start), wrapping at 2^32.
DWORD timeGetTime();
