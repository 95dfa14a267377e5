// The ground arrow of the speech manager: turned to its target and tinted by the distance every
// half second while arrow mode is on, hidden otherwise; the instructions only reset it.
#include "screens/battle_ui/UISpeechManager.h"

#include <gtest/gtest.h>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

// Drives the speech manager's arrow with a hub, hero, target and arrow object, and reads the
// result from the arrow's colour, rotation, position and active state. Members are built in
// declaration order, so the test world exists before the objects made in it. SetUp then joins
// them: the hub gets the hero, and the manager gets an arrow whose group, turning point and quad
// are nested in that order. The arrow-mode tests set onArrow and a target, then run the clock past
// the refresh interval.
class UISpeechManagerTest : public testing::Test {
protected:
    testing_support::TestWorld tw;
    BattleManager* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("hero")->AddComponent<DetectorHandler>();
    eng::GameObject* target = eng::GameObject::Create("target");
    UISpeechManager* speech = eng::GameObject::Create("speech")->AddComponent<UISpeechManager>();
    TargetArrowHandler* arrow = eng::GameObject::Create("arrow")->AddComponent<TargetArrowHandler>();

    void SetUp() override {
        hub->player = hero;
        arrow->uiGroup = eng::GameObject::Create("arrow group", arrow->transform());
        arrow->rotatePoint = eng::GameObject::Create("turn", arrow->uiGroup->transform())->transform();
        auto* quad = eng::GameObject::Create("quad", arrow->rotatePoint.get());
        quad->AddComponent<eng::MeshFilter>()->set_sharedMesh(eng::Mesh::Primitive(eng::PrimitiveType::Quad));
        auto* renderer = quad->AddComponent<eng::MeshRenderer>();
        renderer->set_sharedMaterial(std::make_shared<eng::Material>("Unlit/Color"));
        arrow->arrow = renderer;
        speech->arrowHandler = arrow;
    }
};

// The middle row pins the slope: a straight fade from 0.4 to 10 gives (5.2 - 0.4) / 9.6 = 0.5,
// while one starting at 0 would give 0.52 and fail the tolerance.
struct ColourCase {
    float distance;
    eng::Color colour;
};

// Green at the target, fading to white at 10 and white from 16 on.
const ColourCase kColourCases[] = {
    {0, {0, 1, 0, 1}},
    {5.2f, {0.5f, 1, 0.5f, 1}},
    {10, {1, 1, 1, 1}},
    {16, {1, 1, 1, 1}},
    {40, {1, 1, 1, 1}},
};

TEST_F(UISpeechManagerTest, TheArrowIsColouredByTheDistanceToItsTarget) {
    speech->onArrow = true;
    speech->arrowLookAtTarget = target->transform();
    for (const ColourCase& c : kColourCases) {
        SCOPED_TRACE(c.distance);
        target->transform()->SetPosition({0, 0, c.distance});
        // Slightly more than the half second between refreshes, so the arrow has taken up the new
        // distance before it is read. The world carries on from case to case.
        tw.RunSeconds(0.55f);
        EXPECT_NEAR(arrow->color.r, c.colour.r, 1e-5f);
        EXPECT_NEAR(arrow->color.g, c.colour.g, 1e-5f);
        EXPECT_NEAR(arrow->color.b, c.colour.b, 1e-5f);
    }
    EXPECT_TRUE(arrow->uiGroup->activeSelf());
}

TEST_F(UISpeechManagerTest, TheArrowTurnsTowardsItsTargetAndStandsAtTheHero) {
    hero->transform()->SetPosition({2, 0, 2});
    target->transform()->SetPosition({12, 0, 2});
    speech->onArrow = true;
    speech->arrowLookAtTarget = target->transform();
    tw.RunSeconds(0.55f);
    // The target lies 10 along +x from the hero, and yaw is measured from +z, hence 90 degrees.
    EXPECT_NEAR(arrow->rotatePoint->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(arrow->transform()->position(), (eng::Vector3{2, 0, 2}));
}

TEST_F(UISpeechManagerTest, WithArrowModeOffTheArrowHidesWithinHalfASecondAndStaysHidden) {
    arrow->uiGroup->SetActive(true);
    // 0.3 s is still inside the first half second, so the group must be untouched; the second 0.3
    // s brings the total to 0.6 s and crosses it.
    tw.RunSeconds(0.3f);
    EXPECT_TRUE(arrow->uiGroup->activeSelf());
    tw.RunSeconds(0.3f);
    EXPECT_FALSE(arrow->uiGroup->activeSelf());
    arrow->uiGroup->SetActive(true);
    tw.RunFrames(1);
    EXPECT_FALSE(arrow->uiGroup->activeSelf()) << "checked every frame once the half second passed";
}

TEST_F(UISpeechManagerTest, EveryInstructionClearsArrowModeAndTheTarget) {
    // The last entry passes no transform; the cast makes the call pick the overload that takes
    // one.
    const std::function<void()> instructions[] = {
        [&] { speech->ResetTargetArrow(); },
        [&] { speech->ClearLastTopInstruction(); },
        [&] { speech->EnterTopInstruction("Go"); },
        [&] { speech->EnterTopInstruction("Go", 2.0f); },
        [&] { speech->EnterInstructionDirect("Go"); },
        [&] { speech->EnterTopInstruction("Go", static_cast<eng::Transform*>(nullptr)); },
    };
    int i = 0;
    for (const auto& instruction : instructions) {
        SCOPED_TRACE(i++);
        speech->onArrow = true;
        speech->arrowLookAtTarget = target->transform();
        // An odd scale, so that a return to one can only come from the instruction.
        arrow->uiGroup->transform()->SetLocalScale({2, 2, 2});
        instruction();
        EXPECT_FALSE(speech->onArrow);
        EXPECT_FALSE(speech->arrowLookAtTarget);
        EXPECT_EQ(arrow->uiGroup->transform()->localScale(), eng::Vector3::one());
    }
    // Hiding is checked apart from the list, and only for switching arrow mode off.
    speech->onArrow = true;
    speech->HidTopInstruction(false);
    EXPECT_FALSE(speech->onArrow);
}

TEST_F(UISpeechManagerTest, TheManagerIsKnownWhileItLives) {
    EXPECT_EQ(UISpeechManager::instance, speech);
    // Destroys at once, without waiting for a frame, so the static instance can be checked on the
    // next line.
    eng::Object::DestroyImmediate(speech->gameObject());
    EXPECT_EQ(UISpeechManager::instance, nullptr);
}

}  // namespace
