/*
 * Runs particle systems in a simulated world with 0.02 s frames and checks them through their
 * state flags, particle counts, built frames and collision messages. The lifecycle tests configure
 * a system while its object is inactive, activate it, advance the world and look again. The
 * collision tests fire particles at box walls and let small behaviours on the emitter's object
 * receive the strike messages. Timing matters throughout: the expected counts follow from rate,
 * lifetime and the seconds run.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

class ParticleFixture : public testing::Test {
protected:
    TestWorld tw{{.frameTime = 0.02f}};
    // The object is inactive while the component is added and configured, so the system starts
    // with these values and not with the defaults. Activating it is what starts it: the callers
    // find it playing at once, with no call to Play.
    ParticleSystem* Make(float duration, float lifetime, float rate, bool loop = false) {
        GameObject* go = GameObject::Create("effect");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = duration;
        ps->main.startLifetime = lifetime;
        ps->main.loop = loop;
        ps->emission.rateOverTime = rate;
        go->SetActive(true);
        return ps;
    }
};

}  // namespace

// The last particle is born at about 1.0 s and lives 0.5 s, so the system is done by about 1.5 s.
// The three looks, at 0.5, 1.3 and 1.54 s, fall in the emitting phase, the phase where particles
// only die out, and after the end.
TEST_F(ParticleFixture, StopsByItselfAfterDurationPlusLifetime) {
    ParticleSystem* ps = Make(1.0f, 0.5f, 20.0f);
    EXPECT_TRUE(ps->isPlaying());
    tw.RunSeconds(0.5f);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_GT(ps->particleCount(), 0);

    tw.RunSeconds(0.8f);  // 1.3 s: past the duration, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    EXPECT_GT(ps->particleCount(), 0);

    tw.RunSeconds(0.24f);  // 1.54 s: the last particle has lived its half second
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, EmitsAtItsRateAndLoopsForever) {
    ParticleSystem* ps = Make(1.0f, 10.0f, 50.0f, true);
    tw.RunSeconds(2.0f);
    // 50 a second for 2 s gives 100, and none has died because each lives 10 s. The tolerance of 1
    // allows for rounding in the frame times.
    EXPECT_NEAR(ps->particleCount(), 100, 1);
    EXPECT_TRUE(ps->isEmitting());
    ps->main.maxParticles = 120;
    tw.RunSeconds(2.0f);
    // Uncapped, the count would have reached 200 after 4 s. The limit, changed while the system
    // runs, holds it at 120.
    EXPECT_EQ(ps->particleCount(), 120);
}

// Between Stop and the death of the last particle a system is neither playing nor stopped.
// Particles live 1 s, so the 1.2 s run after Stop outlasts them all; with StopEmittingAndClear the
// system is stopped at once, with no frame in between.
TEST_F(ParticleFixture, StopLetsParticlesFinishUnlessCleared) {
    ParticleSystem* ps = Make(5.0f, 1.0f, 30.0f);
    tw.RunSeconds(0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    const int alive = ps->particleCount();
    tw.RunSeconds(0.2f);
    EXPECT_LE(ps->particleCount(), alive);
    tw.RunSeconds(1.0f);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    tw.RunSeconds(0.3f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleFixture, PauseFreezesTheSimulation) {
    ParticleSystem* ps = Make(5.0f, 1.0f, 30.0f);
    tw.RunSeconds(0.5f);
    ps->Pause();
    const int count = ps->particleCount();
    const float time = ps->time();
    // Two seconds is twice a particle's lifetime, so an unchanged count shows that ageing has
    // halted along with emission.
    tw.RunSeconds(2.0f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying() && !ps->isPaused());
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_FLOAT_EQ(ps->time(), time);
    ps->Play();
    tw.RunSeconds(0.1f);
    EXPECT_GT(ps->time(), time);
}

TEST_F(ParticleFixture, EmitWorksWhileStoppedAndPlayReachesChildren) {
    // A rate of 0 means that the particles counted below can come only from Emit.
    ParticleSystem* parent = Make(1.0f, 0.3f, 0.0f);
    parent->Stop();
    parent->main.playOnAwake = false;
    GameObject* childObject = GameObject::Create("spark", parent->transform());
    childObject->SetActive(false);
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    childObject->SetActive(true);
    EXPECT_TRUE(child->isStopped());

    parent->Emit(7);
    EXPECT_EQ(parent->particleCount(), 7);
    EXPECT_FALSE(parent->isPlaying());
    // The emitted particles live 0.3 s, so they are gone after 0.4 s. This lets the parent count
    // as stopped again before Play is tried.
    tw.RunSeconds(0.4f);
    EXPECT_TRUE(parent->isStopped());

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false keeps the stop to this system alone, so the child that Play started goes on.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleFixture, ParticlesLeaveTheGamesRandomDrawsAlone) {
    // A scripted draw stays queued until something takes it. If the particles drew from the same
    // source, they would use up this value and shift the results of game code that depends on it.
    tw.random().Push(0.25);
    ParticleSystem* ps = Make(1.0f, 1.0f, 100.0f);
    tw.RunSeconds(0.5f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(tw.random().pending(), 1u);  // the scripted draw is still waiting for the game
}

TEST_F(ParticleFixture, DrawsOneBillboardPerParticle) {
    GameObject::Create("cam")->AddComponent<Camera>();
    ParticleSystem* ps = Make(1.0f, 5.0f, 0.0f);
    ps->transform()->SetPosition({0, 0, 10});
    ps->main.startSpeed = 0;
    ps->Emit(12);
    FrameData frame = World::Get().GetSystem<RenderSystem>().BuildFrame();
    int triangles = 0;
    for (const auto& b : frame.passes[0].world) triangles += static_cast<int>(b.vertices.size() / 3);
    // A billboard is a quad of two triangles, so 12 particles give 24. The batches hold three
    // vertices for each triangle, hence the division by 3 above.
    EXPECT_EQ(triangles, 24);
    EXPECT_TRUE(ps->GetComponent<ParticleSystemRenderer>()->isVisible());
}

namespace {
// Records the objects the particles of its object struck, and their strikes.
class StrikeRecorder final : public Behaviour {
public:
    std::vector<std::string> struck;
    // Holds one entry for each particle that struck, while struck gets one for each message, so
    // the two can differ in length.
    std::vector<ParticleCollisionEvent> events;

protected:
    void Awake() override {
        RegisterMessage("OnParticleCollision", [this](const MessageArg& arg) {
            auto* other = dynamic_cast<GameObject*>(std::get<Object*>(arg));
            struck.push_back(other->name());
            // A fresh list for each message, so that whatever GetCollisionEvents does with its
            // output list, the strikes gathered earlier are kept. They have to be fetched here
            // because the system drops them at its next step.
            std::vector<ParticleCollisionEvent> found;
            GetComponent<ParticleSystem>()->GetCollisionEvents(other, found);
            events.insert(events.end(), found.begin(), found.end());
        });
    }
    template <class T>
    T* GetComponent() {
        return gameObject()->GetComponent<T>();
    }
};

// The box is 0.5 thick and centred on z, so particles coming from the origin meet its face at z -
// 0.25: a wall at 2 is struck at 1.75.
GameObject* Wall(const char* name, float z, int layer) {
    GameObject* wall = GameObject::Create(name);
    wall->set_layer(layer);
    wall->transform()->SetPosition({0, 0, z});
    wall->AddComponent<BoxCollider>()->set_size({10, 10, 0.5f});
    return wall;
}
}  // namespace

TEST(ParticleCollision, StrikesAreReportedByLayer) {
    struct Case {
        const char* name;
        bool enabled;
        int collidesWith;
        std::vector<std::string> struck;
    };
    // collidesWith has one bit per layer: ~0 sets them all, 1 << 9 picks the far wall and 1 << 4
    // neither. In the third case the particles must pass through the near wall to reach the far
    // one.
    const Case cases[] = {
        {"collision off", false, ~0, {}},
        {"every layer", true, ~0, {"Near"}},
        {"the far wall's layer only", true, 1 << 9, {"Far"}},
        {"no wall's layer", true, 1 << 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw({.frameTime = 0.02f});
        Wall("Near", 2.0f, 8);
        Wall("Far", 4.0f, 9);
        tw.RunFrames(1);
        GameObject* go = GameObject::Create("Sparks");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSpeed = 10.0f;
        ps->main.startLifetime = 2.0f;
        ps->main.loop = false;
        ps->emission.enabled = false;
        ps->shape.shape = ParticleShape::Point;
        ps->collision.enabled = c.enabled;
        ps->collision.collidesWith = c.collidesWith;
        auto* recorder = go->AddComponent<StrikeRecorder>();
        go->SetActive(true);
        ps->Emit(3);
        // At speed 10 a particle covers 10 units in this second, well past both walls, and its
        // lifetime of 2 s cannot end it first. A count of 0 below therefore comes from a strike.
        tw.RunSeconds(1.0f);
        std::vector<std::string> once = recorder->struck;
        // three particles, one message per struck object and step
        EXPECT_EQ(once, c.struck);
        EXPECT_EQ(recorder->events.size(), c.struck.empty() ? 0u : 3u);
        for (const auto& e : recorder->events) {
            const float wallZ = c.struck.front() == "Near" ? 2.0f : 4.0f;
            EXPECT_NEAR(e.intersection.z, wallZ - 0.25f, 1e-3f);
            // The reported velocity is the one the particle arrived with, not one changed by the
            // strike.
            EXPECT_NEAR(e.velocity.z, 10.0f, 1e-3f);
            EXPECT_EQ(e.collider->gameObject()->name(), c.struck.front());
        }
        if (c.struck.empty()) {
            EXPECT_EQ(ps->particleCount(), 3) << "particles fly on through";
        } else {
            EXPECT_EQ(ps->particleCount(), 0) << "a strike ends a particle's life";
        }
    }
}

// The wall's face is at z = 0.25 and a particle moves 10 * 0.02 = 0.2 a step, so the strike comes
// in the second step.
TEST(ParticleCollision, EventsLastUntilTheNextStep) {
    TestWorld tw({.frameTime = 0.02f});
    GameObject* wall = Wall("Wall", 0.5f, 0);
    tw.RunFrames(1);
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 10.0f;
    ps->main.loop = false;
    ps->emission.enabled = false;
    ps->shape.shape = ParticleShape::Point;
    ps->collision.enabled = true;
    ps->collision.lifetimeLoss = 0.0f;  // struck particles stay where they struck
    go->SetActive(true);
    ps->Emit(2);
    std::vector<ParticleCollisionEvent> events;
    // Asking before each frame ends the loop right after the step that struck, while its events
    // are still held. One frame more and they would be gone, which the end of the test checks. The
    // limit of 10 frames keeps a missed strike from looping forever.
    for (int frame = 0; frame < 10 && ps->GetCollisionEvents(wall, events) == 0; ++frame) tw.RunFrames(1);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(ps->particleCount(), 2);
    tw.RunFrames(1);
    EXPECT_EQ(ps->GetCollisionEvents(wall, events), 0) << "stopped particles strike nothing more";
}

namespace {
// Destroys another object at once as soon as its object's particles strike something.
class DestroyOnStrike final : public Behaviour {
public:
    GameObject* victim = nullptr;
    int strikes = 0;

protected:
    void Awake() override {
        RegisterMessage("OnParticleCollision", [this](const MessageArg&) {
            ++strikes;
            // DestroyImmediate removes the object during the particle walk itself, which is the
            // case under test. The pointer is then cleared so that a later strike cannot destroy
            // the same object again.
            if (victim) Object::DestroyImmediate(victim);
            victim = nullptr;
        });
    }
};
}  // namespace

// The frame's walk over the particle systems goes on from a list taken before it; a system
// destroyed by a strike earlier in that walk is not stepped (its memory is gone: the sanitizer
// build sees it), the others still are.
TEST(ParticleCollision, ASystemDestroyedByAnotherOnesStrikeIsNotSteppedThatFrame) {
    TestWorld tw({.frameTime = 0.02f});
    Wall("Wall", 0.5f, 0);
    tw.RunFrames(1);
    // Leaves the object inactive, so the caller can go on configuring the system before it starts.
    auto emitter = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = true;
        ps->main.startLifetime = 5.0f;
        ps->main.startSpeed = 0.0f;
        ps->emission.rateOverTime = 100.0f;  // two a frame
        return ps;
    };
    ParticleSystem* sparks = emitter("Sparks");
    sparks->main.startSpeed = 10.0f;
    sparks->emission.enabled = false;
    sparks->shape.shape = ParticleShape::Point;
    sparks->collision.enabled = true;
    auto* switcher = sparks->gameObject()->AddComponent<DestroyOnStrike>();
    ParticleSystem* before = emitter("Before");  // stepped after the sparks
    ParticleSystem* after = emitter("After");
    switcher->victim = before->gameObject();
    // The sparks have to be stepped first: Before must still be waiting in the same walk when the
    // strike destroys it.
    for (ParticleSystem* ps : {sparks, before, after}) ps->gameObject()->SetActive(true);
    // With emission off this is the only spark, so one strike is all the test can get.
    sparks->Emit(1);
    int afterCount = 0;
    for (int frame = 0; frame < 10 && switcher->strikes == 0; ++frame) {
        // Taken before each frame, so after the loop it holds the count from just before the frame
        // with the strike. After gains about two particles a frame and must have gained them in
        // that one too.
        afterCount = after->particleCount();
        tw.RunFrames(1);
    }
    ASSERT_EQ(switcher->strikes, 1);
    EXPECT_EQ(GameObject::Find("Before"), nullptr);
    EXPECT_GT(after->particleCount(), afterCount) << "the rest of the walk was cut short";
}
