// The input script parser: what each good line delivers, and the line and fault reported for bad ones.
#include "platform/host/input_script.h"

#include <gtest/gtest.h>

#include "tests/platform/host/recording_sink.h"

namespace {

// Parses a script and delivers all of its events, each line prefixed by its frame.
std::vector<std::string> Deliveries(std::string_view script) {
  const host::ParsedScript parsed = host::ParseInputScript(script);
  EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
  std::vector<std::string> out;
  hosttest::RecordingSink sink;
  for (const host::ScriptEvent& event : parsed.events) {
    host::DeliverScriptEvent(event, sink);
    for (std::string& line : sink.Take()) out.push_back(std::to_string(event.frame) + ": " + line);
  }
  return out;
}

struct GoodLine {
  const char* line;
  const char* delivered;
};

TEST(InputScript, EachKindOfLineDeliversItsEvent) {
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
      {.line = "6 close", .delivered = "6: close"},
      {.line = "\t7   mouse\t1  2  # trailing comment\r", .delivered = "7: mouse 1 2"},
  };
  for (const GoodLine& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Deliveries(c.line), std::vector<std::string>{c.delivered});
  }
}

TEST(InputScript, CommentsAndBlankLinesAreSkippedAndOrderKept) {
  const char* script =
      "# a whole-line comment\n"
      "\n"
      "0 mouse 1 1\n"
      "   \n"
      "0 button left down   # same frame again\n"
      "2 button left up\n"
      "10 close";
  EXPECT_EQ(Deliveries(script), (std::vector<std::string>{"0: mouse 1 1", "0: button left down",
                                                           "2: button left up", "10: close"}));
  EXPECT_TRUE(Deliveries("").empty());
}

struct BadLine {
  const char* script;
  int line;
  const char* fault;
};

TEST(InputScript, BadLinesNameTheLineAndTheFault) {
  const BadLine cases[] = {
      {.script = "x mouse 1 2", .line = 1, .fault = "bad frame number 'x'"},
      {.script = "-1 close", .line = 1, .fault = "bad frame number '-1'"},
      {.script = "99999999999 close", .line = 1, .fault = "bad frame number '99999999999'"},
      {.script = "5", .line = 1, .fault = "expected an event after the frame number"},
      {.script = "0 jump", .line = 1, .fault = "unknown event 'jump' (mouse, button, key, char or close)"},
      {.script = "0 mouse 1", .line = 1, .fault = "expected 'mouse <x> <y>'"},
      {.script = "0 mouse 1 2 3", .line = 1, .fault = "unexpected '3' after the event"},
      {.script = "0 mouse 1 2.5", .line = 1, .fault = "bad number '2.5' for y"},
      {.script = "0 mouse a 2", .line = 1, .fault = "bad number 'a' for x"},
      {.script = "0 button middle down", .line = 1, .fault = "unknown button 'middle' (left or right)"},
      {.script = "0 button left hold", .line = 1, .fault = "unknown button action 'hold' (down, up or double)"},
      {.script = "0 button left", .line = 1, .fault = "expected 'button left|right down|up|double'"},
      {.script = "0 key F13 down", .line = 1,
       .fault = "unknown key 'F13' (Esc, F12, Enter, Space, a letter or digit)"},
      {.script = "0 key ab down", .line = 1,
       .fault = "unknown key 'ab' (Esc, F12, Enter, Space, a letter or digit)"},
      {.script = "0 key Esc double", .line = 1, .fault = "unknown key action 'double' (down or up)"},
      {.script = "0 char", .line = 1, .fault = "expected 'char <text>'"},
      {.script = "0 char # only a comment", .line = 1, .fault = "expected 'char <text>'"},
      {.script = "0 close now", .line = 1, .fault = "unexpected 'now' after the event"},
      {.script = "# start\n3 close\n\n2 close\n", .line = 4, .fault = "frame 2 comes after frame 3"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.script);
    const host::ParsedScript parsed = host::ParseInputScript(c.script);
    EXPECT_EQ(parsed.errorLine, c.line);
    EXPECT_EQ(parsed.error, c.fault);
    EXPECT_TRUE(parsed.events.empty());
  }
}

}  // namespace
