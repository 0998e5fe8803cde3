// A stand-in game for tests that run the shell: what InitColors and DrawFrame do is set per test.
#pragma once

#include <functional>
#include <string>

namespace testgame {

// Run by InitColors and by every DrawFrame; empty by default.
extern std::function<void()> onInitColors;
extern std::function<void()> onDrawFrame;
extern int initColorsCalls;
extern int drawFrameCalls;

// Clears the callbacks and the counts.
void Reset();

// Runs the shell as main does, with the instance handle main passes; WinMain's result.
int RunWinMain();

// The fatal report's text before the step name, in UTF-8 as the message box records it.
inline const std::string kAbortText = "Программа прервана\nОшибка в ";

}  // namespace testgame
