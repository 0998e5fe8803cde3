#!/usr/bin/env python3
"""Generates docs/api.md from the comments in the game-facing headers that vantel.h includes.

Each declaration is documented by the comment lines right above it; a comment above a run of declarations
with no blank line between documents the whole run, until the next comment. Structs and classes with member
functions list their public ones beneath them (constructors, destructors and deleted or defaulted members
aside); plain records list no fields. With --check, fails when a declaration has no comment or docs/api.md is
out of date.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "docs" / "api.md"

# Subsystems in the order the reference presents them, by header folder ("." for vantel.h's own folder).
SUBSYSTEMS = [
    (".", "Version"),
    ("app", "Shell: the game's two functions, shared state, colours, frame rate"),
    ("display", "Display: device, surfaces, colours, bitmap files, file wrappers"),
    ("draw", "Drawing: rectangles, sprites, lines, text"),
    ("input", "Input: mouse hit tests and the joystick"),
    ("sound", "Sound: sound file reader and sound buffers"),
    ("util", "Numeric helpers"),
    ("platform", "Platform: base types"),
    ("platform/kernel", "Platform: text, files, mappings, errors, clock"),
    ("platform/win32", "Platform: windows, messages, timers, keys, message box"),
    ("platform/gdi", "Platform: GDI"),
    ("platform/ddraw", "Platform: DirectDraw"),
    ("platform/dsound", "Platform: DirectSound"),
    ("platform/dinput", "Platform: DirectInput"),
]

# What a reader must know before the declarations, shown above them.
PREFACE = """## Before you start

- `InitColors` runs once, after the display, sound and joystick are up. A game's own `InitColors` must call
  `MatchDemoColors()` first: until then `DrawLine` (which draws in `ColorWhite`) and every colour global are 0.
- `DrawFrame` runs once per main-loop turn while the window is not minimised. The SDL host paces each present to
  the display's refresh, so a game that presents every frame gets the refresh rate (about 60 a second;
  `VANTEL_VSYNC=0` turns pacing off). The headless host runs as fast as it can.
- Colours come in two kinds that do not mix. A pixel colour (`PixelColor`) is already in the display's format:
  a palette index, a 16-bit 5-6-5 word or a 32-bit word. A GDI colour (`COLORREF`) is 0x00BBGGRR. So
  `FillRectangle(..., RGB(255, 0, 0))` paints blue at 16 bits, and `PrintText(..., ColorWhite, ...)` draws
  yellow.

  | takes or gives a pixel colour | takes or gives a GDI colour |
  |---|---|
  | `FillRectangle`, `DrawRectangle`, `DrawBevel`, `DrawClippedRectangle`, `FillClippedRectangle` (and their `...On` forms) | `PrintText` |
  | the colour globals (`ColorWhite`, `ColorBlue`, ...) and `TransparentColor` | `RGB`, `GetRValue`, `GetGValue`, `GetBValue` |
  | `MatchColor`'s result, `GetPixelColor`'s result | `SetTextColor`, `SetBkColor` |

- The hit tests include both edges: a box `w` wide at `x` covers the columns `x` to `x + w`, and likewise the
  rows.
- `GetAsyncKeyState(key) & 0x8000` is set while the key or mouse button is down. A tap never goes unseen: a key
  pressed and released within one look at the message queue reads as down until the loop has done its turn
  (until the next `PeekMessageA` that shows a frame or follows one that found nothing), whether the loop takes
  one message a turn or drains the queue. `WM_KEYDOWN` and `WM_KEYUP` still come at once and in order; held
  keys, repeats and releases read as they happen.
