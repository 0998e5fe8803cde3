// Ownership of every DirectInput object alive, so the test reset can end them all.
#pragma once

#include <memory>

namespace dinput {

// The common base of the input object and the devices, for the registry's sake.
class LiveObject {
 public:
  virtual ~LiveObject() = default;
};

// Takes ownership of a new object; it lives until Discard or ResetDirectInput.
LiveObject* Keep(std::unique_ptr<LiveObject> object);
// Deletes an object whose last reference is gone.
void Discard(const LiveObject* object);
// How many objects are alive.
int LiveObjects();

// Deletes every object: the state at process start. Called by the test reset.
void ResetDirectInput();

}  // namespace dinput
