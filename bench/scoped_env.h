// An environment variable set for a scope, as the benchmarks choose their host and video driver.
#pragma once

#include <optional>
#include <string>

namespace bench {

// Sets an environment variable for the object's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace bench
