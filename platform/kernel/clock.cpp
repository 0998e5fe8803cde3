// The multimedia millisecond timer over the host's clock.
#include "platform/kernel/clock.h"

#include "platform/host/host.h"

// The host counts in 64 bits; the timer keeps the low 32, so it wraps about every 49.7 days as on the real platform.
DWORD timeGetTime() { return static_cast<DWORD>(host::NowMs()); }
