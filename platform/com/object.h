// The reference-counted base of every object the DirectDraw, DirectSound and DirectInput families hand out.
// It has a folder of its own because the three families share it and none of them sits below the others.
#pragma once

#include "platform/win32/win32_types.h"

namespace com {

class Registry;

// What every object has and what its family's registry asks of it. An object starts with one reference,
// the one its creator hands out.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  ULONG References() const { return references_; }
  // Drops a reference that an orphan held on this object, leaving the object's end to the registry.
  void ForgetReference() { --references_; }

 protected:
  Object() = default;
  ULONG AddReference() { return ++references_; }
  // The references left; the caller ends the object when none are.
  ULONG DropReference() { return --references_; }

 private:
  friend class Registry;
  // Only objects that a device makes, and that its going ends or orphans, answer for it.
  virtual bool MadeBy(const Object& /*device*/) const { return false; }
  // The device is gone while the object is still referenced: the object gives up what the device lent it
  // and fails every later call, keeping only its count.
  virtual void Orphan() {}
  virtual bool Orphaned() const { return false; }

  ULONG references_ = 1;
};

// An implementation of a family's interface whose AddRef and Release count on the Object. The last Release
// calls LastReleased, which ends the object the way its family does.
template <typename Interface>
class Counted : public Interface, public Object {
 public:
  ULONG AddRef() final { return AddReference(); }
  ULONG Release() final {
    const ULONG left = DropReference();
    if (left == 0) LastReleased();
    return left;
  }

 protected:
  // Called when the count reaches 0; the object may be deleted before it returns.
  virtual void LastReleased() = 0;
};

}  // namespace com
