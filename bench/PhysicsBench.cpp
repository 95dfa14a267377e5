// Physics in one room: 300 trigger colliders (pickups and zones) and 60 kinematic capsules
// (fighters) moved by their transforms every frame, the way path agents move them; then the
// same room with the fighters as path agents on a nav mesh built from the room's colliders,
// chasing a moving target. Each iteration is one 20 ms frame with one physics step; the run is
// 1,000 frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/nav/AIPath.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using namespace eng;

constexpr float kRoom = 40.0f;  // metres across
constexpr int kTriggers = 300;
constexpr int kFighters = 60;
constexpr int kFrames = 1000;
constexpr int kFloorLayer = 8;

int gEvents = 0;

// Counts the trigger traffic, as game code listening for pickups would.
class EventCounter : public Behaviour {
protected:
    void OnTriggerEnter(Collider*) override { ++gEvents; }
    void OnTriggerExit(Collider*) override { ++gEvents; }
};

// Walks a circle of its own around the room.
class Walker : public Behaviour {
public:
    Vector3 centre;
    float radius = 5, speed = 1, phase = 0;

protected:
    void Update() override {
        phase += speed * Time::deltaTime();
        transform()->SetPosition(centre + Vector3(std::cos(phase) * radius, 0.9f, std::sin(phase) * radius));
    }
};

GameObject* StaticBox(const char* name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->set_size(size);
    return go;
}

// The room the navigation benchmark extends: a floor, four walls, eight pillars, the triggers
// and the fighters.
std::vector<GameObject*> BuildRoom(Transform* chase = nullptr) {
    StaticBox("floor", {0, -0.5f, 0}, {kRoom, 1, kRoom})->set_layer(kFloorLayer);
    StaticBox("wallN", {0, 1.5f, kRoom / 2}, {kRoom, 3, 0.5f});
    StaticBox("wallS", {0, 1.5f, -kRoom / 2}, {kRoom, 3, 0.5f});
    StaticBox("wallE", {kRoom / 2, 1.5f, 0}, {0.5f, 3, kRoom});
    StaticBox("wallW", {-kRoom / 2, 1.5f, 0}, {0.5f, 3, kRoom});
    const Vector3 pillars[] = {{-6, 1.5f, -6}, {6, 1.5f, -6}, {-6, 1.5f, 6}, {6, 1.5f, 6},
                               {-14, 1.5f, 0}, {14, 1.5f, 0}, {0, 1.5f, -14}, {0, 1.5f, 14}};
    for (Vector3 at : pillars) StaticBox("pillar", at, {1.5f, 3, 1.5f});
    for (int i = 0; i < kTriggers; ++i) {
        GameObject* go = GameObject::Create("pickup");
        float x = -kRoom / 2 + 1 + (i % 20) * ((kRoom - 2) / 19.0f);
        float z = -kRoom / 2 + 1 + static_cast<float>(i / 20) * ((kRoom - 2) / 14.0f);
        go->transform()->SetPosition(Vector3(x, 0.5f, z));
        if (i % 2 == 0) {
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->set_radius(0.4f);
            sphere->set_isTrigger(true);
        } else {
            auto* box = go->AddComponent<BoxCollider>();
            box->set_size(Vector3(1, 1, 1));
            box->set_isTrigger(true);
        }
        go->AddComponent<EventCounter>();
    }
    std::vector<GameObject*> fighters;
    for (int i = 0; i < kFighters; ++i) {
        GameObject* go = GameObject::Create("fighter");
        Vector3 home(-12 + (i % 8) * 3.4f, 0, -12 + static_cast<float>(i / 8) * 3.4f);
        if (chase) {
            go->transform()->SetPosition(home);
            auto* agent = go->AddComponent<AIPath>();
            agent->maxSpeed = 3.0f + 0.1f * (i % 7);
            agent->target = chase;
        } else {
            auto* walker = go->AddComponent<Walker>();
            walker->centre = home;
            walker->radius = 2 + (i % 5);
            walker->speed = 0.5f + 0.1f * (i % 7);
            walker->phase = static_cast<float>(i);
        }
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->set_radius(0.4f);
        capsule->set_height(1.8f);
        auto* body = go->AddComponent<Rigidbody>();
        body->set_isKinematic(true);
        body->set_useGravity(false);
        go->AddComponent<EventCounter>();
        fighters.push_back(go);
    }
    return fighters;
}

testing_support::TestWorldOptions OneStepFrames() {
    testing_support::TestWorldOptions options;
    options.frameTime = 0.02f;
    return options;
}

void BM_RoomStep(benchmark::State& state) {
    testing_support::TestWorld tw(OneStepFrames());
    BuildRoom();
    tw.RunFrames(1);
    gEvents = 0;
    for (auto _ : state) tw.world().Step(0.02f);
    state.counters["events/frame"] = static_cast<double>(gEvents) / static_cast<double>(state.iterations());
    state.counters["pairs"] = tw.world().GetSystem<PhysicsWorld>().contactPairCount();
}
BENCHMARK(BM_RoomStep)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same room with every fighter casting a line of sight to the next one each frame.
void BM_RoomStepWithSightLines(benchmark::State& state) {
    testing_support::TestWorld tw(OneStepFrames());
    std::vector<GameObject*> fighters = BuildRoom();
    tw.RunFrames(1);
    int blocked = 0;
    for (auto _ : state) {
        tw.world().Step(0.02f);
        for (size_t i = 0; i < fighters.size(); ++i) {
            Vector3 from = fighters[i]->transform()->position() + Vector3(0, 1.2f, 0);
            Vector3 to = fighters[(i + 1) % fighters.size()]->transform()->position() + Vector3(0, 1.2f, 0);
            blocked += Physics::Linecast(from, to, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore) ? 1 : 0;
        }
    }
    state.counters["blocked/frame"] = static_cast<double>(blocked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoomStepWithSightLines)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The room with its fighters as path agents chasing a circling target: physics, triggers and
// navigation together, as a battle room runs them.
void BM_RoomWithPathAgents(benchmark::State& state) {
    testing_support::TestWorld tw(OneStepFrames());
    GameObject* target = GameObject::Create("target");
    auto* walker = target->AddComponent<Walker>();
    walker->radius = 10;
    walker->speed = 0.3f;
    BuildRoom(target->transform());
    tw.RunFrames(1);
    if (!BuildNavMeshFromColliders({.floorLayers = 1 << kFloorLayer, .obstacleLayers = ~(1 << kFloorLayer)})) {
        state.SkipWithError("the nav mesh could not be built");
        return;
    }
    tw.RunFrames(1);
    gEvents = 0;
    for (auto _ : state) tw.world().Step(0.02f);
    state.counters["events/frame"] = static_cast<double>(gEvents) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoomWithPathAgents)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
