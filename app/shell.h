// The message pump offered to games.
#pragma once

// Handles at most one waiting message; true when it took the quit message.
bool PumpMessages();
