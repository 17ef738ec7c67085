// The baseline the lock-step's step cost is read against, in the same run: one fixed step of the
// sample stage's fight (4 fighters, 32 enemies), as the stage benchmarks measure it, with the
// same frame fraction counter.
#include <benchmark/benchmark.h>

#include "bench/support/stage_fight.h"
#include "tests/support/action_services_stand_in.h"
#include "tests/support/stage_stand_ins.h"

namespace stage_step_bench {
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_StageFixedStep(benchmark::State& state) {
    bench_stage_fight::Fight fight(32);
    for (auto _ : state) fight.step();
    state.counters["frame_fraction"] = benchmark::Counter(
        kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace stage_step_bench

BENCHMARK(stage_step_bench::BM_StageFixedStep)->Name("LockStep/StageFixedStep");
