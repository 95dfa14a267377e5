/*
 * Exercises the small scene components that trigger, pace, turn, flip or bob objects, by running a
 * simulated world for a set time and reading back animators and transforms. Components that act on
 * being enabled are put on an inactive object, given their fields, and only then switched on,
 * because values set later would miss that moment. Random behaviour is made repeatable by pushing
 * unit draws before the component asks for one. Frame lengths are chosen so that checks fall
 * between the expected events, or so that two frame rates can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/SceneAnimationBehaviours.h"
#include "battle/effects/EffectsTestKit.h"
#include "battle/effects/SceneMotionBehaviours.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShakeSystem.h"
#include "support/TestWorld.h"

namespace {

using effects_test::Inactive;
using testing_support::TestWorld;

// Animators with one state and the parameters the drivers set, none of them consumed.
std::vector<eng::Handle<eng::Animator>> MakeAnimators(int count) {
    // The animators share this controller but hold their own parameter values, which the staggered
    // trigger tests depend on.
    auto controller = std::make_shared<eng::AnimatorController>("Prop");
    for (const char* trigger : {"Open", "Trigger"}) controller->AddParameter(trigger, eng::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Awake", eng::AnimatorControllerParameterType::Bool);
    controller->AddParameter("CustomAnimatorRandomValue", eng::AnimatorControllerParameterType::Int);
    // Idle has no transition leading out of it, so nothing uses up a trigger and it can still be
    // read long after it was set.
    controller->AddLayer("Base Layer").AddState("Idle", eng::AnimationClipData::Make("idle", 1, true));
    std::vector<eng::Handle<eng::Animator>> animators;
    for (int i = 0; i < count; ++i)
        animators.emplace_back(eng::GameObject::Create("Prop")->AddComponent<eng::Animator>(controller));
    return animators;
}

// Reads a trigger as a bool for each animator, in list order. This works only while no transition
// consumes the trigger.
std::vector<bool> Triggered(const std::vector<eng::Handle<eng::Animator>>& animators, const char* trigger) {
    std::vector<bool> set;
    for (const auto& animator : animators) set.push_back(animator->GetBool(trigger));
    return set;
}

TEST(AnimationScriptLoader, ShakeEventsShakeTheBattleCameraForTheirTime) {
    TestWorld tw;
    auto* loader = eng::GameObject::Create("Ogre")->AddComponent<AnimationScriptLoader>();
    loader->gameObject()->SendMessage("______________ShakeCamera", {});  // no camera yet: nothing
    auto* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->AddComponent<eng::Camera>();
    cameraObject->AddComponent<v3rdPersonCamera>();
    // One frame lets the new camera get set up before the events are sent again.
    tw.RunFrames(1);
    // This is a reference to the live list, so requests added by the messages below appear in it
    // without fetching it again.
    const auto& requests = eng::World::Get().GetSystem<eng::CameraShakeSystem>().shake().Requests();
    ASSERT_TRUE(requests.empty());
    loader->gameObject()->SendMessage("______________ShakeCamera", {});
    loader->gameObject()->SendMessage("______________ShakeCameraByTime", 0.6f);
    ASSERT_EQ(requests.size(), 2u);
    // The event without an argument shakes for a default 0.25 s; the timed one passes its 0.6 s
    // through unchanged.
    EXPECT_FLOAT_EQ(requests[0].duration, 0.25f);
    EXPECT_FLOAT_EQ(requests[1].duration, 0.6f);
}

TEST(SuperAnimatorTriggerDelay, TriggersItsAnimatorsOneAfterAnother) {
    TestWorld tw({.frameTime = 1.0f / 64.0f});
    auto animators = MakeAnimators(3);
    // The object is inactive while animatorHere and triggerString are filled in, because the row
    // starts when it is enabled.
    auto* go = Inactive("Row");
    auto* row = go->AddComponent<SuperAnimatorTrigger_Delay>();
    row->animatorHere = animators;
    row->triggerString = "Open";
    go->SetActive(true);
    tw.RunSeconds(0.05f);
    // The checks come at about 0.05, 0.15 and 0.30 s and find one, two and three triggers set, so
    // the first fires almost at once and the others follow with a gap.
    EXPECT_EQ(Triggered(animators, "Open"), (std::vector<bool>{true, false, false}));
    tw.RunSeconds(0.1f);
    EXPECT_EQ(Triggered(animators, "Open"), (std::vector<bool>{true, true, false}));
    tw.RunSeconds(0.15f);
    EXPECT_EQ(Triggered(animators, "Open"), (std::vector<bool>{true, true, true}));
    // The counter ends at the number of animators triggered.
    EXPECT_EQ(row->a, 3);
}

TEST(SuperAnimatorTriggerDelay, AnEmptyRowDoesNothing) {
    TestWorld tw;
    auto* go = Inactive("Row");
    go->AddComponent<SuperAnimatorTrigger_Delay>();
    go->SetActive(true);
    tw.RunSeconds(0.5f);
    // With no animators the counter stays at 0, so the row never reaches for a first element.
    EXPECT_EQ(go->GetComponent<SuperAnimatorTrigger_Delay>()->a, 0);
}

TEST(ADTowerDefenceAnimatorTrigger, StaggersTheDefaultTriggerByTwoHundredths) {
    // Frames of about 0.008 s are short enough to separate steps of 0.02 s. Triggers are due near
    // 0, 0.02 and 0.04 s, so two are set at 0.03 s and all three at 0.06 s.
    TestWorld tw({.frameTime = 1.0f / 128.0f});
    auto animators = MakeAnimators(3);
    auto* go = Inactive("Towers");
    // triggerString is left alone here, so the name checked below is the component's default.
    go->AddComponent<AD_TowerDefence_AnimatorTrigger>()->animatorHere = animators;
    go->SetActive(true);
    tw.RunSeconds(0.03f);
    EXPECT_EQ(Triggered(animators, "Trigger"), (std::vector<bool>{true, true, false}));
    tw.RunSeconds(0.03f);
    EXPECT_EQ(Triggered(animators, "Trigger"), (std::vector<bool>{true, true, true}));
}

TEST(SuperAnimatorTrueFalse, HoldsTheBoolWhileShown) {
    TestWorld tw;
    auto animators = MakeAnimators(1);
    auto* go = Inactive("Holder");
    auto* holder = go->AddComponent<SuperAnimatorTrueFalse>();
    holder->animatorHere = animators[0];
    holder->triggerString = "Awake";
    go->SetActive(true);
    EXPECT_TRUE(animators[0]->GetBool("Awake"));
    go->SetActive(false);
    EXPECT_FALSE(animators[0]->GetBool("Awake"));
    // The second activation shows that the bool follows each enable, not just the first.
    go->SetActive(true);
    EXPECT_TRUE(animators[0]->GetBool("Awake"));
}

TEST(AnimatorSpeedSetters, FreezeAndResumeAnimatorsAndClips) {
    TestWorld tw;
    auto animators = MakeAnimators(2);
    auto* legacyObject = eng::GameObject::Create("Door");
    auto* legacy = legacyObject->AddComponent<eng::Animation>();
    legacy->AddClip(eng::AnimationClipData::Make("open", 1));
    legacy->AddClip(eng::AnimationClipData::Make("close", 1));
    // Lists the two animators first and then the two clip states, so each comparison below covers
    // four values in that order.
    auto speeds = [&] {
        std::vector<float> s;
        for (const auto& a : animators) s.push_back(a->speed());
        for (auto* state : legacy->states()) s.push_back(state->speed());
        return s;
    };

    auto* pause = Inactive("Pause");
    pause->AddComponent<AD_TowerDefence_AnimatorSpeed_PAUSE>()->animatorHere = animators;
    pause->AddComponent<AD_TowerDefence_AnimationSpeed_PAUSE>()->animationHere = {legacy};
    pause->SetActive(true);
    // No frame has run since SetActive, so both pause components must act within the enable
    // itself.
    EXPECT_EQ(speeds(), (std::vector<float>{0, 0, 0, 0}));

    auto* resume = Inactive("Continue");
    resume->AddComponent<AD_TowerDefence_AnimatorSpeed_CONTINUE>()->animatorHere = animators;
    resume->AddComponent<AD_TowerDefence_AnimationSpeed_CONTINUE>()->animationHere = {legacy};
    resume->SetActive(true);
    EXPECT_EQ(speeds(), (std::vector<float>{1, 1, 1, 1}));

    auto* set = Inactive("Speed");
    auto* setter = set->AddComponent<AD_TowerDefence_AnimatorSpeed>();
    setter->animatorHere = animators;
    setter->speed = 2.5f;
    set->SetActive(true);
    // The speed setter is given a frame before its effect is read, unlike the pause and continue
    // components.
    tw.RunFrames(1);
    // Only the animators take the new speed; the clips of the legacy Animation keep the 1 they
    // were given on resuming.
    EXPECT_EQ(speeds(), (std::vector<float>{2.5f, 2.5f, 1, 1}));
}

TEST(ADTowerDefenceCustomAnimatorRandom, SetsZeroOrOneByDefault) {
    TestWorld tw;
    auto animators = MakeAnimators(1);
    AD_TowerDefence_CustomAnimatorRandom random;
    random.usingAnimator = true;
    for (double u : {0.99, 0.0}) {
        tw.random().Push(u);
        // The state callback is called directly on a free-standing object, so no state machine has
        // to enter a state. A draw of 0.99 gives 1 and a draw of 0.0 gives 0.
        random.OnStateEnter(*animators[0], {}, 0);
        EXPECT_EQ(animators[0]->GetInteger("CustomAnimatorRandomValue"), u > 0.5 ? 1 : 0);
    }
}

TEST(Rotate, TurnsAHundredDegreesASecondAtAnyFrameRate) {
    for (float frame : {0.02f, 0.05f}) {
        SCOPED_TRACE(frame);
        TestWorld tw({.frameTime = frame});
        auto* go = eng::GameObject::Create("Fan");
        // A start of 10 degrees plus 100 degrees a second for half a second makes 60, whether that
        // time is split into 25 frames or 10.
        go->transform()->SetEulerAngles({0, 10, 0});
        go->AddComponent<Rotate>();
        tw.RunSeconds(0.5f);
        EXPECT_NEAR(go->transform()->eulerAngles().y, 60, 0.5f);
    }
}

TEST(FrameRotators, TurnByAFixedStepEachFrame) {
    struct Case {
        const char* label;
        void (*add)(eng::GameObject&);
        // Brings each component's result into y at one degree a frame, so a single check serves
        // both rows.
        eng::Vector3 (*read)(const eng::Transform&);
    };
    // The first row turns 2 degrees a frame about y and is halved on reading; the second turns 1
    // degree a frame about z. Ten frames therefore read as 10 in both.
    const Case cases[] = {
        {"SelfRotateObject1", [](eng::GameObject& g) { g.AddComponent<SelfRotateObject1>()->rotateSpeed = 2; },
         [](const eng::Transform& t) { return eng::Vector3{0, t.localEulerAngles().y / 2, 0}; }},
        {"AD_TowerDefence_SelfRotate", [](eng::GameObject& g) { g.AddComponent<AD_TowerDefence_SelfRotate>(); },
         [](const eng::Transform& t) { return eng::Vector3{0, t.localEulerAngles().z, 0}; }},
    };
    for (const Case& c : cases) {
        // Ten frames last 0.1 s in one run and 1 s in the other, and the same angle is expected,
        // so these components count frames and not time.
        for (float frame : {0.01f, 0.1f}) {
            SCOPED_TRACE(testing::Message() << c.label << " at " << frame);
            TestWorld tw({.frameTime = frame});
            auto* go = eng::GameObject::Create("Spinner");
            c.add(*go);
            tw.RunFrames(10);
            EXPECT_NEAR(c.read(*go->transform()).y, 10, 0.01f);
        }
    }
}

TEST(SuperRandomRotate90Degree, TurnsOnlyByQuarterTurns) {
    TestWorld tw;
    std::set<int> seen;
    // The four draws fall into different quarters of the unit range: times four they are 0, 1.2,
    // 2.4 and 3.96.
    for (double u : {0.0, 0.3, 0.6, 0.99}) {
        tw.random().Push(u);
        auto* go = eng::GameObject::Create("Crate");
        go->AddComponent<SuperRandomRotate_90Degree>();
        const float y = go->transform()->localEulerAngles().y;
        // The remainder folds a reading of almost 360 degrees back onto quarter 0.
        const int quarter = static_cast<int>(std::lround(y / 90)) % 4;
        EXPECT_NEAR(y, 90.0f * static_cast<float>(std::lround(y / 90)), 0.01f);
        seen.insert(quarter);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(SuperOnEnableRandomRotate, WithoutACustomRangeResetsTheTurnOnEveryEnable) {
    TestWorld tw;
    auto* go = Inactive("Sign");
    auto* rotate = go->AddComponent<SuperOnEnableRandomRotate>();
    // The range is filled in although customRange is off, to show that it is ignored until the
    // flag is set.
    rotate->range1 = 40;
    rotate->range2 = 50;
    for (int i = 0; i < 2; ++i) {
        go->transform()->SetLocalEulerAngles({10, 20, 30});
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localRotation(), eng::Quaternion::identity());
        // Switching the object off lets the next pass enable it again with a fresh tilt to clear.
        go->SetActive(false);
    }
    rotate->customRange = true;
    rotate->range1 = 40;
    rotate->range2 = 50;
    go->SetActive(true);
    const float y = go->transform()->localEulerAngles().y;
    EXPECT_GE(y, 39.99f);
    // The upper limit lies just above 49 and not at 50, so range2 itself is not an expected
    // result.
    EXPECT_LE(y, 49.01f);
}

TEST(RandomFlips, MirrorTheirAxisOnHalfTheDraws) {
    TestWorld tw;
    for (double u : {0.0, 0.99}) {
        SCOPED_TRACE(u);
        const float sign = u < 0.5 ? 1.0f : -1.0f;
        // The draw is pushed before AddComponent, because this flip happens as soon as the
        // component joins an active object.
        tw.random().Push(u);
        auto* x = eng::GameObject::Create("Bush");
        x->transform()->SetLocalScale({2, 2, 2});
        x->AddComponent<SuperAwakeRandomFlipX>();
        // The start scale of 2 shows that the flip changes the sign and keeps the size, instead of
        // writing 1 or -1.
        EXPECT_EQ(x->transform()->localScale(), (eng::Vector3{2 * sign, 2, 2}));
        tw.random().Push(u);
        auto* z = Inactive("Rock");
        z->AddComponent<SuperOnEnableRandomFlipZ>();
        // This flip waits for the enable, so its draw is taken here and not when the component was
        // added.
        z->SetActive(true);
        EXPECT_EQ(z->transform()->localScale(), (eng::Vector3{1, 1, sign}));
    }
}

TEST(Rotation, StepsBetweenClickOnAndClickOff) {
    TestWorld tw({.frameTime = 0.05f});
    auto* go = eng::GameObject::Create("Wheel");
    go->AddComponent<rotation>()->yRotation = 1;
    // Half a second holds ten frames of 0.05 s; at one degree a step that is about 10, and the
    // limit of 9 allows for one frame lost at the start.
    tw.RunSeconds(0.5f);
    const float turned = go->transform()->localEulerAngles().y;
    EXPECT_GE(turned, 9) << "one step a frame at least";
    go->SendMessage("clickOff", {});
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().y, turned);
    go->SendMessage("clickOn", {});
    tw.RunSeconds(0.2f);
    EXPECT_GT(go->transform()->localEulerAngles().y, turned);
    // The wheel is still turning after clickOn, so switching the object off has to stop it without
    // a clickOff.
    go->SetActive(false);
    const float stopped = go->transform()->localEulerAngles().y;
    tw.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().y, stopped);
}

TEST(SelfFloating3D, BobsBetweenItsHeightAndHalfAMetreAbove) {
    TestWorld tw({.frameTime = 0.05f});
    auto* go = eng::GameObject::Create("Gem");
    go->transform()->SetLocalPosition({0, 2, 0});
    go->AddComponent<SelfFloating3D>();
    float lowest = 10, highest = -10;
    int turns = 0;
    float last = 2, lastStep = 0;
    for (int frame = 0; frame < 48; ++frame) {  // 2.4 s: two trips up and two down
        tw.RunFrames(1);
        const float y = go->transform()->localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        const float step = y - last;
        // A change of direction shows as two steps of opposite sign. Four trips have three such
        // changes between them.
        if (step * lastStep < 0) ++turns;
        // Steps of zero are skipped, so a pause at the top or bottom does not wipe out the
        // direction of the last real movement.
        if (step != 0) lastStep = step;
        last = y;
    }
    EXPECT_NEAR(highest, 2.5f, 0.02f);
    EXPECT_GE(lowest, 2.0f - 1e-4f);
    EXPECT_GE(turns, 3);
}

TEST(DelayPlayAnimation, HoldsTheDefaultClipBackForItsDelay) {
    TestWorld tw({.frameTime = 0.1f});
    auto* go = Inactive("Chest");
    auto* anim = go->AddComponent<eng::Animation>();
    auto clip = eng::AnimationClipData::Make("open", 5);
    anim->AddClip(clip);
    anim->set_clip(clip);
    auto* delay = go->AddComponent<DelayPlayAnimation>();
    delay->anim = anim;
    delay->delayTime = 0.5f;
    go->SetActive(true);
    // The checks at 0.3 s and about 0.7 s lie on either side of the 0.5 s delay. The clip lasts 5
    // s, so it cannot have finished before the second one.
    tw.RunSeconds(0.3f);
    EXPECT_FALSE(anim->IsPlaying("open"));
    tw.RunSeconds(0.4f);
    EXPECT_TRUE(anim->IsPlaying("open"));
}

TEST(SuperOnMouseDownPlayAnimation, PlaysItsClipWhileThePointerIsHeld) {
    TestWorld tw;
    auto* go = eng::GameObject::Create("Button");
    auto* anim = go->AddComponent<eng::Animation>();
    // Automatic play is off, so the clip can only start through the press.
    anim->set_playAutomatically(false);
    anim->AddClip(eng::AnimationClipData::Make("press", 5));
    auto* press = go->AddComponent<SuperOnMouseDownPlayAnimation>();
    press->here = anim;
    press->animationName = "press";
    tw.RunFrames(2);
    EXPECT_FALSE(anim->IsPlaying("press"));
    // The script holds button 0 down in the frames it is called for, so the press lasts through
    // both of the following frames.
    tw.host().SetInputScript([](eng::InputState& input, long long) { input.MouseButton(0, true); });
    tw.RunFrames(2);
    EXPECT_TRUE(anim->IsPlaying("press"));
}

}  // namespace
