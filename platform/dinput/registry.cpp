// The list of DirectInput objects alive.
#include "platform/dinput/registry.h"

#include <algorithm>
#include <vector>

namespace dinput {
namespace {

std::vector<std::unique_ptr<LiveObject>>& Alive() {
  static std::vector<std::unique_ptr<LiveObject>> alive;
  return alive;
}

}  // namespace

LiveObject* Keep(std::unique_ptr<LiveObject> object) {
  Alive().push_back(std::move(object));
  return Alive().back().get();
}

void Discard(const LiveObject* object) {
  auto& alive = Alive();
  const auto it = std::find_if(alive.begin(), alive.end(), [&](const auto& kept) { return kept.get() == object; });
  if (it != alive.end()) alive.erase(it);
}

int LiveObjects() { return static_cast<int>(Alive().size()); }

void ResetDirectInput() { Alive().clear(); }

}  // namespace dinput
