// SIGINT, SIGTERM and SIGHUP turned into a close request, so Ctrl+C, a kill or a closed terminal ends the game
// through its ordinary shutdown.
#pragma once

namespace host {

// Installs the handlers (again harmlessly); called when a screen is made. SIGHUP is left alone when it is
// ignored, as under nohup, so that the game outlives its terminal as asked.
void CatchCloseSignals();
// True when SIGINT, SIGTERM or SIGHUP arrived since the last call; the screens ask on every pump.
bool TakeCloseSignal();

}  // namespace host
