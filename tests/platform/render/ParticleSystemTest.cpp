#include <gtest/gtest.h>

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
    EXPECT_NEAR(ps->particleCount(), 100, 1);
    EXPECT_TRUE(ps->isEmitting());
    ps->main.maxParticles = 120;
    tw.RunSeconds(2.0f);
    EXPECT_EQ(ps->particleCount(), 120);
}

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
    tw.RunSeconds(0.4f);
    EXPECT_TRUE(parent->isStopped());

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleFixture, ParticlesLeaveTheGamesRandomDrawsAlone) {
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
    EXPECT_EQ(triangles, 24);
    EXPECT_TRUE(ps->GetComponent<ParticleSystemRenderer>()->isVisible());
}
