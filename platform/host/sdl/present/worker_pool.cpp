// The worker pool: helpers wait for a job, take its parts one at a time, and report when they run out.
#include "platform/host/sdl/present/worker_pool.h"

namespace host {

WorkerPool::WorkerPool(int helpers) {
  helpers_.reserve(static_cast<std::size_t>(helpers > 0 ? helpers : 0));
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Serve(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobPosted_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void WorkerPool::RunParts(int parts, PartFunction function, void* context) {
  {
    const std::lock_guard lock(mutex_);
    function_ = function;
    context_ = context;
    parts_ = parts;
    nextPart_.store(0, std::memory_order_relaxed);
    helpersBusy_ = static_cast<int>(helpers_.size());
    ++job_;
  }
  jobPosted_.notify_all();
  TakeParts();
  // Every helper must have left the job before the next one resets the parts.
  std::unique_lock lock(mutex_);
  helpersDone_.wait(lock, [this] { return helpersBusy_ == 0; });
}

// The job's fields are read after the lock that published them was taken, and not changed until every helper
// has reported back.
void WorkerPool::TakeParts() {
  for (int part = nextPart_.fetch_add(1); part < parts_; part = nextPart_.fetch_add(1)) function_(context_, part);
}

void WorkerPool::Serve() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    jobPosted_.wait(lock, [&] { return stopping_ || job_ != seen; });
    if (stopping_) return;
    seen = job_;
    lock.unlock();
    TakeParts();
    lock.lock();
    if (--helpersBusy_ == 0) helpersDone_.notify_one();
  }
}

}  // namespace host
