// The objects of one API family that are alive, owned here so that orphans can outlive their device and the
// test reset can end them all.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/com/object.h"

namespace com {

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry() { Clear(); }

  // Takes ownership of a new object and returns it; it lives until one of the calls below deletes it.
  template <typename T>
  T* Keep(std::unique_ptr<T> object) {
    T* kept = object.get();
    objects_.push_back(std::move(object));
    return kept;
  }
  // Deletes an object whose last reference is gone.
  void Discard(const Object* object);
  // The device is going: orphans every object it made, then deletes the orphans that no reference holds.
  // The others stay, so that a late Release on them is harmless, until their count reaches 0 or Clear.
  void OrphanObjectsOf(const Object& device);
  // The device is going and takes every object it made along, in the order they were made, whatever their
  // counts.
  void DiscardObjectsOf(const Object& device);
  // How many objects are alive, and how many of them are a T.
  int Count() const { return static_cast<int>(objects_.size()); }
  template <typename T>
  int CountOf() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                          [](const auto& kept) { return dynamic_cast<const T*>(kept.get()) != nullptr; }));
  }
  // Deletes every object, oldest first, so that a device goes before the objects it made: the state at
  // process start.
  void Clear();

 private:
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace com
