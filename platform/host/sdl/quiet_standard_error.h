// Standard error sent to /dev/null for a scope, around calls that print what the player need not see.
#pragma once

namespace host {

// SDL's audio back ends (ALSA above all) print their probing on standard error, several lines on a machine
// with no sound card. Standard error points at /dev/null while SDL looks for a device, so the only line left
// is ours.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  const int saved_;
};

}  // namespace host
