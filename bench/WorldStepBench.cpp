// One frame of a world of 5,000 objects, each with one per-frame behaviour.
#include <benchmark/benchmark.h>

#include "support/TestWorld.h"

namespace {

class Spinner : public eng::Behaviour {
protected:
    // Scaling by the frame time keeps the turn rate independent of frame length: a delta of 1/60 s
    // gives 1.5 about y.
    void Update() override { transform()->Rotate(eng::Vector3(0, 90.0f * eng::Time::deltaTime(), 0)); }
};

void BM_WorldStep(benchmark::State& state) {
    testing_support::TestWorld tw;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) eng::GameObject::Create("spinner")->AddComponent<Spinner>();
    // Runs one frame untimed, so that first-frame work on the new objects stays out of the
    // measurement.
    tw.RunFrames(1);
    for (auto _ : state) tw.world().Step(1.0f / 60.0f);
    // Counts objects, not frames: 10 iterations at 5,000 report 50,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WorldStep)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
