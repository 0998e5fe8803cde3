// The hat directions' names: the eight of the compass and the centre.
#include "platform/host/script/hat_names.h"

#include "platform/ascii.h"

namespace host {
namespace {

struct HatWord {
  int angle;
  std::string_view name;
};

constexpr HatWord kHatNames[] = {
    {.angle = -1, .name = "centre"},        {.angle = 0, .name = "up"},
    {.angle = 4500, .name = "up-right"},    {.angle = 9000, .name = "right"},
    {.angle = 13500, .name = "down-right"}, {.angle = 18000, .name = "down"},
    {.angle = 22500, .name = "down-left"},  {.angle = 27000, .name = "left"},
    {.angle = 31500, .name = "up-left"},
};

}  // namespace

int HatAngleNamed(std::string_view name) {
  for (const HatWord& hat : kHatNames)
    if (ascii::EqualIgnoringCase(name, hat.name)) return hat.angle;
  return -2;
}

std::string_view HatName(int angle) {
  for (const HatWord& hat : kHatNames)
    if (hat.angle == angle) return hat.name;
  return "centre";
}

}  // namespace host
