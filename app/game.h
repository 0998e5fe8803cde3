// The two functions a game supplies; the shell calls them.
#pragma once

// Called once after the devices are up, before the main loop. It must call MatchDemoColors() before anything
// uses DrawLine or the colour globals: until then they are all 0, and DrawLine draws in ColorWhite.
void InitColors();
// Called once per main-loop turn while the window is not minimised; draws and presents a frame. The SDL host
// paces each present to the display's refresh, so a game that presents every frame runs at the refresh rate
// (VANTEL_VSYNC=0 turns pacing off); the headless host runs as fast as it can.
void DrawFrame();
