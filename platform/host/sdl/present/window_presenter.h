// The way frames reach a window, whichever path draws them.
#pragma once

#include "platform/host/host.h"

namespace host {

// Shows frames in a window, one way or the other.
class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  // Draws the frame, ready to be shown.
  virtual void Draw(const Frame& frame) = 0;
  // Puts what was drawn last on the screen.
  virtual void Show() = 0;
  // What is on the screen can no longer be trusted: the next Draw draws all of it.
  virtual void Invalidate() = 0;
  // True when showing waits for the display's next refresh by itself, so the caller need not pace.
  virtual bool PacesItself() const = 0;
  // The connection to the display is lost: destroying the presenter must make no further call to it.
  virtual void Abandon() = 0;
};

}  // namespace host
