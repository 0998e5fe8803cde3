// The input script: what each good line delivers, and the line and fault reported for bad ones.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/host/script/script_delivery.h"
#include "platform/host/script/script_parser.h"
#include "platform/host/script/script_writer.h"
#include "tests/platform/host/recording_sink.h"

namespace {

using namespace std::string_view_literals;

// Parses a script and delivers all of its events, each line prefixed by the presents before it.
std::vector<std::string> Deliveries(std::string_view script) {
  // The parsed script stays in a named local because the loop below walks its events by reference.
  const host::ParsedScript parsed = host::ParseInputScript(script);
  // This is EXPECT, not ASSERT, because googletest's fatal macros return without a value and this
  // function must return a vector. After a refused script it carries on with whatever events were
  // parsed, so the fault text is printed beside any mismatch the caller finds.
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  std::vector<std::string> out;
  hosttest::RecordingSink sink;
  for (const host::ScriptEvent& event : parsed.events) {
    host::DeliverScriptEvent(event, sink);
    // The sink is drained after each event rather than once at the end, so that every line can
    // carry the frame number of the event that caused it.
    for (std::string& line : sink.Take()) out.push_back(std::to_string(event.presentsBefore) + ": " + line);
  }
  return out;
}

// A script line and the one string it must deliver, written as the recording sink puts it, with
// the frame number in front.
struct GoodLine {
  const char* line;
  const char* delivered;
};

TEST(InputScript, EachKindOfLineDeliversItsEvent) {
  // Key names and letters match in either case, so 'a' gives 0x41 just as 'Z' gives 0x5A. In char
  // text, raw spaces at the end are dropped, while \x20 keeps a space and \x23 keeps a '#' that
  // would otherwise start a comment. Only a complete \x with two hex digits is decoded: \x5C
  // becomes a backslash, but \q and the short \x2 pass through as typed. 'activate' and 'restore'
  // deliver the same thing. The last case covers tabs, runs of spaces and a carriage return before
  // the line end.
  const GoodLine cases[] = {
      {.line = "0 mouse 12 34", .delivered = "0: mouse 12 34"},
      {.line = "3 mouse -5 700", .delivered = "3: mouse -5 700"},
      {.line = "1 button left down", .delivered = "1: button left down"},
      {.line = "1 button right up", .delivered = "1: button right up"},
      {.line = "2 button left double", .delivered = "2: button left double"},
      {.line = "4 key Esc down", .delivered = "4: key 0x1B scan 0x01 down"},
      {.line = "4 key F12 up", .delivered = "4: key 0x7B scan 0x58 up"},
      {.line = "4 key Enter down", .delivered = "4: key 0x0D scan 0x1C down"},
      {.line = "4 key Space down", .delivered = "4: key 0x20 scan 0x39 down"},
      {.line = "4 key a down", .delivered = "4: key 0x41 scan 0x1E down"},
      {.line = "4 key Z up", .delivered = "4: key 0x5A scan 0x2C up"},
      {.line = "4 key 7 down", .delivered = "4: key 0x37 scan 0x08 down"},
      {.line = "5 char hello world", .delivered = "5: char hello world"},
      {.line = "5 char \xC3\xA9t\xC3\xA9  ", .delivered = "5: char \xC3\xA9t\xC3\xA9"},
      {.line = "4 key Left down", .delivered = "4: key 0x25 scan 0x4B down"},
      {.line = "4 key f1 down", .delivered = "4: key 0x70 scan 0x3B down"},
      {.line = "4 key Backspace up", .delivered = "4: key 0x08 scan 0x0E up"},
      {.line = "4 key ctrl down", .delivered = "4: key 0x11 scan 0x1D down"},
      {.line = "4 key Num7 down", .delivered = "4: key 0x67 scan 0x47 down"},
      {.line = "4 key Space down repeat", .delivered = "4: key 0x20 scan 0x39 down repeat"},
      {.line = "5 char \\x20a\\x23b\\x5C\\q\\x2", .delivered = "5: char  a#b\\\\q\\x2"},
      {.line = "6 activate", .delivered = "6: activate active"},
      {.line = "6 deactivate", .delivered = "6: activate inactive"},
      {.line = "6 minimise", .delivered = "6: activate inactive minimised"},
      {.line = "6 restore", .delivered = "6: activate active"},
      {.line = "6 shot first frame.bmp", .delivered = "6: shot first frame.bmp"},
      {.line = "6 close", .delivered = "6: close"},
      {.line = "\t7   mouse\t1  2  # trailing comment\r", .delivered = "7: mouse 1 2"},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    // Comparing with a vector of one element also fails a line that delivers nothing or delivers
    // twice.
    EXPECT_EQ(Deliveries(c.line), std::vector<std::string>{c.delivered});
  }
}

TEST(InputScript, CommentsAndBlankLinesAreSkippedAndOrderKept) {
  // Two events share frame 0 and must keep their written order, and frames may skip ahead from 2
  // to 10. The last line has no newline and must still be read.
  const char* script =
      "# a whole-line comment\n"
      "\n"
      "0 mouse 1 1\n"
      "   \n"
      "0 button left down   # same frame again\n"
      "2 button left up\n"
      "10 close";
  EXPECT_EQ(Deliveries(script),
            (std::vector<std::string>{"0: mouse 1 1", "0: button left down", "2: button left up", "10: close"}));
  // An empty script is valid: it has no error and no events.
  EXPECT_TRUE(Deliveries("").empty());
}

struct BadLine {
  // A view rather than a C string, because one case holds a NUL byte. With the sv suffix its
  // length covers the whole literal, where a const char* would end at the NUL.
  std::string_view script;
  int line;
  // The complete message, compared exactly, so a change of wording in the parser has to be made
  // here too.
  const char* fault;
};

// A macro because the compiler joins it to the string literals on either side, which a constant
// could not do.
#define KEYS "a letter, a digit, F1 to F24 or a name such as Esc, Enter, Space, Left, Shift"

TEST(InputScript, BadLinesNameTheLineAndTheFault) {
  const BadLine cases[] = {
      {.script = "x mouse 1 2", .line = 1, .fault = "bad frame number 'x'"},
      {.script = "-1 close", .line = 1, .fault = "bad frame number '-1'"},
      {.script = "99999999999 close", .line = 1, .fault = "bad frame number '99999999999'"},
      {.script = "5", .line = 1, .fault = "expected an event after the frame number"},
      {.script = "0 jump",
       .line = 1,
       .fault = "unknown event 'jump' (mouse, button, key, char, activate, deactivate, minimise, restore, joy, shot "
                "or close)"},
      {.script = "0 mouse 1", .line = 1, .fault = "expected 'mouse <x> <y>'"},
      {.script = "0 mouse 1 2 3", .line = 1, .fault = "unexpected '3' after the event"},
      {.script = "0 mouse 1 2.5", .line = 1, .fault = "bad number '2.5' for y"},
      {.script = "0 mouse a 2", .line = 1, .fault = "bad number 'a' for x"},
      {.script = "0 button middle down", .line = 1, .fault = "unknown button 'middle' (left or right)"},
      {.script = "0 button left hold", .line = 1, .fault = "unknown button action 'hold' (down, up or double)"},
      {.script = "0 button left", .line = 1, .fault = "expected 'button left|right down|up|double'"},
      {.script = "0 key F25 down", .line = 1, .fault = "unknown key 'F25' (" KEYS ")"},
      {.script = "0 key ab down", .line = 1, .fault = "unknown key 'ab' (" KEYS ")"},
      {.script = "0 key Esc double", .line = 1, .fault = "unknown key action 'double' (down or up)"},
      {.script = "0 key Esc up repeat", .line = 1, .fault = "unexpected 'repeat' after the event"},
      {.script = "0 char", .line = 1, .fault = "expected 'char <text>'"},
      {.script = "0 char # only a comment", .line = 1, .fault = "expected 'char <text>'"},
      {.script = "0 close now", .line = 1, .fault = "unexpected 'now' after the event"},
      {.script = "0 minimise now", .line = 1, .fault = "unexpected 'now' after the event"},
      {.script = "0 shot", .line = 1, .fault = "expected 'shot <file.bmp>'"},
      {.script = "0 joy", .line = 1, .fault = "expected 'joy attach|axis|button|hat|detach ...'"},
      {.script = "0 joy wiggle",
       .line = 1,
       .fault = "unknown joystick event 'wiggle' (attach, axis, button, hat or detach)"},
      {.script = "0 joy attach 2 4", .line = 1, .fault = "expected 'joy attach <axes> <buttons> <hats> [name]'"},
      {.script = "0 joy attach 7 4 1", .line = 1, .fault = "bad axis count '7' (0 to 6)"},
      {.script = "0 joy attach 2 33 1", .line = 1, .fault = "bad button count '33' (0 to 32)"},
      {.script = "0 joy attach 2 4 5", .line = 1, .fault = "bad hat count '5' (0 to 4)"},
      {.script = "0 joy axis 6 0", .line = 1, .fault = "bad axis '6' (0 to 5)"},
      {.script = "0 joy axis 0 32768", .line = 1, .fault = "bad axis value '32768' (-32768 to 32767)"},
      {.script = "0 joy axis 0 -32769", .line = 1, .fault = "bad axis value '-32769' (-32768 to 32767)"},
      {.script = "0 joy button 32 down", .line = 1, .fault = "bad button '32' (0 to 31)"},
      {.script = "0 joy button 0 double", .line = 1, .fault = "unknown button action 'double' (down or up)"},
      {.script = "0 joy hat 4 up", .line = 1, .fault = "bad hat '4' (0 to 3)"},
      {.script = "0 joy hat 0 north",
       .line = 1,
       .fault = "unknown hat direction 'north' (centre, up, up-right, right, down-right, down, down-left, left or "
                "up-left)"},
      {.script = "0 joy detach 1", .line = 1, .fault = "unexpected '1' after the event"},
      {.script = "# start\n3 close\n\n2 close\n", .line = 4, .fault = "frame 2 comes after frame 3"},
      {.script = "1 mouse 1 2\n3 key Esc\0 down\n"sv, .line = 2, .fault = "a NUL byte at column 10 (a script is text)"},
      {.script = "0 shot early.bmp",
       .line = 1,
       .fault = "a shot at frame 0 comes before anything is presented (frame 1 or later)"},
      {.script = "1 shot out/first.bmp",
       .line = 1,
       .fault = "shot name 'out/first.bmp' is not a plain file name (a shot is written in the working folder)"},
      {.script = "1 shot ../up.bmp",
       .line = 1,
       .fault = "shot name '../up.bmp' is not a plain file name (a shot is written in the working folder)"},
      {.script = "1 shot /tmp/x.bmp",
       .line = 1,
       .fault = "shot name '/tmp/x.bmp' is not a plain file name (a shot is written in the working folder)"},
      {.script = "1 shot ..",
       .line = 1,
       .fault = "shot name '..' is not a plain file name (a shot is written in the working folder)"},
      {.script = "1 shot a.bmp\n2 shot b.bmp\n3 shot a.bmp\n4 jump\n",
       .line = 3,
       .fault = "shot name 'a.bmp' is taken by an earlier shot (each shot needs a name of its own)"},
      {.script = "0 joy axis 0 5",
       .line = 1,
       .fault = "a joystick control comes before any 'joy attach' (or after 'joy detach')"},
      {.script = "0 joy attach 1 1 1\n1 joy detach\n2 joy hat 0 up",
       .line = 3,
       .fault = "a joystick control comes before any 'joy attach' (or after 'joy detach')"},
      {.script = "0 joy attach 1 1 1\n1 joy detach\n1 joy button 0 down",
       .line = 3,
       .fault = "a joystick control comes before any 'joy attach' (or after 'joy detach')"},
      {.script = "\xEF\xBB\xBF\xEF\xBB\xBF"
                 "1 close",
       .line = 1,
       .fault = "bad frame number '\xEF\xBB\xBF"
                "1'"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.script);
    const host::ParsedScript parsed = host::ParseInputScript(c.script);
    EXPECT_EQ(parsed.errorLine, c.line);
    EXPECT_EQ(parsed.error, c.fault);
    // A fault anywhere discards the events of the good lines before it as well, so a caller never
    // gets half a script.
    EXPECT_TRUE(parsed.events.empty());
  }
}

// Every line the writer makes reads back as the same event: written again it is the same line.
TEST(InputScript, WrittenLinesReadBackAsTheSameEvents) {
  // The comparison is by text, so each line must be in the exact form the writer chooses. The char
  // line shows its rule for spaces: those at either end become \x20, since they would be trimmed
  // on reading, while the one inside stays plain. An escape takes exactly two digits, so the name
  // Pad \x231 reads as "Pad #1".
  const char* lines[] = {
      "0 joy attach 2 10 1 Pad \\x231\n",
      "0 mouse -5 700\n",
      "1 button right double\n",
      "2 key Esc down\n",
      "2 key F12 up\n",
      "2 key Shift down\n",
      "2 key Down up\n",
      "2 key 0 down repeat\n",
      "2 key Q up\n",
      "3 char \\x20a b\\x23c\\x5C\\x09\\x20\n",
      "4 restore\n",
      "4 minimise\n",
      "5 joy axis 1 -32768\n",
      "5 joy axis 0 32767\n",
      "5 joy button 31 down\n",
      "5 joy hat 0 down-left\n",
      "5 joy hat 3 centre\n",
      "6 joy detach\n",
      "7 shot shot-001.bmp\n",
      "8 close\n",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // A joystick attached first, for the lines that move one.
    const host::ParsedScript parsed = host::ParseInputScript(std::string("0 joy attach 6 32 4\n") + line);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    // Fatal, because events[1] is read next: one event from the attach and one from the tested
    // line.
    ASSERT_EQ(parsed.events.size(), 2u);
    std::string written;
    // The writer adds to the end of the string and supplies the newline itself, hence the fresh
    // string for each line.
    host::AppendScriptLine(parsed.events[1], written);
    EXPECT_EQ(written, line);
  }
}

// A byte-order mark at the start is skipped; a 'joy attach' after a 'joy detach' brings the controls back.
TEST(InputScript, AByteOrderMarkIsSkippedAndAJoystickCanBeAttachedAgain) {
  // The literal is split after the mark because "\xBF1" would be read as a single escape.
  EXPECT_EQ(Deliveries("\xEF\xBB\xBF"
                       "1 mouse 1 2\n2 close\n"),
            (std::vector<std::string>{"1: mouse 1 2", "2: close"}));
  const host::ParsedScript parsed =
      host::ParseInputScript("0 joy attach 1 1 0\n1 joy detach\n2 joy attach 1 1 0\n2 joy button 0 down\n");
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  // One event for each of the four lines, the second attach and the button press after it
  // included.
  EXPECT_EQ(parsed.events.size(), 4u);
}

// However long a bad word, the message repeats only its first 60 characters.
TEST(InputScript, AHugeBadWordIsCutInTheMessage) {
  // 10 << 20 is 10,485,760 characters, so a message that repeated the word whole would be
  // unmistakable.
  const std::string word(10 << 20, 'x');
  const host::ParsedScript parsed = host::ParseInputScript("1 key " + word + " down\n");
  EXPECT_EQ(parsed.errorLine, 1);
  // A find result of 0 means the message begins with this text. The failure output is cut to 100
  // characters so that a broken cut does not flood the log.
  EXPECT_EQ(parsed.error.find("unknown key '" + std::string(60, 'x') + "...' ("), 0u) << parsed.error.substr(0, 100);
  // The quoted 60 characters plus the fixed wording come to 157, which leaves some room below the
  // limit.
  EXPECT_LT(parsed.error.size(), 200u);
  // A cut never splits a character: 59 letters and a two-byte one keep only the letters.
  const host::ParsedScript accented = host::ParseInputScript("1 jump" + std::string(55, 'y') + "\xC3\xA9z\n");
  // 'jump' and 55 letters fill 59 bytes, so the accented character takes bytes 60 and 61. Cutting
  // at 60 would leave half of it and make the message invalid UTF-8.
  EXPECT_EQ(accented.error.find("unknown event 'jump" + std::string(55, 'y') + "...'"), 0u) << accented.error;
}

TEST(InputScript, JoystickLinesCarryTheirControls) {
  // The joystick name has two spaces before it and one after, which must go, while the space
  // inside it stays.
  const host::ParsedScript parsed = host::ParseInputScript(
      "0 joy attach 3 12 2  My Stick \n1 joy axis 2 -32768\n1 joy button 11 down\n"
      "2 joy hat 1 up-right\n2 joy button 0 up\n3 joy detach\n");
  ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
  // Fatal, because the code below indexes up to events[5].
  ASSERT_EQ(parsed.events.size(), 6u);
  const host::ScriptEvent& attach = parsed.events[0];
  EXPECT_EQ(attach.joystick, host::JoystickAction::Attach);
  EXPECT_EQ(attach.axes, 3);
  EXPECT_EQ(attach.buttons, 12);
  EXPECT_EQ(attach.hats, 2);
  EXPECT_EQ(attach.text, "My Stick");
  // What a joystick event after the attach must hold. The value depends on the action: the
  // position for an axis, 1 or 0 for a button down or up, and a number for a hat's direction, 4500
  // being up-right. A detach leaves both control and value at 0.
  struct Control {
    host::JoystickAction action;
    int presentsBefore, control, value;
  };
  const Control expected[] = {{host::JoystickAction::Axis, 1, 2, -32768},
                              {host::JoystickAction::Button, 1, 11, 1},
                              {host::JoystickAction::Hat, 2, 1, 4500},
                              {host::JoystickAction::Button, 2, 0, 0},
                              {host::JoystickAction::Detach, 3, 0, 0}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // The attach at index 0 was checked above, so the expected list lines up with the events from
    // index 1.
    const host::ScriptEvent& event = parsed.events[i + 1];
    EXPECT_EQ(event.kind, host::ScriptEventKind::Joystick);
    EXPECT_EQ(event.joystick, expected[i].action) << i;
    EXPECT_EQ(event.presentsBefore, expected[i].presentsBefore) << i;
    EXPECT_EQ(event.control, expected[i].control) << i;
    EXPECT_EQ(event.value, expected[i].value) << i;
  }
}

}  // namespace
