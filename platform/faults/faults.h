// Armed failures of named platform calls, so tests can drive every failure path.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The result a named call must fail with this time, when a test armed one. Costs one load while none is armed.
std::optional<std::int64_t> TakeFault(std::string_view call);

}  // namespace platform
