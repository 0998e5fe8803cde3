// SIGINT and SIGTERM turned into a close request, so Ctrl+C ends the game through its ordinary shutdown.
#pragma once

namespace host {

// Installs the handlers (again harmlessly); called when a screen is made.
void CatchCloseSignals();
// True when SIGINT or SIGTERM arrived since the last call; the screens ask on every pump.
bool TakeCloseSignal();

}  // namespace host
