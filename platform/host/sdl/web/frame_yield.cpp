// The refresh pacer in a browser: the game's blocking loop, rewound by ASYNCIFY, gives the browser its turn at
// every present. Paced, it resumes at the next animation frame, the page's own refresh; unpaced, after the
// browser's pending work alone, through a message to itself, which no timer clamps.
#include <emscripten.h>

#include "platform/host/sdl/refresh_pacer.h"

namespace host {
namespace {

EM_JS(void, WaitForAnimationFrame, (),
      { Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); }); });

EM_JS(void, WaitForBrowserTurn, (), {
  Asyncify.handleSleep(function(wakeUp) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function() { wakeUp(); };
    channel.port2.postMessage(0);
  });
});

}  // namespace

void RefreshPacer::SetRate(int hertz) {
  periodNs_ = hertz > 0 ? 1'000'000'000 / hertz : 0;
  deadlineNs_ = 0;
}

void RefreshPacer::WaitForRefresh() {
  if (periodNs_ != 0)
    WaitForAnimationFrame();
  else
    WaitForBrowserTurn();
}

}  // namespace host
