// The queue's storage: waiting messages in arrival order, in a ring that grows to the queue's limit and never
// shrinks, so that posting and taking messages in a running game allocate nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/window.h"

namespace win32 {

struct QueuedMessage {
  MSG msg;
  std::uint64_t serial;
  // Windows-1251 text the host typed with this key, for TranslateMessage.
  std::string typed;
};

class MessageRing {
 public:
  // The real platform refuses posts beyond this many waiting messages.
  static constexpr std::size_t kLimit = 10000;

  std::size_t Size() const { return count_; }
  QueuedMessage& At(std::size_t index) { return slots_[(head_ + index) % slots_.size()]; }

  bool PushBack(QueuedMessage item) {
    if (!MakeRoom()) return false;
    ++count_;
    At(count_ - 1) = std::move(item);
    return true;
  }

  bool PushFront(QueuedMessage item) {
    if (!MakeRoom()) return false;
    head_ = (head_ + slots_.size() - 1) % slots_.size();
    ++count_;
    At(0) = std::move(item);
    return true;
  }

  // Removes one message, keeping the order of the rest; taking the oldest is the common, constant-time case.
  void Erase(std::size_t index) {
    if (index == 0) {
      head_ = (head_ + 1) % slots_.size();
    } else {
      for (std::size_t i = index; i + 1 < count_; ++i) At(i) = std::move(At(i + 1));
    }
    --count_;
  }

  void Clear() {
    slots_.clear();
    head_ = 0;
    count_ = 0;
  }

 private:
  bool MakeRoom() {
    if (count_ < slots_.size()) return true;
    if (slots_.size() >= kLimit) return false;
    std::vector<QueuedMessage> grown(std::min(kLimit, std::max<std::size_t>(64, slots_.size() * 2)));
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(At(i));
    slots_ = std::move(grown);
    head_ = 0;
    return true;
  }

  std::vector<QueuedMessage> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace win32
