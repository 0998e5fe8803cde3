// Collects each benchmark's time per iteration and prints the registered ratios at the end of the run.
#include "bench/ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "platform/cpu.h"

namespace bench {
namespace {

struct Ratio {
  std::string label;
  std::string ours;
  std::string peer;
  Bound bound;
  double limit;
};

std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> ratios;
  return ratios;
}

}  // namespace

int AddRatio(std::string label, std::string ours, std::string peer, Bound bound, double limit) {
  Ratios().push_back({std::move(label), std::move(ours), std::move(peer), bound, limit});
  return 0;
}

// Prints the usual console table and remembers each benchmark's real time per iteration (the median of its
// repetitions when it ran several).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[name] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Iteration && run.iterations > 0)
        times_[name] = run.GetAdjustedRealTime();
    }
  }

  // Prints every ratio; returns the number of targets missed.
  int PrintRatios() const {
    int missed = 0;
    std::printf("\n%-58s %10s %8s  %s\n", "target (ours / peer, time per iteration)", "ratio", "limit", "result");
    for (const Ratio& r : Ratios()) {
      const double ours = TimeOf(r.ours);
      const double peer = TimeOf(r.peer);
      if (ours <= 0 || peer <= 0) {
        std::printf("%-58s %10s %8s  not measured\n", r.label.c_str(), "-", "-");
        continue;
      }
      const double ratio = ours / peer;
      const bool met = r.bound == Bound::AtMost ? ratio <= r.limit : ratio >= r.limit;
      missed += met ? 0 : 1;
      std::printf("%-58s %10.3f %s%7.2f  %s\n", r.label.c_str(), ratio, r.bound == Bound::AtMost ? "<=" : ">=",
                  r.limit, met ? "met" : "MISSED");
    }
    return missed;
  }

 private:
  // The median over repetitions when there were several, else the one measurement; 0 when not measured.
  double TimeOf(const std::string& name) const {
    if (auto m = medians_.find(name); m != medians_.end()) return m->second;
    if (auto t = times_.find(name); t != times_.end()) return t->second;
    return 0;
  }

  std::map<std::string, double> times_;
  std::map<std::string, double> medians_;
};

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Every loop at the machine's own vector level, as a desktop's host start sets it; the benchmarks that
  // start no host would otherwise run the plain loops.
  cpu::SetLevel(cpu::MachineLevel());
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatios();
  return 0;
}
