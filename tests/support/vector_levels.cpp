// The machine's vector levels for the tests that run at each.
#include "tests/support/vector_levels.h"

namespace testsupport {

std::vector<cpu::Level> MachineLevels() {
  std::vector<cpu::Level> levels;
  for (const cpu::Level level : cpu::kLevels)
    if (level <= cpu::MachineLevel()) levels.push_back(level);
  return levels;
}

std::string LevelName(const testing::TestParamInfo<cpu::Level>& info) { return std::string(cpu::NameOf(info.param)); }

}  // namespace testsupport
