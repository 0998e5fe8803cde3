// Test hooks of the files family: the file and mapping objects alive.
#include "platform/kernel/kernel_objects.h"
#include "platform/testing/hooks.h"

namespace testhooks {

FileObjectCounts LiveFileObjects() {
  const kernel::ObjectCounts live = kernel::LiveObjects();
  return {.files = live.files, .mappings = live.mappings, .views = live.views};
}

}  // namespace testhooks
