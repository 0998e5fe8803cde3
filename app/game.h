// The two functions a game supplies; the shell calls them.
#pragma once

// Called once after the devices are up, before the main loop.
void InitColors();
// Called once per main-loop iteration while the window is active; draws and presents a frame.
void DrawFrame();
