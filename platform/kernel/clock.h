// The multimedia millisecond timer.
#pragma once

#include "platform/win32/win32_types.h"

// Milliseconds from the host's monotonic clock, wrapping at 2^32.
DWORD timeGetTime();
