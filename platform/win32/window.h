// Window classes, windows, the message queue, timers, key state, icons, cursors and the message box.
#pragma once

#include "platform/win32/win32_types.h"

// A window procedure, and a timer's callback.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, std::uintptr_t, DWORD);

// What RegisterClassA registers: the styles, the procedure, the icon, cursor and background, and the name.
struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// A queued message as PeekMessageA hands it over.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000;

// Messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;

// WM_ACTIVATE's low word.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// PeekMessageA: leave the message queued, or take it.
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// ShowWindow's commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOW = 5;

// The message box's one button style, and what closing it returns.
constexpr UINT MB_OK = 0;
constexpr int IDOK = 1;

// GetWindowLongA: the module the window was created for.
constexpr int GWL_HINSTANCE = -6;

// Virtual key codes; digits and letters are their ASCII codes ('0'..'9', 'A'..'Z') and have no names.
// Mouse buttons.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_XBUTTON1 = 0x05;
constexpr int VK_XBUTTON2 = 0x06;
// Editing and control keys.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SELECT = 0x29;
constexpr int VK_PRINT = 0x2A;
constexpr int VK_EXECUTE = 0x2B;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_SLEEP = 0x5F;
// The keypad.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD1 = 0x61;
constexpr int VK_NUMPAD2 = 0x62;
constexpr int VK_NUMPAD3 = 0x63;
constexpr int VK_NUMPAD4 = 0x64;
constexpr int VK_NUMPAD5 = 0x65;
constexpr int VK_NUMPAD6 = 0x66;
constexpr int VK_NUMPAD7 = 0x67;
constexpr int VK_NUMPAD8 = 0x68;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
// Function keys.
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_F13 = 0x7C;
constexpr int VK_F14 = 0x7D;
constexpr int VK_F15 = 0x7E;
constexpr int VK_F16 = 0x7F;
constexpr int VK_F17 = 0x80;
constexpr int VK_F18 = 0x81;
constexpr int VK_F19 = 0x82;
constexpr int VK_F20 = 0x83;
constexpr int VK_F21 = 0x84;
constexpr int VK_F22 = 0x85;
constexpr int VK_F23 = 0x86;
constexpr int VK_F24 = 0x87;
// Locks.
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
// Each side of the modifiers, for GetAsyncKeyState; key messages carry VK_SHIFT, VK_CONTROL and VK_MENU.
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
// Punctuation keys, by their place on a US keyboard.
constexpr int VK_OEM_1 = 0xBA;       // ; :
constexpr int VK_OEM_PLUS = 0xBB;    // = +
constexpr int VK_OEM_COMMA = 0xBC;   // , <
constexpr int VK_OEM_MINUS = 0xBD;   // - _
constexpr int VK_OEM_PERIOD = 0xBE;  // . >
constexpr int VK_OEM_2 = 0xBF;       // / ?
constexpr int VK_OEM_3 = 0xC0;       // ` ~
constexpr int VK_OEM_4 = 0xDB;       // [ {
constexpr int VK_OEM_5 = 0xDC;       // backslash |
constexpr int VK_OEM_6 = 0xDD;       // ] }
constexpr int VK_OEM_7 = 0xDE;       // ' "

// Resource and stock identifiers.
constexpr int IDI_GAME_ICON = 101;
constexpr std::uintptr_t IDC_ARROW_ID = 32512;
inline LPCSTR MAKEINTRESOURCEA(std::uintptr_t id) { return reinterpret_cast<LPCSTR>(id); }
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(IDC_ARROW_ID);

