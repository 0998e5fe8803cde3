// A few threads started once that share out a job's parts with the calling thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

// Runs the parts of one job at a time on its helpers and on the thread that asked; nothing is allocated per
// job. The helpers sleep between jobs.
class WorkerPool {
 public:
  explicit WorkerPool(int helpers);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // The threads a job runs on, the caller among them.
  int Threads() const { return static_cast<int>(helpers_.size()) + 1; }

  // Calls task(part) for every part in [0, parts), each once, on any of the threads; returns when all are done.
  template <typename Task>
  void Run(int parts, Task& task) {
    RunParts(
        parts, [](void* context, int part) { (*static_cast<Task*>(context))(part); }, &task);
  }

 private:
  using PartFunction = void (*)(void* context, int part);
  void RunParts(int parts, PartFunction function, void* context);
  void TakeParts();
  void Serve();

  std::mutex mutex_;
  std::condition_variable jobPosted_;
  std::condition_variable helpersDone_;
  // Guarded by mutex_: the job, its number, the helpers still on it, and the request to stop.
  PartFunction function_ = nullptr;
  void* context_ = nullptr;
  int parts_ = 0;
  std::uint64_t job_ = 0;
  int helpersBusy_ = 0;
  bool stopping_ = false;
  // The next part to hand out.
  std::atomic<int> nextPart_{0};
  std::vector<std::thread> helpers_;
};

}  // namespace host
