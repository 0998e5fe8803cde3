// The failure a test armed for a failable DirectDraw call, as the call's result.
#pragma once

#include <optional>

#include "platform/ddraw/ddraw.h"
#include "platform/faults/faults.h"

namespace ddraw {

// The armed result of the call, if any; the call's output pointer, when it has one, is cleared first.
template <typename T = void>
std::optional<HRESULT> ArmedFault(platform::Fault call, T** output = nullptr) {
  const auto fault = platform::TakeFault(call);
  if (!fault) return std::nullopt;
  if (output != nullptr) *output = nullptr;
  return static_cast<HRESULT>(*fault);
}

}  // namespace ddraw
