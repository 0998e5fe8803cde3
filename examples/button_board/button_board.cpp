// The button board: four bevelled buttons that colour the board with a click panned to where they sit, a target
// to hit with the mouse or a joystick, a line of typed text, and the target's tile zoomed eight times.
#include "board.h"

IDirectDrawSurface7* pSprites = nullptr;
int ClickSound = -1;
int BoardColor = 0;
int HeldButton = -1;
char TypedText[kTypedTextSize] = "";
int TargetX = 0;
int TargetY = 0;
int Hits = 0;
int CursorX = 0;
int CursorY = 0;
bool FireWasDown = false;

namespace {

struct Swatch {
  const char* name;
  int red, green, blue;
};

constexpr Swatch kSwatches[kButtonCount] = {
    {.name = "Night", .red = 24, .green = 32, .blue = 72},
    {.name = "Forest", .red = 32, .green = 112, .blue = 48},
    {.name = "Desert", .red = 208, .green = 176, .blue = 104},
    {.name = "Ocean", .red = 16, .green = 88, .blue = 168},
};
// The swatches in the display's pixel format, matched once the display is up.
PixelColor SwatchColors[kButtonCount];

// PrintText takes GDI colours, 0x00BBGGRR.
constexpr COLORREF kWhiteText = 0xFFFFFF;
constexpr COLORREF kBlackText = 0x000000;

// The hit tests count both edges as inside, so a box of width w covers columns x to x + w - 1 when asked
// with w - 1.
bool PressedIn(const Box& b) { return LeftPressedIn(b.x, b.y, b.w - 1, b.h - 1); }
bool ReleasedIn(const Box& b) { return LeftReleasedIn(b.x, b.y, b.w - 1, b.h - 1); }
bool PointerIn(const Box& b) { return MouseIn(b.x, b.y, b.w - 1, b.h - 1); }
bool CursorIn(const Box& b) {
  return JoystickPresent && CursorX >= b.x && CursorX < b.x + b.w && CursorY >= b.y && CursorY < b.y + b.h;
}

Box TargetBox() { return {.x = TargetX, .y = TargetY, .w = kSpriteSize, .h = kSpriteSize}; }

void PlaceTarget() {
  TargetX = RandomRange(kBoard.x, kBoard.x + kBoard.w - kSpriteSize + 1);
  TargetY = RandomRange(kBoard.y, kBoard.y + kBoard.h - kSpriteSize + 1);
}

// The click sound, panned from full left at the screen's left edge to full right at its right edge.
void PlayClickAt(const Box& b) {
  const int centre = b.x + b.w / 2;
  const LONG pan = (centre - ScreenWidth / 2) * DSBPAN_RIGHT / (ScreenWidth / 2);
  PlaySoundOnce(pan, DSBVOLUME_MAX, ClickSound);
}

void ClickButton(int i) {
  BoardColor = i;
  PlayClickAt(ButtonBox(i));
}

void HitTarget() {
  ++Hits;
  PlayClickAt(TargetBox());
  PlaceTarget();
}

// A press claims the button it lands on; releasing over that same button clicks it.
void HandleMouse() {
  for (int i = 0; i < kButtonCount; ++i)
    if (PressedIn(ButtonBox(i))) HeldButton = i;
  for (int i = 0; i < kButtonCount; ++i)
    if (ReleasedIn(ButtonBox(i)) && HeldButton == i) ClickButton(i);
  if (!LeftDown) HeldButton = -1;
  if (PressedIn(TargetBox())) HitTarget();
  // A press or release that nothing claimed is dropped, so it cannot hit the target when the target later
  // moves under it.
  LeftPress = {.x = -1, .y = -1};
  LeftRelease = {.x = -1, .y = -1};
}

// With a joystick the stick places the cursor, and button 0 clicks whatever the cursor is over.
void HandleJoystick() {
  if (!JoystickPresent) return;
  ReadJoystick();
  CursorX = JoyX < 0 ? 0 : JoyX >= ScreenWidth ? ScreenWidth - 1 : JoyX;
  CursorY = JoyY < 0 ? 0 : JoyY >= ScreenHeight ? ScreenHeight - 1 : JoyY;
  const bool fire = JoyButton[0];
  if (fire && !FireWasDown) {
    for (int i = 0; i < kButtonCount; ++i)
      if (CursorIn(ButtonBox(i))) ClickButton(i);
    if (CursorIn(TargetBox())) HitTarget();
  }
  FireWasDown = fire;
}

// The character typed since the last frame: Backspace takes one back, Enter clears the line, others are added.
void TakeTypedChar() {
  if (!CharPending) return;
  CharPending = false;
  int length = 0;
  while (TypedText[length] != '\0') ++length;
  if (LastChar == '\b') {
    if (length > 0) TypedText[length - 1] = '\0';
  } else if (LastChar == '\r') {
    TypedText[0] = '\0';
  } else if (LastChar >= ' ' && LastChar != 0x7F && LastChar <= 0xFF && length + 1 < kTypedTextSize) {
    TypedText[length] = static_cast<char>(LastChar);
    TypedText[length + 1] = '\0';
  }
}

// A raised edge two pixels deep, lit from the top left; swapping the colours sinks it.
void DrawEdge(const Box& b, PixelColor topLeft, PixelColor bottomRight) {
  DrawBevel(b.x, b.y, b.w, b.h, topLeft, bottomRight);
  DrawBevel(b.x + 1, b.y + 1, b.w - 2, b.h - 2, topLeft, bottomRight);
}

// Light grey under the pointer, sunken while held down with the pointer on it; a swatch and the name inside.
void DrawButton(int i) {
  const Box b = ButtonBox(i);
  const bool lit = PointerIn(b) || CursorIn(b);
  const bool sunken = HeldButton == i && PointerIn(b);
  FillRectangle(b.x, b.y, b.w, b.h, lit ? ColorLightGrey : ColorGrey);
  if (sunken)
    DrawEdge(b, ColorNearBlack, ColorWhite);
  else
    DrawEdge(b, ColorWhite, ColorNearBlack);
  const int shift = sunken ? 1 : 0;
  FillRectangle(b.x + 14 + shift, b.y + 18 + shift, 24, 24, SwatchColors[i]);
  PrintText(b.x + 50 + shift, b.y + 18 + shift, 22, kBlackText, kSwatches[i].name);
}

void DrawBoard() {
  FillRectangle(kBoard.x, kBoard.y, kBoard.w, kBoard.h, SwatchColors[BoardColor]);
  BlitTransparent(TargetX, TargetY, 0, 0, kSpriteSize, kSpriteSize, pSprites);
}

// The joystick's cursor, a white cross drawn over everything and cut at the screen's edges.
void DrawCursor() {
  if (!JoystickPresent) return;
  FillClippedRectangle(CursorX - 6, CursorY, 13, 1, 0, 0, ScreenWidth, ScreenHeight, ColorWhite);
  FillClippedRectangle(CursorX, CursorY - 6, 1, 13, 0, 0, ScreenWidth, ScreenHeight, ColorWhite);
}

void DrawTextLine() {
  const Box& t = kTextLine;
  FillRectangle(t.x, t.y, t.w, t.h, ColorWhite);
  DrawEdge(t, ColorGrey, ColorLightGrey);
  PrintText(t.x + 10, t.y + 10, 24, kBlackText, TypedText);
}

// The target's opaque tile, stretched from 16 x 16 to 128 x 128, and the hit count under it.
void DrawSidePanel() {
  const Box& z = kZoomPanel;
  FillRectangle(z.x, z.y, z.w, z.h, ColorNearBlack);
  DrawEdge(z, ColorGrey, ColorLightGrey);
  const int size = kSpriteSize * kZoom;
  BlitStretched(z.x + (z.w - size) / 2, z.y + (z.h - size) / 2, kSpriteSize, 0, kSpriteSize, kSpriteSize, size,
                size, pSprites);
  char line[32];
  wsprintfA(line, "Hits: %d", Hits);
  PrintText(z.x, z.y + z.h + 16, 22, kWhiteText, line);
  PrintText(z.x, z.y + z.h + 60, 16, kWhiteText, "Click a colour or the target.");
  PrintText(z.x, z.y + z.h + 80, 16, kWhiteText, "Type: the line shows it.");
  PrintText(z.x, z.y + z.h + 100, 16, kWhiteText, "F12 saves screen.bmp.");
  PrintText(z.x, z.y + z.h + 120, 16, kWhiteText, "Esc quits.");
}

}  // namespace

void InitColors() {
  MatchDemoColors();
  for (int i = 0; i < kButtonCount; ++i)
    SwatchColors[i] = MatchColor(kSwatches[i].red, kSwatches[i].green, kSwatches[i].blue);
  pSprites = LoadBitmapSurface("data\\sprites.bmp");
  // Kept in the Surfaces table, the sprites are released at shutdown with the display.
  if (pSprites != nullptr && SurfaceCount < kMaxSurfaces) Surfaces[SurfaceCount++] = pSprites;
  // A sound that cannot be loaded has already ended the program with a message naming the step.
  ClickSound = AddSound("data\\click.wav");
  PlaceTarget();
}

void DrawFrame() {
  TakeTypedChar();
  HandleJoystick();
  HandleMouse();
  FillRectangle(0, 0, ScreenWidth, ScreenHeight, ColorSlate);
  PrintText(20, 16, 28, kWhiteText, "Button board");
  DrawBoard();
  DrawTextLine();
  DrawSidePanel();
  for (int i = 0; i < kButtonCount; ++i) DrawButton(i);
  DrawCursor();
  PresentFrame();
}
