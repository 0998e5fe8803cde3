// The button board's layout and state: where everything sits on the 800 x 600 screen, and what the game keeps
// from frame to frame. The game's test reads them too.
#pragma once

#include <vantel.h>

// A screen rectangle: its top-left pixel, width and height.
struct Box {
  int x, y, w, h;
};

// The area the target sits on, the sunken line that shows the typed text, and the panel with the zoomed tile.
constexpr Box kBoard = {.x = 20, .y = 60, .w = 560, .h = 380};
constexpr Box kTextLine = {.x = 20, .y = 456, .w = 560, .h = 44};
constexpr Box kZoomPanel = {.x = 600, .y = 60, .w = 180, .h = 180};

// The sprites are 16 x 16; the zoomed tile is drawn kZoom times as large, centred in its panel.
constexpr int kSpriteSize = 16;
constexpr int kZoom = 8;

// Four buttons in a row under the text line, each giving the board its colour.
constexpr int kButtonCount = 4;
constexpr Box ButtonBox(int i) { return {.x = 20 + i * 195, .y = 520, .w = 175, .h = 60}; }

// Room for the typed text and its terminator.
constexpr int kTypedTextSize = 40;

// data\sprites.bmp: the target at (0, 0), keyed, and the target on its tile at (16, 0), opaque.
extern IDirectDrawSurface7* pSprites;
// The sound slot of data\click.wav.
extern int ClickSound;
// The button whose colour the board shows.
extern int BoardColor;
// The button the left mouse button went down on, while it is held; -1 otherwise.
extern int HeldButton;
// What has been typed so far, in the ANSI code page.
extern char TypedText[kTypedTextSize];
// The target's top-left pixel, placed at random on the board.
extern int TargetX;
extern int TargetY;
// How many times the target was hit.
extern int Hits;
// The joystick's cursor, drawn only while a joystick is present.
extern int CursorX;
extern int CursorY;
// Whether joystick button 0 was down at the last frame, so that holding it clicks once.
extern bool FireWasDown;
