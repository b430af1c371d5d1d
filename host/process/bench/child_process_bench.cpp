// What the child runner adds to every program the host runs (each print runs
// the Typst engine, then lp): /bin/true run 200 times, the median and the 90th
// percentile of single runs, with each way of watching for the exit. Polling
// misses the exit by up to 2 ms in a share of the runs, so the difference
// shows most in the upper percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "process/child_process.hpp"

namespace {

using namespace pw::process;

void run_true(benchmark::State& state, ExitWatch watch) {
  ChildRequest request;
  request.program = "/bin/true";
  for (auto _ : state) {
    if (!run_child(request, watch).exited_with(0)) state.SkipWithError("/bin/true did not succeed");
  }
}

void configure(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Repetitions(200)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
  b->ComputeStatistics("p90", [](const std::vector<double>& runs) {
    std::vector<double> sorted = runs;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 9 / 10];
  });
}

BENCHMARK_CAPTURE(run_true, pidfd, ExitWatch::Pidfd)->Apply(configure);
BENCHMARK_CAPTURE(run_true, polling, ExitWatch::Polling)->Apply(configure);

}  // namespace

BENCHMARK_MAIN();
