// The close-request signal handlers: they only raise a flag that the screen's next pump reports.
#include "platform/host/core/signals.h"

#include <csignal>

namespace host {
namespace {

volatile std::sig_atomic_t gCloseSignalled = 0;

void OnCloseSignal(int /*signal*/) { gCloseSignalled = 1; }

}  // namespace

void CatchCloseSignals() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  struct sigaction hangup {};
  sigaction(SIGHUP, nullptr, &hangup);
  if (hangup.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

bool TakeCloseSignal() {
  if (gCloseSignalled == 0) return false;
  gCloseSignalled = 0;
  return true;
}

}  // namespace host
