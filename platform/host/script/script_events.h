// The events of a parsed script, held compactly: a long script costs a few bytes an event, not a whole event each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/script/script_event.h"

namespace host {

class ScriptEvents {
 public:
  class Iterator {
   public:
    Iterator(const ScriptEvents& events, std::size_t index) : events_(&events), index_(index) {}
    ScriptEvent operator*() const { return (*events_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    const ScriptEvents* events_;
    std::size_t index_;
  };

  void Reserve(std::size_t events) { packed_.reserve(events); }
  // Keeps the event; a shot keeps its script line too, for its messages.
  void Add(const ScriptEvent& event);
  void Clear();

  std::size_t size() const { return packed_.size(); }
  bool empty() const { return packed_.empty(); }
  // The event whole, as it was added.
  ScriptEvent operator[](std::size_t index) const;
  int PresentsBefore(std::size_t index) const { return packed_[index].presents; }
  ScriptEventKind Kind(std::size_t index) const { return static_cast<ScriptEventKind>(packed_[index].kind); }
  // A shot's file name, without making the whole event.
  std::string_view ShotName(std::size_t index) const;
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, packed_.size()}; }

 private:
  // Sixteen bytes whatever the kind. Mouse: x, y. Button: a button, b action. Key: x virtual key, y scan
  // code, a down, b repeat. Activation: a its kind. Joystick: a its action; x control, y value; for an attach
  // b axes and hats (four bits each), c buttons. Char, shot and an attach's name: x the text's offset in texts_, y its
  // length.
  struct Packed {
    std::int32_t presents;
    std::uint8_t kind;
    std::uint8_t a;
    std::uint8_t b;
    std::uint8_t c;
    std::int32_t x;
    std::int32_t y;
  };
  static_assert(sizeof(Packed) == 16);

  std::string_view Text(const Packed& packed) const;

  std::vector<Packed> packed_;
  // A shot's line number (four bytes) comes just before its name.
  std::string texts_;
};

}  // namespace host
