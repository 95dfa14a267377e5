/*
 * Checks the handler that wraps an animator: it writes and reads parameters by name, plays states
 * on a layer and answers questions about clips. Each test builds its own unit and compares the
 * handler's answers with what the animator was given. Several tests pin cases where a call has no
 * effect and the caller is not told, such as an unknown name, a layer out of range or a float
 * written while the animator is off.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/session/AnimatorHandler.h"
#include "platform/anim/Anim.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A unit with an animator of `layers` layers, each holding "Idle" (a 1 s loop) and "Hit".
struct Unit {
    TestWorld tw{{.seed = 1, .frameTime = 0.05f}};
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Unit");
    GameObject* go = GameObject::Create("Unit");
    Animator* animator = nullptr;
    AnimatorHandler* handler = nullptr;

    explicit Unit(int layers = 1) {
        controller->AddParameter("Run", AnimatorControllerParameterType::Bool);
        controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
        controller->AddParameter("Attack", AnimatorControllerParameterType::Trigger);
        for (int i = 0; i < layers; ++i) {
            auto& layer = controller->AddLayer(i == 0 ? "Base Layer" : "Layer" + std::to_string(i));
            // Idle must stay the first state added: tests expect it to be playing without any Play
            // call.
            layer.AddState("Idle", AnimationClipData::Make("idle", 1.0f, true));
            layer.AddState("Hit", AnimationClipData::Make("hit", 0.5f, false));
        }
        animator = go->AddComponent<Animator>(controller);
        handler = go->AddComponent<AnimatorHandler>();
    }
};

}  // namespace

TEST(AnimatorHandler, UnknownParameterIsSkippedSilently) {
    Unit unit;
    // The controller declares neither name, so both writes are dropped and the float reads back as
    // 0.
    unit.handler->SetAnimatorParameter("RunMultiplier", 2.0f);
    unit.handler->SetAnimatorParameter("CanSprint", true);
    EXPECT_EQ(unit.handler->GetFloatAnimationParameter("RunMultiplier"), 0.0f);
    EXPECT_FALSE(unit.handler->HasFloatAnimationParameter("RunMultiplier"));
    EXPECT_TRUE(unit.handler->HasFloatAnimationParameter("Run"));  // any type counts
    EXPECT_FALSE(unit.tw.log().Contains("RunMultiplier", LogLevel::Warning));
}

TEST(AnimatorHandler, PlayOnALayerIsBoundByTheLayerCount) {
    struct Case {
        int layers;
        bool plays;
    };
    // Layer index 2 exists only from three layers up; with two, the call must leave layer 1 in
    // Idle.
    for (Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.layers);
        Unit unit(c.layers);
        unit.tw.RunFrames(1);
        unit.handler->Play("Hit", 2, 0.1f);
        // A step of zero applies the play without moving time on, so the 0.1 passed in is read
        // back. A 0.05 s frame would add another 0.1 on the 0.5 s clip.
        unit.animator->Evaluate(0);
        if (!c.plays) {
            EXPECT_TRUE(unit.animator->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
            continue;
        }
        auto info = unit.animator->GetCurrentAnimatorStateInfo(2);
        EXPECT_TRUE(info.IsName("Hit"));
        EXPECT_NEAR(info.normalizedTime, 0.1f, 1e-4);
    }
}

TEST(AnimatorHandler, FloatWrittenWhileOffIsLostButBoolIsKept) {
    Unit unit;
    unit.handler->SetAnimatorParameter("Speed", 1.5f);
    unit.handler->Enable(false);
    // Reading 1.5 after switching back on shows that this 3.0 was dropped, not held until later.
    unit.handler->SetAnimatorParameter("Speed", 3.0f);
    unit.handler->SetAnimatorParameter("Run", true);
    unit.handler->Enable(true);
    EXPECT_EQ(unit.handler->GetFloatAnimationParameter("Speed"), 1.5f);
    EXPECT_TRUE(unit.handler->GetBoolAnimationParameter("Run"));
}

TEST(AnimatorHandler, NothingIsPlayingWhileTheAnimatorIsOff) {
    Unit unit;
    unit.tw.RunFrames(2);
    EXPECT_TRUE(unit.handler->IsPlaying("Idle"));
    unit.handler->Stop();
    // Both states are asked about, so false means that nothing plays, not that Idle gave way to
    // Hit.
    EXPECT_FALSE(unit.handler->IsPlaying("Idle"));
    EXPECT_FALSE(unit.handler->IsPlaying("Hit"));
}

TEST(AnimatorHandler, AnimationTimeCountsLoopsAndClipQueriesReadTheController) {
    Unit unit;
    unit.tw.RunSeconds(2.5f);
    // The count is not wrapped at each loop: 2.5 s of a 1 s clip gives about 2.5, not 0.5.
    EXPECT_GT(unit.handler->AnimationTime(), 2.0f);
    EXPECT_LT(unit.handler->AnimationTime(), 3.0f);
    // This is the clip's name, while the state is called "Idle".
    EXPECT_EQ(unit.handler->AnimationName(), "idle");
    EXPECT_TRUE(unit.handler->HasAnimationClip("hit"));
    EXPECT_EQ(unit.handler->Length("hit"), 0.5f);
    EXPECT_EQ(unit.handler->Length("roll"), 0.0f);
}

TEST(AnimatorHandler, CacheKeepsTheFirstControllersNames) {
    Unit unit;
    auto other = std::make_shared<AnimatorController>("Skin");
    other->AddParameter("Fly", AnimatorControllerParameterType::Bool);
    other->AddLayer("Base Layer").AddState("Idle");
    // The swap leaves the cached names as they were, so Fly counts as unknown although the new
    // controller declares it, and the write below is skipped.
    unit.animator->set_runtimeAnimatorController(other);
    unit.handler->SetAnimatorParameter("Fly", true);
    EXPECT_FALSE(unit.handler->GetBoolAnimationParameter("Fly"));
}
