// The list of one family's objects alive, and how they end when their device goes.
#include "platform/com/registry.h"

#include <algorithm>

namespace com {

void Registry::Discard(const Object* object) {
  const auto it =
      std::find_if(objects_.begin(), objects_.end(), [object](const auto& kept) { return kept.get() == object; });
  if (it != objects_.end()) objects_.erase(it);
}

void Registry::OrphanObjectsOf(const Object& device) {
  // Orphaning only drops counts, an orphan giving up the references it held on its siblings; nothing is
  // deleted until every object of the device is orphaned.
  for (const auto& object : objects_)
    if (object->MadeBy(device)) object->Orphan();
  std::erase_if(objects_, [](const auto& kept) { return kept->Orphaned() && kept->References() == 0; });
}

void Registry::DiscardObjectsOf(const Object& device) {
  std::erase_if(objects_, [&device](const auto& kept) { return kept->MadeBy(device); });
}

void Registry::Clear() {
  // One by one, because clear() promises no order.
  for (auto& object : objects_) object.reset();
  objects_.clear();
}

}  // namespace com
