// The worker pool: every part of every job runs exactly once, and a job is over when Run returns.
#include "platform/host/sdl/present/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(WorkerPool, RunsEveryPartOnceBeforeReturning) {
  for (int helpers : {0, 1, 3}) {
    SCOPED_TRACE(testing::Message() << helpers << " helpers");
    host::WorkerPool pool(helpers);
    EXPECT_EQ(pool.Threads(), helpers + 1);
    std::vector<int> runs(7, 0);
    for (int job = 0; job < 500; ++job) {
      const int parts = job % 7 + 1;  // fewer, as many and more parts than threads
      std::atomic<int> done{0};
      auto task = [&](int part) {
        ++runs[static_cast<std::size_t>(part)];
        done.fetch_add(1, std::memory_order_relaxed);
      };
      pool.Run(parts, task);
      ASSERT_EQ(done.load(), parts) << "job " << job;
    }
    // Part p is in the jobs with more than p parts: 500 jobs cycle through 1 to 7 parts.
    for (int part = 0; part < 7; ++part) {
      int expected = 0;
      for (int job = 0; job < 500; ++job) expected += job % 7 + 1 > part ? 1 : 0;
      EXPECT_EQ(runs[static_cast<std::size_t>(part)], expected) << "part " << part;
    }
  }
}

}  // namespace