- Every key reads by its classic name (`VK_F5`, `VK_LSHIFT`, `VK_OEM_1`, ...); letters and digits are their
  ASCII capitals and digits (`'A'`, `'7'`). Key messages name a modifier without its side (`VK_SHIFT`), and
  `GetAsyncKeyState` answers for each side and, under the plain name, for either. Which keys each host
  delivers:

  | keys | SDL host | headless host (script name) |
  |---|---|---|
  | `'A'`..`'Z'`, `'0'`..`'9'` | yes, by their place on a US keyboard | `A`, `7` |
  | `VK_F1`..`VK_F24` | yes, those the keyboard has | `F1`..`F24` |
  | `VK_ESCAPE`, `VK_RETURN` (keypad Enter too), `VK_BACK`, `VK_TAB`, `VK_SPACE`, the arrows, `VK_INSERT`, `VK_DELETE`, `VK_HOME`, `VK_END`, `VK_PRIOR`, `VK_NEXT` | yes (Alt+Enter is the host's own) | `Esc`, `Enter`, `Backspace`, `Tab`, `Space`, `Left`, ..., `PageUp`, `PageDown` |
  | `VK_LSHIFT`, `VK_RSHIFT`, `VK_LCONTROL`, `VK_RCONTROL`, `VK_LMENU`, `VK_RMENU` | yes | `LShift`, `RShift`, `LCtrl`, `RCtrl`, `LAlt`, `RAlt` |
  | `VK_SHIFT`, `VK_CONTROL`, `VK_MENU` | while either side is down | `Shift`, `Ctrl`, `Alt` (no side) |
  | `VK_PAUSE`, `VK_CAPITAL`, `VK_NUMLOCK`, `VK_SCROLL`, `VK_SNAPSHOT`, `VK_LWIN`, `VK_RWIN`, `VK_APPS` | yes, unless the desktop keeps the key for itself | `Pause`, `CapsLock`, `NumLock`, `ScrollLock`, `PrintScreen`, `LWin`, `RWin`, `Apps` |
  | `VK_NUMPAD0`..`VK_NUMPAD9`, `VK_MULTIPLY`, `VK_ADD`, `VK_SUBTRACT`, `VK_DECIMAL`, `VK_DIVIDE`, `VK_SEPARATOR` | yes, whatever the state of Num Lock | `Num0`..`Num9`, `Multiply`, `Add`, `Subtract`, `Decimal`, `Divide`, `Separator` |
  | `VK_OEM_1`..`VK_OEM_7`, `VK_OEM_PLUS`, `VK_OEM_COMMA`, `VK_OEM_MINUS`, `VK_OEM_PERIOD` | yes, by their place on a US keyboard | `Semicolon`, `Slash`, `Grave`, `LeftBracket`, `Backslash`, `RightBracket`, `Quote`, `Equals`, `Comma`, `Minus`, `Period` |
  | `VK_CLEAR`, `VK_HELP`, `VK_SELECT`, `VK_EXECUTE`, `VK_SLEEP`, `VK_CANCEL` | on keyboards that have them | `Clear`, `Help`, `Select`, `Execute`, `Sleep`, `Cancel` |
  | `VK_LBUTTON`, `VK_RBUTTON` | yes | `button left`, `button right` |
  | `VK_MBUTTON`, `VK_XBUTTON1`, `VK_XBUTTON2`, `VK_PRINT` | never | never |

- A joystick is looked for at start-up and, while there is none (or the one there was is pulled out), by
  `ReadJoystick` at most once a second: a game that reads the joystick every frame reads one plugged in later
  within about a second, through the same ranges as one there from the start, and `JoystickPresent` is set. A pulled-out
  joystick keeps its last reading, clears `JoystickPresent`, and is taken up again when it or any other joystick
  is plugged in.
"""

# Headers the build generates, read from their templates.
GENERATED = {"vantel_version.h": "cmake/vantel_version.h.in"}


class Item:
    """One declaration: its text, the comment of its run (or None), the run it belongs to, and its members."""

    def __init__(self, text, comment, run, members=()):
        self.text, self.comment, self.run, self.members = text, comment, run, list(members)


def included_headers():
    text = (ROOT / "vantel.h").read_text()
    found = re.findall(r'#include "([^"]+)"', text)
    return [h for h in found if (ROOT / GENERATED.get(h, h)).exists()]


def code_of(line):
    """The line without its trailing // comment, stripped."""
    return line.split("//")[0].strip()


def statement_end(lines, start):
    """The index of the last line of the statement that starts at lines[start]: where its braces close and it
    ends in ';' or '}', or a lone '{' opens a body that closes later."""
    depth = 0
    for i in range(start, len(lines)):
        code = code_of(lines[i])
        depth += code.count("{") - code.count("}")
        if depth == 0 and (code.endswith(";") or code.endswith("}")):
            return i
    return len(lines) - 1


def tidy(text):
    """A declaration as the reference shows it: one line, no body, no virtual/pure markers, no ';'."""
    text = re.sub(r"\s+", " ", text).strip()
    brace = text.find("{")
    if brace >= 0 and re.search(r"\)\s*(const)?\s*(noexcept)?\s*$", text[:brace]):
        text = text[:brace]
    text = text.strip().rstrip(";").strip()
    if text.startswith("virtual "):
        text = re.sub(r"\s*=\s*0$", "", text[len("virtual "):])
    return text


def special_member(text, class_name):
    """Constructors, destructors, deleted and defaulted members and assignment: not listed."""
    return (re.match(rf"~?{class_name}\s*\(", text) is not None or "operator=" in text
            or re.search(r"=\s*(delete|default)$", text) is not None)


class Parser:
    """Walks a header's lines, collecting items; a struct or class's body is walked for its member functions."""

    def __init__(self, lines):
        self.lines = lines
        self.runs = 0

    def items(self, start, end, class_name=None, public=True):
        found, comment, run_comment, run = [], [], None, None
        i = start
        while i < end:
            line = self.lines[i].strip()
            if not line:
                comment, run_comment, run = [], None, None
                i += 1
                continue
            if line.startswith("//"):
                comment.append(line[2:].strip())
                i += 1
                continue
            if class_name is not None and re.match(r"^(public|protected|private)\s*:", line):
                public = line.startswith("public")
                comment, run_comment, run = [], None, None
                i += 1
                continue
            define = re.match(r"#define\s+(\w+)", line)
            if line.startswith("#") and not define:
                comment = []
                i += 1
                continue
            if line.startswith("namespace") or line.startswith("}"):
                comment = []
                i += 1
                continue
            if comment:
                run_comment, comment = " ".join(comment), []
                self.runs += 1
                run = self.runs
            last = i if define else statement_end(self.lines, i)
            item = self.item(i, last, "#define " + define.group(1) if define else None, run_comment, run,
                             class_name)
            if item is not None and public:
                found.append(item)
            i = last + 1
        return found

    def item(self, first, last, define, comment, run, class_name):
        if define:
            return Item(define, comment, run)
        text = " ".join(code_of(l) for l in self.lines[first:last + 1])
        if text.startswith("static_assert") or re.match(r"^(struct|class)\s+\w+\s*;$", text):
            return None
        aggregate = re.match(r"^(struct|class)\s+(\w+)[^{]*\{", text)
        if aggregate and code_of(self.lines[first]).endswith("{"):
            kind, name = aggregate.groups()
            members = [m for m in self.items(first + 1, last, name, kind == "struct") if "(" in m.text]
            return Item(f"{kind} {name}", comment, run, members)
        text = tidy(text)
        if class_name is not None and special_member(text, class_name):
            return None
        return Item(text, comment, run)


def header_items(path):
    """The file's banner (its first line's comment) and its items."""
    lines = path.read_text().splitlines()
    banner = lines[0][2:].strip() if lines and lines[0].startswith("//") else ""
    return banner, Parser(lines).items(1, len(lines))


def entry(item):
    return f"`{item.text}`" + (f": {item.comment}" if item.comment else "")


def render(items, indent=""):
    """Markdown lines: a run of several declarations under one comment is the comment with them nested."""
    out = []
    i = 0
    while i < len(items):
        run = [items[i]]
        while (items[i].run is not None and i + len(run) < len(items)
               and items[i + len(run)].run == items[i].run):
            run.append(items[i + len(run)])
        if len(run) > 1:
            out.append(f"{indent}- {run[0].comment}")
            for item in run:
                out.append(f"{indent}  - `{item.text}`")
                out += render(item.members, indent + "    ")
        else:
            out.append(f"{indent}- {entry(run[0])}")
            out += render(run[0].members, indent + "  ")
        i += len(run)
    return out


def undocumented(header, items):
    for item in items:
        if item.comment is None:
            yield f"{header}: {item.text}"
        yield from undocumented(f"{header}: {item.text}", item.members)


def folder_of(header):
    return header.rsplit("/", 1)[0] if "/" in header else "."


def anchor(title):
    return re.sub(r"[^a-z0-9 -]", "", title.lower()).replace(" ", "-")


def generate():
    headers = included_headers()
    sections = [(folder, title) for folder, title in SUBSYSTEMS if any(folder_of(h) == folder for h in headers)]
    out = ["# Vantel API reference", "",
           "Generated by `scripts/gen_api_docs.py` from the headers that `<vantel.h>` includes; do not edit.",
           "Each line is a declaration and what it does; a comment shared by several declarations heads them.", ""]
    out += [f"- [{title}](#{anchor(title)})" for _, title in sections] + [""]
    out += PREFACE.splitlines() + [""]
    missing = []
    for folder, title in sections:
        out += [f"## {title}", ""]
        for header in (h for h in headers if folder_of(h) == folder):
            banner, items = header_items(ROOT / GENERATED.get(header, header))
            out += [f"### `{header}`", "", banner, ""] + render(items) + [""]
            missing += undocumented(header, items)
    return "\n".join(out), missing


def main():
    text, missing = generate()
    if "--check" in sys.argv:
        ok = True
        if missing:
            print("declarations without a comment:\n  " + "\n  ".join(missing))
            ok = False
        if not OUTPUT.exists() or OUTPUT.read_text() != text:
            print("docs/api.md is out of date: run scripts/gen_api_docs.py")
            ok = False
        return 0 if ok else 1
    OUTPUT.write_text(text)
    for m in missing:
        print("no comment:", m)
    return 0


if __name__ == "__main__":
    sys.exit(main())
