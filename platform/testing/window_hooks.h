// Inside the test hooks: the record of message boxes, which the platform reset empties.
#pragma once

namespace testhooks {

void ForgetMessageBoxes();

}  // namespace testhooks
