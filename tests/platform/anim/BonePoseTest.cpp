// The drawn pose: clips' bone tracks turn the bones only for the frame's drawing, by layer and
// blend, in the style the animator's parameter picks, and the rules see the rest pose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "AnimTestKit.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Transform.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

float Pitch(const Transform* t) {
    float x = t->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

TEST(BoneTrack, SamplesEaseBetweenKeysWrapWhenLoopingAndHoldOtherwise) {
    BoneTrack track{"Arm", {}};
    track.Key(0.0f, {0, 0, 0}).Key(1.0f, {90, 0, 0}, {0, 1, 0}, 2.0f);
    struct Case {
        const char* name;
        float seconds;
        bool loop;
        float pitch;
    };
    const Case cases[] = {
        {"at the first key", 0.0f, false, 0.0f},
        {"halfway, eased", 0.5f, false, 45.0f},
        {"a quarter in, still slow", 0.25f, false, 90.0f * 0.15625f},
        {"past the end of a clip that holds", 1.6f, false, 90.0f},
        {"before the start", -1.0f, false, 0.0f},
        // a 2 s loop eases from the last key (1 s) back to the first (at 2 s)
        {"on the way back round a loop", 1.5f, true, 45.0f},
        {"a second pass of a loop", 2.5f, true, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoneKey key = track.Sample(c.seconds, 2.0f, c.loop);
        EXPECT_NEAR(key.euler.x, c.pitch, 1e-3f);
    }
    BoneKey end = track.Sample(1.0f, 2.0f, false);
    EXPECT_NEAR(end.offset.y, 1.0f, 1e-5f);
    EXPECT_NEAR(end.scale, 2.0f, 1e-5f);
}

TEST(AnimationClipData, VisibilityFollowsItsKeysAndIsWholeWithoutThem) {
    auto clip = AnimationClipData::Make("die", 1.0f);
    EXPECT_FLOAT_EQ(clip->VisibilityAt(0.7f), 1.0f);
    clip->visibility = {{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}};
    EXPECT_FLOAT_EQ(clip->VisibilityAt(0.3f), 1.0f);
    EXPECT_NEAR(clip->VisibilityAt(0.8f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(clip->VisibilityAt(2.0f), 0.0f);
}

// A unit with one arm bone under a child, and a controller whose states turn the arm.
struct PosedUnit {
    TestWorld tw{anim_test::Frames(anim_test::kFrame)};
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Unit");
    GameObject* go = GameObject::Create("Unit");
    Transform* arm = nullptr;
    Animator* animator = nullptr;

    PosedUnit() {
        GameObject* body = GameObject::Create("Body", go->transform());
        arm = GameObject::Create("Arm", body->transform())->transform();
        arm->SetLocalPosition({0.3f, 1.4f, 0});
        arm->SetLocalRotation(Quaternion::Euler(0, 0, 10));
        controller->AddParameter("Raise", AnimatorControllerParameterType::Bool);
        controller->AddParameter("WeaponType", AnimatorControllerParameterType::Float);
        auto& base = controller->AddLayer("Base Layer");
        auto idle = AnimationClipData::Make("idle", 1.0f, true);
        idle->Track("Arm").Key(0, {}).Key(1, {});  // held at rest
        base.AddState("Idle", idle).AddTransition("Raise").If("Raise").Duration(0.5f);
        auto raise = AnimationClipData::Make("raise", 1.0f);
        raise->Track("Arm").Key(0, {-60, 0, 0}, {0, 0.1f, 0}).Key(1, {-60, 0, 0}, {0, 0.1f, 0});
        // held in a gun's hands the arm comes up level instead
        raise->styleParameter = "WeaponType";
        raise->StyleTracks(1).push_back({"Arm", {{0, {-90, 0, 0}}, {1, {-90, 0, 0}}}});
        base.AddState("Raise", raise);
    }
    void Attach() { animator = go->AddComponent<Animator>(controller); }
};

TEST(Animator, ThePoseTurnsTheNamedBoneOverItsRestAndRestoringGivesTheRestBack) {
    PosedUnit unit;
    unit.Attach();
    unit.animator->Play("Raise", 0, 0.5f);
    unit.animator->Evaluate(0);
    Vector3 restPosition = unit.arm->localPosition();
    Quaternion restRotation = unit.arm->localRotation();
    unit.animator->ApplyPose();
    EXPECT_TRUE(unit.animator->posed());
    Quaternion expected = restRotation * Quaternion::Euler(-60, 0, 0);
    EXPECT_GT(std::fabs(Quaternion::Dot(unit.arm->localRotation(), expected)), 0.9999f);
    EXPECT_NEAR(unit.arm->localPosition().y, restPosition.y + 0.1f, 1e-5f);
    unit.animator->RestorePose();
    EXPECT_FALSE(unit.animator->posed());
    EXPECT_EQ(unit.arm->localPosition(), restPosition);
    EXPECT_GT(std::fabs(Quaternion::Dot(unit.arm->localRotation(), restRotation)), 0.99999f);
}

TEST(Animator, TheStyleParameterPicksTheClipsTracksAndAnUnknownStyleDrawsThePlainOnes) {
    struct Case {
        float weaponType;
        float pitch;
    };
    for (Case c : {Case{0, -60}, Case{1, -90}, Case{7, -60}}) {
        SCOPED_TRACE(c.weaponType);
        PosedUnit unit;
        unit.Attach();
        unit.arm->SetLocalRotation(Quaternion::identity());
        unit.animator->SetFloat("WeaponType", c.weaponType);
        unit.animator->Play("Raise", 0, 0.5f);
        unit.animator->Evaluate(0);
        unit.animator->ApplyPose();
        EXPECT_NEAR(Pitch(unit.arm), c.pitch, 0.01f);
    }
}

TEST(Animator, ABlendBetweenStatesBlendsTheirPoses) {
    PosedUnit unit;
    unit.Attach();
    unit.arm->SetLocalRotation(Quaternion::identity());
    unit.animator->SetBool("Raise", true);
    // a quarter of the half-second blend in
    for (int i = 0; i < 2; ++i) unit.animator->Evaluate(anim_test::kFrame);
    ASSERT_TRUE(unit.animator->IsInTransition(0));
    unit.animator->ApplyPose();
    float pitch = Pitch(unit.arm);
    EXPECT_LT(pitch, -5.0f);
    EXPECT_GT(pitch, -55.0f);
}

// A system between the animation's and the renderer's order: sees what the renderer will draw.
class PoseWatcher final : public WorldSystem {
public:
    explicit PoseWatcher(World&) {}
    int Order() const override { return 500; }
    void Render() override {
        if (arm) drawnPitch = Pitch(arm);
    }
    Transform* arm = nullptr;
    float drawnPitch = 0.0f;
};

TEST(AnimationSystem, BonesArePosedForTheFramesDrawingAndAtRestForTheRulesAfterIt) {
    PosedUnit unit;
    unit.tw.world().set_drawsIntoNothing(false);  // this frame is drawn
    unit.Attach();
    unit.arm->SetLocalRotation(Quaternion::identity());
    auto& watcher = unit.tw.world().GetSystem<PoseWatcher>();
    watcher.arm = unit.arm;
    unit.animator->Play("Raise");
    unit.tw.RunFrames(3);
    EXPECT_NEAR(watcher.drawnPitch, -60.0f, 0.01f);
    EXPECT_NEAR(Pitch(unit.arm), 0.0f, 1e-3f) << "after the frame the rules see the rest pose";
    EXPECT_FALSE(unit.animator->posed());
}

// Looks at the arm from a routine resumed at the end of the frame, while the bones are posed.
class EndOfFrameWatcher final : public Behaviour {
public:
    Transform* arm = nullptr;
    float seenPitch = 0.0f;
    int looks = 0;
    Routine Watch() {
        co_await WaitForEndOfFrame();
        seenPitch = Pitch(arm);
        ++looks;
    }
};

// A world that draws into nothing shows the pose only to what can see it: a routine resumed at
// the end of the frame sees it as a drawn world's would, and the fade of the pose is kept.
TEST(AnimationSystem, AWorldThatDrawsIntoNothingPosesBonesOnlyForWhatSeesThem) {
    struct Case {
        const char* name;
        bool drawn;
        bool routineWatches;
        float renderPitch;  // what a module between the animation's and the renderer's sees
        float routinePitch;
    };
    const Case cases[] = {
        {"drawn, no routine", true, false, -60.0f, 0.0f},
        {"drawn, a routine looks", true, true, -60.0f, -60.0f},
        {"into nothing, no routine", false, false, 0.0f, 0.0f},
        {"into nothing, a routine looks", false, true, -60.0f, -60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosedUnit unit;
        unit.tw.world().set_drawsIntoNothing(!c.drawn);
        // the fade follows the clip's keys whether or not the bones are posed
        auto fading = AnimationClipData::Make("fade", 1.0f);
        fading->Track("Arm").Key(0, {-60, 0, 0}).Key(1, {-60, 0, 0});
        fading->visibility = {{0.0f, 1.0f}, {0.1f, 0.0f}};
        unit.controller->GetLayer(0)->AddState("Fade", fading);
        unit.Attach();
        unit.arm->SetLocalRotation(Quaternion::identity());
        auto& watcher = unit.tw.world().GetSystem<PoseWatcher>();
        watcher.arm = unit.arm;
        watcher.drawnPitch = 99.0f;
        auto* looker = unit.go->AddComponent<EndOfFrameWatcher>();
        looker->arm = unit.arm;
        unit.animator->Play("Fade");
        unit.tw.RunFrames(2);
        if (c.routineWatches) looker->StartCoroutine(looker->Watch());
        unit.tw.RunFrames(1);
        EXPECT_NEAR(watcher.drawnPitch, c.renderPitch, 0.01f);
        EXPECT_EQ(looker->looks, c.routineWatches ? 1 : 0);
        if (c.routineWatches) {
            EXPECT_NEAR(looker->seenPitch, c.routinePitch, 0.01f);
        }
        EXPECT_NEAR(Pitch(unit.arm), 0.0f, 1e-3f) << "after the frame the rules see the rest pose";
        EXPECT_FALSE(unit.animator->posed());
        EXPECT_NEAR(unit.animator->poseVisibility(), 0.0f, 1e-5f);
    }
}

TEST(Animator, ADisabledAnimatorPutsItsBonesBack) {
    PosedUnit unit;
    unit.Attach();
    unit.arm->SetLocalRotation(Quaternion::identity());
    unit.animator->Play("Raise", 0, 0.5f);
    unit.animator->Evaluate(0);
    unit.animator->ApplyPose();
    unit.animator->set_enabled(false);
    EXPECT_NEAR(Pitch(unit.arm), 0.0f, 1e-3f);
}

}  // namespace
