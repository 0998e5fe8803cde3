// VANTEL_SIMD: the names it takes, the refusal of any other, and the level a starting host sets from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/cpu.h"
#include "platform/host/core/options.h"
#include "platform/host/host.h"
#include "platform/host/sdl/present/row_kernels.h"
#include "tests/support/vector_levels.h"

namespace {

// VANTEL_SIMD for the life of the object; nullptr leaves it unset.
class SimdSetting {
 public:
  explicit SimdSetting(const char* value) {
    if (value != nullptr)
      setenv("VANTEL_SIMD", value, 1);
    else
      unsetenv("VANTEL_SIMD");
  }
  SimdSetting(const SimdSetting&) = delete;
  SimdSetting& operator=(const SimdSetting&) = delete;
  ~SimdSetting() { unsetenv("VANTEL_SIMD"); }
};

TEST(VectorLevel, TheFourNamesAreTakenAndAnythingElseRefusedWithALine) {
  struct Case {
    const char* value;
    bool taken;
    std::optional<cpu::Level> level;
  };
  const Case cases[] = {
      {.value = nullptr, .taken = true, .level = std::nullopt},
      {.value = "", .taken = true, .level = std::nullopt},
      {.value = "off", .taken = true, .level = cpu::Level::Off},
      {.value = "sse2", .taken = true, .level = cpu::Level::Sse2},
      {.value = "avx2", .taken = true, .level = cpu::Level::Avx2},
      {.value = "avx512", .taken = true, .level = cpu::Level::Avx512},
      {.value = "AVX2", .taken = false, .level = std::nullopt},
      {.value = "avx512f", .taken = false, .level = std::nullopt},
      {.value = "0", .taken = false, .level = std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "unset");
    const SimdSetting setting(c.value);
    host::Options options;
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::ReadOptions(options), c.taken);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.taken) {
      EXPECT_EQ(options.simd, c.level);
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(said, std::string("vantel: unknown VANTEL_SIMD \"") + c.value +
                          "\"; the levels are off, sse2, avx2 and avx512\n");
    }
  }
}

TEST(VectorLevel, AStartingHostSetsTheAskedLevelAndOtherwiseKeepsTheOneSet) {
  const testsupport::ScopedLevel restore(cpu::MachineLevel());
  {
    const SimdSetting setting("off");
    host::StopHost();
    ASSERT_TRUE(host::StartHost());
    EXPECT_EQ(cpu::CurrentLevel(), cpu::Level::Off);
    EXPECT_FALSE(host::HaveWideKernels());
  }
  cpu::SetLevel(cpu::MachineLevel());
  host::StopHost();
  ASSERT_TRUE(host::StartHost());
  EXPECT_EQ(cpu::CurrentLevel(), cpu::MachineLevel()) << "with nothing asked, a level set before stays";
  host::StopHost();
}

TEST(VectorLevel, ABadValueStopsTheStart) {
  const SimdSetting setting("fast");
  host::StopHost();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(host::StartHost());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("VANTEL_SIMD"), std::string::npos);
}

// A level above the machine's is capped, with one line saying so when VANTEL_SIMD asked for it.
TEST(VectorLevel, ALevelAboveTheMachinesIsCapped) {
  const testsupport::ScopedLevel restore(cpu::MachineLevel());
  EXPECT_EQ(cpu::SetLevel(cpu::Level::Avx512), cpu::MachineLevel());
  testing::internal::CaptureStderr();
  cpu::SetLevelAtStart(cpu::Level::Avx512);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(cpu::CurrentLevel(), cpu::MachineLevel());
  if (cpu::MachineLevel() == cpu::Level::Avx512)
    EXPECT_EQ(said, "");
  else
    EXPECT_EQ(said, "vantel: VANTEL_SIMD=avx512 is more than this processor runs; using " +
                        std::string(cpu::NameOf(cpu::MachineLevel())) + "\n");
}

}  // namespace
