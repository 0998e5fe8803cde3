// Tests that run at each vector level this machine has, the level named in each test's name.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cpu.h"

namespace testsupport {

// The levels this machine runs, from Off up.
std::vector<cpu::Level> MachineLevels();
std::string LevelName(const testing::TestParamInfo<cpu::Level>& info);

// Its level for the life of the object; the level before it is put back after.
class ScopedLevel {
 public:
  explicit ScopedLevel(cpu::Level level) : previous_(cpu::CurrentLevel()) { cpu::SetLevel(level); }
  ScopedLevel(const ScopedLevel&) = delete;
  ScopedLevel& operator=(const ScopedLevel&) = delete;
  ~ScopedLevel() { cpu::SetLevel(previous_); }

 private:
  cpu::Level previous_;
};

// A fixture over Base whose tests run at the level of their parameter, set before Base's SetUp.
template <typename Base = testing::Test>
class AtLevel : public Base, public testing::WithParamInterface<cpu::Level> {
 protected:
  void SetUp() override {
    level_.emplace(this->GetParam());
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    level_.reset();
  }

 private:
  std::optional<ScopedLevel> level_;
};

}  // namespace testsupport

namespace cpu {
// Test names and messages show a level by its name.
inline void PrintTo(Level level, std::ostream* out) { *out << NameOf(level); }
}  // namespace cpu

// Runs the tests of a suite whose fixture is an AtLevel once at each of the machine's levels.
#define VANTEL_AT_EVERY_LEVEL(suite) \
  INSTANTIATE_TEST_SUITE_P(EveryLevel, suite, testing::ValuesIn(testsupport::MachineLevels()), testsupport::LevelName)
