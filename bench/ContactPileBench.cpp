// The cost of a pile of bodies made in one spot that break on their first contact, as a volley of
// bullets does when it cannot fly: every pair of the pile touches, and each body, told of its
// first contact, freezes and is destroyed. One iteration makes the pile and runs the physics
// step in which they all meet and the frame in which they are freed; the pile sizes show how the
// cost grows with the number of pairs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using namespace eng;

int gBroken = 0;

// Freezes and goes on its first solid contact.
class Breaker : public Behaviour {
protected:
    void OnCollisionEnter(const Collision&) override {
        if (gameObject()->IsDestroyPending()) return;
        if (auto* body = GetComponent<Rigidbody>()) {
            body->set_velocity(Vector3::zero());
            body->set_constraints(RigidbodyConstraints::FreezeAll);
        }
        ++gBroken;
        Object::Destroy(gameObject());
    }
};

void BM_PileBreaksInOneStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    PhysicsWorld::Current().scene();
    long long pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gBroken = 0;
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("pellet");
            go->transform()->SetPosition({0.01f * static_cast<float>(i % 7), 1, 0.01f * static_cast<float>(i % 5)});
            go->AddComponent<SphereCollider>()->set_radius(0.25f);
            go->AddComponent<Rigidbody>()->set_useGravity(false);
            go->AddComponent<Breaker>();
        }
        state.ResumeTiming();
        tw.RunFrames(1);
        state.PauseTiming();
        pairs += PhysicsWorld::Current().contactPairCount();
        if (gBroken != count) {
            state.SkipWithError("the pile did not break in one step");
            break;
        }
        tw.RunFrames(1);  // nothing left to meet
        state.ResumeTiming();
    }
    state.counters["pairs_left"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PileBreaksInOneStep)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
