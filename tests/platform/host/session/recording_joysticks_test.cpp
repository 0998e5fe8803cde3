// The recording of a joystick: its attachment when the game first describes it, each control as a read sees it
// change, its detachment, and a button still held released when the recording ends.
#include "platform/host/session/recording_joysticks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/host/headless/headless_joysticks.h"
#include "platform/host/session/recorder.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives a headless stick through the recording wrapper and compares the script left on disk. The
// test alters the stick underneath, moves the recorder's present count on, then reads through the
// wrapper; that read finds the change and stamps its line with the count. The recorder must be
// gone before the file is read back, hence the inner scope, because the closing release is part of
// the expected text.
TEST(RecordingJoysticks, ChangesAreWrittenAsTheGameReadsThem) {
  testfiles::TempDir dir;
  const std::string path = dir.File("joystick.txt");
  {
    std::unique_ptr<host::Recorder> recorder = host::Recorder::Open(path, "test", 16);
    ASSERT_NE(recorder, nullptr);
    const auto plugged = std::make_shared<host::HeadlessJoysticks>();
    std::shared_ptr<host::Joysticks> joysticks = host::RecordJoysticks(plugged, *recorder);
    host::JoystickInfo info{};
    info.axisCount = 2;
    info.buttonCount = 4;
    info.hatCount = 1;
    // The # checks escaping: it is expected as \x23, and the 1 after it stays plain.
    std::snprintf(info.name, sizeof info.name, "Pad #1");
    int id = plugged->Attach(info);
    host::JoystickInfo described;
    host::JoystickReading reading;
    ASSERT_EQ(joysticks->Count(), 1);
    ASSERT_TRUE(joysticks->Describe(id, described));
    recorder->SetPresents(1);
    host::HeadlessStick* stick = plugged->Find(id);
    stick->reading.axes[0] = -32768;
    stick->reading.buttons[2] = true;
    ASSERT_TRUE(joysticks->Read(id, reading));
    recorder->SetPresents(2);
    stick->reading.axes[1] = 32767;
    stick->reading.hats[0] = 9000;
    stick->reading.axes[4] = 500;  // beyond the stick's two axes: not recorded
    ASSERT_TRUE(joysticks->Read(id, reading));
    recorder->SetPresents(3);
    // Nothing changed since the last read, so no line is stamped 3.
    ASSERT_TRUE(joysticks->Read(id, reading));
    recorder->SetPresents(4);
    // Button 2 is still down here, yet only the detach is expected, with no release before it.
    plugged->Detach(id);
    EXPECT_FALSE(joysticks->Read(id, reading));
    recorder->SetPresents(5);
    id = plugged->Attach(info);
    ASSERT_TRUE(joysticks->Describe(id, described));
    recorder->SetPresents(6);
    // Held as the scope ends at present 6, so its release is stamped 7.
    plugged->Find(id)->reading.buttons[1] = true;
    ASSERT_TRUE(joysticks->Read(id, reading));
  }
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(),
            "# Vantel input script, recorded on the test host\n# clock frame:16\n"
            "0 joy attach 2 4 1 Pad \\x231\n"
            "1 joy axis 0 -32768\n1 joy button 2 down\n"
            "2 joy axis 1 32767\n2 joy hat 0 right\n"
            "4 joy detach\n"
            "5 joy attach 2 4 1 Pad \\x231\n"
            "6 joy button 1 down\n"
            "7 joy button 1 up\n");
}

}  // namespace