// Registers a window class; 0 on failure (a null procedure or name, a name already taken in any letter case,
// or an armed "RegisterClassA" fault).
ATOM RegisterClassA(const WNDCLASSA* wc);
// Creates a window of a registered class (named, or by atom) and opens the host's window for it with the
// class icon; null for an unknown class, when the host cannot open a window, or on an armed "CreateWindowExA"
// fault. Nothing is sent to the procedure.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Shows or hides a window: SW_SHOWNORMAL and SW_SHOW send WM_ACTIVATE (WA_ACTIVE) to its procedure before
// returning, SW_SHOWMINIMIZED the same with the minimised flag 1 in the high word, SW_HIDE sends nothing.
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int showCommand);
// Sends nothing (there is no painting); TRUE for a live window.
BOOL UpdateWindow(HWND window);
// Sends WM_DESTROY to the window procedure before returning (the window is still live inside it), then kills
// its timers, drops its waiting messages and closes the host's window. The handle is dead afterwards and is
// never given out again; calls on it fail and send nothing.
BOOL DestroyWindow(HWND window);
// Whether the handle names a live window.
BOOL IsWindow(HWND window);
// Gives the window a new title, in Windows-1251 (null: empty), which the host's window shows in UTF-8; FALSE for
// a dead window. The shell creates its window titled "game", and a game may rename it from InitColors on.
BOOL SetWindowTextA(HWND window, LPCSTR text);
// Copies the window's title, cut to maxCount - 1 bytes, with its terminating zero into the buffer; returns the
// number of bytes copied without the zero. 0 (the buffer emptied when it has room) for a dead window, and 0 with
// the buffer untouched for a null buffer or maxCount below 1.
int GetWindowTextA(HWND window, LPSTR buffer, int maxCount);
// GWL_HINSTANCE only: the instance given at creation; 0 for other indices and dead windows.
LONG GetWindowLongA(HWND window, int index);
// WM_CLOSE destroys the window; every message is answered 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure now, as the real call does for a window of this thread.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for a live window, or for no window when null; FALSE for a dead window or when 10000
// messages already wait.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_QUIT (wParam the exit code, no window) is handed out once every queued message has been taken.
void PostQuitMessage(int exitCode);
// Shows what was drawn onto the screen since the last call (the host may wait for the display's refresh),
// pumps the host's events into the queue (input goes to the first live window), then gives the first match:
// queued messages in arrival order, then WM_QUIT, then the WM_TIMER of a due timer. A window filter takes
// only that window's messages (never WM_QUIT); a range filter (both 0: none) always lets WM_QUIT through.
// PM_REMOVE takes the message; without it the message stays waiting. Never waits for a message, but with
// nothing to hand out while the window is minimised it may rest up to one refresh period first.
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// For a WM_KEYDOWN just taken from the queue: WM_CHAR messages for the text the host typed with the key, in
// Windows-1251 (characters it cannot hold are left out), or the control character of Enter, Backspace, Tab
// and Esc; each carries the key's data and comes next, before the messages already waiting. TRUE for key
// messages.
BOOL TranslateMessage(const MSG* msg);
// Calls the window's procedure (0 for a dead window); a WM_TIMER of a timer with a procedure calls that instead.
LRESULT DispatchMessageA(const MSG* msg);
// Starts or restarts a timer whose WM_TIMER falls due every period (at least 10 ms) by host::NowMs(); several
// missed periods give one message. A timer without a window gets a new identifier, which is returned; 0 for a
// dead window.
std::uintptr_t SetTimer(HWND window, std::uintptr_t id, UINT periodMs, TIMERPROC proc);
// Stops the window's timer of that identifier; FALSE when there is none.
BOOL KillTimer(HWND window, std::uintptr_t id);
// High bit 0x8000 set while the key or mouse button (VK_LBUTTON, VK_RBUTTON) is down, from the host's events
// as they are pumped (and the tests'). One pressed and released within one turn of the loop (one PeekMessageA)
// reads as down until the next PeekMessageA, so a quick tap is never missed; its messages keep their order.
// VK_SHIFT, VK_CONTROL and VK_MENU read down while either side does.
short GetAsyncKeyState(int virtualKey);
// Icon resource 101, the game's 32 x 32, 16-colour icon embedded by the build; null for any other name.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// The system arrow (no instance, IDC_ARROW); null for anything else.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Fills in the rectangle; FALSE for a null one.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
// Shows a modal box with Windows-1251 caption and text on the host and writes "caption: text" on standard
// error, each line break shown as " / "; returns IDOK when it is closed.
int MessageBoxA(HWND window, LPCSTR text, LPCSTR caption, UINT type);

// The game's entry point, called by the layer's main.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
