/*
 * Drives small UI components one at a time: each test opens its own TestWorld, hangs the component
 * on a fresh object and reads back the colour, scale, position or log entry it produced.
 * Components that animate move only when the test runs frames, so elapsed time is the frame time
 * multiplied by the frames run. Others act directly inside the called method and are checked with
 * no frame in between. Several tests also make a call with a field left unset, to pin down that
 * nothing happens then.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "screens/ui/QV_UITool.h"
#include "screens/ui/SelfUIAnimators.h"
#include "battle/effects/SuperBoxData.h"
#include "screens/ui/SuperChangeUIColor.h"
#include "screens/ui/SuperCreater.h"
#include "screens/ui/SuperExternalLink.h"
#include "screens/ui/SuperMoveUI.h"
#include "screens/ui/TheRotate2D.h"
#include "screens/ui/UIButtonCustomization.h"

using testing_support::TestWorld;

namespace {

// The RectTransform goes in before any component is added; tests that cast transform() to
// RectTransform rely on it.
eng::GameObject* MakeUi(const char* name) {
    auto* go = eng::GameObject::Create(name);
    go->UseTransform<eng::RectTransform>();
    return go;
}

eng::Image* MakeImage(const char* name) { return MakeUi(name)->AddComponent<eng::Image>(); }

// The tolerance is far below 0.05, the smallest step between two ShadeOf colours, so neighbouring
// shades cannot pass for each other.
void ExpectColor(eng::Color actual, eng::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Puts the set in red and the group in green, so a wrong pick of either shows in its own channel.
// Set 2, group 10 gives (0.2, 0.5, 0.5, 1).
eng::Color ShadeOf(int set, int group) { return {set / 10.0f, group / 20.0f, 0.5f, 1.0f}; }

}  // namespace

TEST(SuperChangeUIColor, EachGroupTakesItsOwnColourOfTheChosenSet) {
    TestWorld tw;
    auto* changer = MakeUi("Box")->AddComponent<SuperChangeUIColor>();
    for (int s = 0; s < 4; ++s) {
        SuperUIImage set;
        for (int k = 0; k < SuperChangeUIColor::kGroupCount; ++k) set.colors.push_back(ShadeOf(s, k));
        changer->colorSet.push_back(set);
    }
    eng::Image* first = MakeImage("A");
    eng::Image* second = MakeImage("B");
    eng::Image* last = MakeImage("C");
    changer->obj0 = {first, second};
    changer->obj10 = {last};  // groups 1..9 stay empty

    // Set 2 is neither the first nor the last of the four, so a fixed index at either end would
    // fail.
    changer->DoThis(2);

    ExpectColor(first->color(), ShadeOf(2, 0));
    ExpectColor(second->color(), ShadeOf(2, 0));
    // Group 10 must still take colour 10 although the groups before it are empty; skipping empty
    // groups must not shift the colour index.
    ExpectColor(last->color(), ShadeOf(2, 10));
}

TEST(SuperChangeUIColor, BadSetIndexOrShortSetIsLoggedAndLeavesImagesAlone) {
    TestWorld tw;
    auto* changer = MakeUi("Box")->AddComponent<SuperChangeUIColor>();
    changer->colorSet.push_back({{eng::Color::red()}});  // one colour only
    eng::Image* head = MakeImage("Head");
    eng::Image* tail = MakeImage("Tail");
    changer->obj0 = {head};
    changer->obj3 = {tail};

    // With one set stored, 0 is the only valid index. Both calls must return without painting, so
    // the head keeps the white an Image starts with.
    changer->DoThis(5);
    changer->DoThis(-1);
    ExpectColor(head->color(), eng::Color::white());
    EXPECT_TRUE(tw.log().Contains("no colour set 5", eng::LogLevel::Error));

    // The set exists but holds one colour: group 0 is painted, while group 3 is logged and its
    // image stays white. A short set therefore does not cancel the groups it can serve.
    changer->DoThis(0);
    ExpectColor(head->color(), eng::Color::red());
    ExpectColor(tail->color(), eng::Color::white());
    EXPECT_TRUE(tw.log().Contains("no colour for group 3", eng::LogLevel::Error));
}

TEST(QVUITool, ShortAmountIsRedOtherwiseWhite) {
    TestWorld tw;
    auto* label = MakeUi("Amount")->AddComponent<FontPro>();
    QV_UITool::ValueColor(true, label);
    // Converting to Color32 lets the channels be compared as whole bytes instead of floats.
    const eng::Color32 red(label->color());
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 94);
    EXPECT_EQ(red.b, 94);
    QV_UITool::ValueColor(false, label);
    ExpectColor(label->color(), eng::Color::white());
    QV_UITool::ValueColor(true, nullptr);  // no label: nothing to colour
}

TEST(SuperBoxData, ClickRunsTheCallbackOnlyWhenSet) {
    TestWorld tw;
    auto* box = MakeUi("Box")->AddComponent<SuperBoxData>();
    // The first click comes before callBack is assigned and must do nothing, which is why the
    // count ends at 1.
    box->OnClickMe();
    int clicks = 0;
    box->callBack = [&] { ++clicks; };
    box->OnClickMe();
    EXPECT_EQ(clicks, 1);
}

TEST(SelfPunchUI, DefaultsNeverTouchTheScaleAndAPunchShrinksBack) {
    TestWorld tw;
    auto* go = MakeUi("Punch");
    // A start scale other than 1 exposes any write by the idle component.
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* punch = go->AddComponent<SelfPunchUI>();
    tw.RunFrames(5);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);

    // Raising currentScale is what starts a punch: the next frame copies 1.1 to the transform, and
    // later frames shrink it until it is no longer above defaultSize.
    punch->currentScale = 1.1f;
    tw.RunFrames(1);
    EXPECT_NEAR(go->transform()->localScale().x, 1.1f, 1e-5f);
    tw.RunFrames(10);
    EXPECT_LE(punch->currentScale, punch->defaultSize);
    // Three further frames must leave the scale alone, proving that the shrinking stops. The 0.021
    // tolerance leaves room for the last step to end slightly off 1.
    const float settled = go->transform()->localScale().x;
    tw.RunFrames(3);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, settled);
    EXPECT_NEAR(settled, 1.0f, 0.021f);
}

TEST(SelfFadingScaleImage, GrowsAndFadesEveryCycleThenJumpsBack) {
    TestWorld tw({.frameTime = 0.02f});
    eng::Image* ring = MakeImage("Ring");
    ring->gameObject()->AddComponent<SelfFadingScaleImage>();
    // 20 frames of 0.02 s reach the middle of the cycle, where the image is half faded and has
    // grown by 0.05.
    tw.RunSeconds(0.4f);
    EXPECT_NEAR(ring->transform()->localScale().x, 1.05f, 0.01f);
    EXPECT_NEAR(ring->color().a, 0.5f, 0.05f);
    tw.RunSeconds(0.42f);  // just past the start of the second cycle
    EXPECT_LT(ring->transform()->localScale().x, 1.01f);
    EXPECT_GT(ring->color().a, 0.95f);
}

TEST(SelfPumpingImage, BobsDownAndStopLeavesItWhereItIs) {
    TestWorld tw({.frameTime = 0.02f});
    auto* go = MakeUi("Arrow");
    auto* rt = dynamic_cast<eng::RectTransform*>(go->transform());
    auto* pump = go->AddComponent<SelfPumpingImage>();
    // The lowest point is tracked over 60 frames (1.2 s) because the arrow comes back up, so its
    // final position says nothing about how far it went.
    float lowest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        tw.RunFrames(1);
        lowest = std::min(lowest, rt->anchoredPosition().y);
    }
    EXPECT_NEAR(lowest, -9.0f, 0.5f);
    // Stop must freeze the arrow wherever the bob has taken it, not send it back to its start.
    pump->Stop();
    const float held = rt->anchoredPosition().y;
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, held);
}

TEST(TheRotate2D, TurnsBySpeedTimesFrameTime) {
    TestWorld tw({.frameTime = 0.02f});
    auto* go = MakeUi("Spinner");
    go->AddComponent<TheRotate2D>()->speed = 90.0f;
    tw.RunFrames(10);
    // 90 degrees per second * 0.02 s * 10 frames = 18 degrees.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 18.0f, 0.1f);
}

TEST(SuperMoveUI, MovesToTheSetPlaceAndBack) {
    TestWorld tw;
    auto* mover = MakeUi("Mover")->AddComponent<SuperMoveUI>();
    auto* rt = dynamic_cast<eng::RectTransform*>(MakeUi("Panel")->transform());
    mover->MoveUI();  // no target: nothing happens
    mover->targetUI = rt;
    mover->newX = 40;
    mover->newY = -12;
    // Only the x to return to is set, so ResetUI must bring y from -12 to 0.
    mover->originalX = 3;
    mover->MoveUI();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -12);
    mover->ResetUI();
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 3);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0);
}

TEST(SuperCreater, CreatesTheTemplateAtTheRootOrUnderTheParentKeepingItsPose) {
    TestWorld tw;
    // The callback places every new instance at (5, 6, 0). prefabName is not set before the first
    // calls, so its default has to lead to this template.
    eng::Resources::RegisterTemplate("Prefabs/UIHelpPage/DummyPage", [](eng::GameObject& root) {
        root.transform()->SetPosition({5, 6, 0});
    });
    auto* creater = MakeUi("Creater")->AddComponent<SuperCreater>();
    eng::GameObject* atRoot = creater->CreatePrefab();
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->transform()->parent(), nullptr);

    auto* parent = MakeUi("Parent");
    // The offset parent tells the two poses apart: keeping the world position gives x = 5, while
    // treating it as local would give 105.
    parent->transform()->SetPosition({100, 0, 0});
    creater->targetParent = parent->transform();
    eng::GameObject* under = creater->CreatePrefabUnderParent();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->transform()->parent(), parent->transform());
    EXPECT_NEAR(under->transform()->position().x, 5.0f, 1e-4f);

    // The name is looked up below "Prefabs/", as the logged path shows; an unknown one yields null
    // and an error.
    creater->prefabName = "Nothing/Here";
    EXPECT_EQ(creater->CreatePrefab(), nullptr);
    EXPECT_TRUE(tw.log().Contains("Prefabs/Nothing/Here", eng::LogLevel::Error));
}

TEST(SuperExternalLink, AsksThePlatformToOpenTheAddress) {
    TestWorld tw;
    auto* link = MakeUi("Link")->AddComponent<SuperExternalLink>();
    // linkHere has not been set yet, so this click must request nothing; the single entry counted
    // below then belongs to the second click.
    link->OnClickSuperExternalLink();
    EXPECT_TRUE(eng::World::Get().app().openedUrls.empty());
    link->linkHere = "https://example.org/store";
    link->OnClickSuperExternalLink();
    ASSERT_EQ(eng::World::Get().app().openedUrls.size(), 1u);
    EXPECT_EQ(eng::World::Get().app().openedUrls[0], "https://example.org/store");
}

TEST(UIButtonCustomization, DragMovesTheButtonByThePointerMovement) {
    TestWorld tw;
    auto* go = MakeUi("Button");
    go->transform()->SetPosition({10, 20, 7});
    auto* drag = go->AddComponent<UIButtonCustomization>();
    eng::PointerEventData e;
    e.delta = {3, -4};
    // Each event adds its own delta: x goes 10, 13, 16 and y goes 20, 16, 12. The z of 7 must
    // survive, since the pointer movement has only two axes.
    drag->OnDragButton(e);
    drag->OnDragButton(e);
    const eng::Vector3 p = go->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 16);
    EXPECT_FLOAT_EQ(p.y, 12);
    EXPECT_FLOAT_EQ(p.z, 7);
}
