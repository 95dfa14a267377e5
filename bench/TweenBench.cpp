// The tween scheduler with 1,200 tweens running at once (the pool the game sets up at start):
// the cost of one frame of the scheduler alone, and of a whole world frame around it.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

namespace {

// A mix like a busy battle screen: moves, scales, turns, fades through values and punches,
// each on its own object, looping so that none ends during the measurement.
void MakeTweens(int count) {
    using namespace eng;
    Tween::Init(1200);
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::Create("tweened")->transform();
        float seconds = 0.5f + 0.001f * static_cast<float>(i % 500);
        switch (i % 5) {
            case 0:
                Tween::LocalMove(t, {1, 2, 3}, seconds).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::PingPong);
                break;
            case 1: Tween::Scale(t, 1.5f, seconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::PingPong); break;
            case 2: Tween::LocalRotate(t, {0, 360, 0}, seconds).SetLoops(-1); break;
            case 3:
                Tween::Value(0.0f, 1.0f, seconds, [t](float v) { t->SetLocalScale({v, v, v}); })
                    .SetLink(t->gameObject())
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            default: Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, seconds).SetLoops(-1); break;
        }
    }
}

void BM_TweenSchedulerFrame(benchmark::State& state) {
    testing_support::TestWorld tw;
    MakeTweens(static_cast<int>(state.range(0)));
    tw.RunFrames(1);
    auto& scheduler = eng::Tween::Scheduler();
    for (auto _ : state) scheduler.Update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenSchedulerFrame)->Arg(1200)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameWithTweens(benchmark::State& state) {
    testing_support::TestWorld tw;
    MakeTweens(static_cast<int>(state.range(0)));
    tw.RunFrames(1);
    for (auto _ : state) tw.world().Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldFrameWithTweens)->Arg(1200)->Unit(benchmark::kMicrosecond);

// Short tweens made and finished all the time: 1,200 made, played to their end and freed.
void BM_TweenChurn(benchmark::State& state) {
    testing_support::TestWorldOptions options;
    options.frameTime = 0.1f;
    testing_support::TestWorld tw(options);
    eng::Tween::Init(1200);
    eng::Transform* t = eng::GameObject::Create("tweened")->transform();
    for (auto _ : state) {
        for (int i = 0; i < 1200; ++i) eng::Tween::LocalMoveX(t, 1.0f, 0.1f).OnComplete([] {});
        tw.RunFrames(2);
    }
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// A burst of hits among the 1,200 running tweens: 80 bullets each get a move and a delayed call,
// and each bullet's tweens are cancelled by its object as it hits, then the frame's pass runs.
void BM_TweenCancelBurst(benchmark::State& state) {
    testing_support::TestWorld tw;
    MakeTweens(1200);
    tw.RunFrames(1);
    constexpr int kBullets = 80;
    std::vector<eng::GameObject*> bullets;
    for (int i = 0; i < kBullets; ++i) bullets.push_back(eng::GameObject::Create("bullet"));
    auto& scheduler = eng::Tween::Scheduler();
    for (auto _ : state) {
        for (eng::GameObject* bullet : bullets) {
            eng::Tween::LocalMove(bullet->transform(), {0, 0, 10}, 1.0f);
            eng::Tween::DelayedCall(bullet, 2.0f, [] {});
        }
        for (eng::GameObject* bullet : bullets) eng::Tween::Cancel(bullet);
        scheduler.Update();
    }
    state.SetItemsProcessed(state.iterations() * kBullets);
}
BENCHMARK(BM_TweenCancelBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
