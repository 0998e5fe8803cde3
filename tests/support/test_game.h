// A stand-in game for tests that run the shell: what InitColors and DrawFrame do is set per test.
#pragma once

#include <functional>

namespace testgame {

// Run by InitColors and by every DrawFrame; empty by default.
extern std::function<void()> onInitColors;
extern std::function<void()> onDrawFrame;
extern int initColorsCalls;
extern int drawFrameCalls;

// Clears the callbacks and the counts.
void Reset();

}  // namespace testgame
