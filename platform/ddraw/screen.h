// The one step that shows the screen: writes onto the primary mark it, and each message-pump turn shows it.
#pragma once

namespace ddraw {

class Surface;

// Called after every write onto the primary; the picture reaches the host at the next ShowScreen.
void MarkScreenWritten(Surface& primary);
// Called when a surface goes away, so that a marked primary that is gone is never shown.
void ForgetScreen(const Surface& surface);
// Hands the primary to the host if anything was written onto it since it was last shown; the host may wait
// there for the display's next refresh. PeekMessageA calls it once per message-pump turn, before it takes
// the machine's events, so one loop turn shows the screen at most once however many writes it made. True
// when it handed one over.
bool ShowScreen();

}  // namespace ddraw
