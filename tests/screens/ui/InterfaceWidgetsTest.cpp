/*
 * Drives small interface widgets on a simulated clock and checks their state at chosen moments.
 * The tests build a widget from bare objects, through the UI test kit, or by taking the shared
 * instance, then start it and let TestWorld run frames or seconds. Checks sit inside a fade, fill
 * or trip and again after its end, so a change of timing in a widget shows up here. Objects that
 * remove themselves are watched through handles, which turn false once the object is gone, where a
 * raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTestKit.h"
#include "support/TestWorld.h"
#include "screens/ui/SpendCashIcon.h"
#include "screens/ui/UIClickEffect.h"
#include "screens/ui/UIDrawPath.h"
#include "screens/ui/UIHoleMask.h"
#include "screens/ui/UILoadingAction.h"
#include "screens/ui/UI_SharedBackground.h"

using testing_support::TestWorld;

namespace {

// The RectTransform is put in place before the callers add widgets or read transform(), so the
// pointers they keep refer to it.
eng::GameObject* MakeUi(const char* name, eng::Transform* parent = nullptr) {
    auto* go = eng::GameObject::Create(name, parent);
    go->UseTransform<eng::RectTransform>();
    return go;
}

// The action sits on the root rather than inside the group, so hiding the group does not
// deactivate the object that does the counting.
struct LoadingBar {
    UILoadingAction* action = nullptr;
    eng::GameObject* group = nullptr;
    eng::Image* bar = nullptr;
    eng::Text* caption = nullptr;
};

LoadingBar MakeLoadingBar() {
    LoadingBar f;
    auto* root = MakeUi("Loading");
    f.group = MakeUi("Group", root->transform());
    f.bar = MakeUi("Bar", f.group->transform())->AddComponent<eng::Image>();
    f.caption = MakeUi("Caption", f.group->transform())->AddComponent<eng::Text>();
    f.action = root->AddComponent<UILoadingAction>();
    f.action->uiGroup = f.group;
    f.action->loadingBar = f.bar;
    f.action->actionText = f.caption;
    // The group starts hidden, so a test that finds it active knows StartAction turned it on.
    f.group->SetActive(false);
    return f;
}

}  // namespace

TEST(UILoadingAction, FillsOverTheTimeThenRunsTheActionOnce) {
    // The counter is declared before the world and so outlives it; the stored action refers to it
    // by reference.
    int runs = 0;
    TestWorld tw({.frameTime = 0.02f});
    LoadingBar f = MakeLoadingBar();
    EXPECT_EQ(UILoadingAction::instance(), f.action);
    f.action->StartAction([&] { ++runs; }, "Repairing", 1.0f);
    EXPECT_TRUE(f.group->activeSelf());
    EXPECT_EQ(f.caption->text(), "Repairing");
    tw.RunSeconds(0.5f);
    // Half of the one-second action has passed, 25 frames of 0.02 s, so the bar is half full; the
    // tolerance of 0.05 allows two frames either way.
    EXPECT_NEAR(f.bar->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(runs, 0);
    tw.RunSeconds(0.6f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(f.group->activeSelf());
    EXPECT_EQ(f.caption->text(), "");
    // Another full second shows that a finished action is dropped and not started over.
    tw.RunSeconds(1.0f);
    EXPECT_EQ(runs, 1);
}

TEST(UILoadingAction, CancelBeforeTheEndNeverRunsTheAction) {
    int runs = 0;
    TestWorld tw({.frameTime = 0.02f});
    LoadingBar f = MakeLoadingBar();
    f.action->StartAction([&] { ++runs; }, "Opening", 1.0f);
    tw.RunSeconds(0.5f);
    f.action->CancalAction();
    EXPECT_FALSE(f.group->activeSelf());
    // At 1.5 s in total the original end is well past, so a timer that survived the cancel would
    // have run the action by now.
    tw.RunSeconds(1.0f);
    EXPECT_EQ(runs, 0);
}

TEST(UILoadingAction, ARestartedActionReplacesTheFirst) {
    int first = 0, second = 0;
    TestWorld tw({.frameTime = 0.02f});
    LoadingBar f = MakeLoadingBar();
    f.action->StartAction([&] { ++first; }, "A", 1.0f);
    tw.RunSeconds(0.5f);
    f.action->StartAction([&] { ++second; }, "B", 1.0f);
    // This is 1.2 s after the first start but 0.7 s after the second. The first action would have
    // run by now had it survived, and the second is not due yet.
    tw.RunSeconds(0.7f);
    EXPECT_EQ(first + second, 0);
    tw.RunSeconds(0.4f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(SpendCashIcon, ShowsTheMagnitudeWithAMinusThenRemovesItself) {
    TestWorld tw({.frameTime = 0.02f});
    // The sign of the amount does not matter, since 250 and -250 both show as "-250". INT_MIN is
    // the edge case: its magnitude 2147483648 does not fit in an int, so negating it as an int
    // would overflow.
    const std::pair<int, const char*> cases[] = {{-250, "-250"}, {250, "-250"}, {0, "-0"}, {INT_MIN, "-2147483648"}};
    for (const auto& [amount, shown] : cases) {
        SCOPED_TRACE(amount);
        auto* go = MakeUi("Spend");
        auto* icon = go->AddComponent<SpendCashIcon>();
        icon->cashCanvas = go->AddComponent<eng::CanvasGroup>();
        icon->textCanvas = MakeUi("Label", go->transform())->AddComponent<eng::Text>();
        eng::Handle<eng::GameObject> alive = go;
        icon->ShowSpendInfo(amount);
        EXPECT_EQ(icon->textCanvas->text(), shown);
        tw.RunSeconds(0.35f);
        // The icon deletes its own object, so the handle is checked before the pointers to its
        // parts are used again.
        ASSERT_TRUE(alive);
        EXPECT_NEAR(icon->cashCanvas->alpha(), 0.5f, 0.05f);
        // That makes 0.8 s in total, by which time the icon has faded out and removed itself.
        tw.RunSeconds(0.45f);
        EXPECT_FALSE(alive);
    }
}

TEST(UISharedBackground, FadesInAndIsReplacedOnlyASecondAfterFadingOut) {
    TestWorld tw({.frameTime = 0.02f});
    UI_SharedBackground* first = UI_SharedBackground::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->canvasGroup);
    EXPECT_FALSE(first->canvasGroup->gameObject()->activeSelf());
    first->SetBackground(true);
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(first->canvasGroup->alpha(), 1.0f);

    first->SetBackground(false);
    tw.RunSeconds(0.5f);
    EXPECT_FALSE(first->canvasGroup->gameObject()->activeSelf());
    // Half a second after the fade-out began the backdrop is hidden but still exists, so asking
    // for the instance returns the same object.
    EXPECT_EQ(UI_SharedBackground::instance(), first);
    eng::Handle<eng::GameObject> firstObject = first->gameObject();
    // Now 1.1 s have passed since SetBackground(false), and the hidden object has been destroyed.
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(firstObject);
    // Asking again builds a fresh backdrop, which starts hidden like the first.
    UI_SharedBackground* second = UI_SharedBackground::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->canvasGroup->gameObject()->activeSelf());
}

TEST(UISharedBackground, ShowingAgainDuringTheFadeOutKeepsTheBackdrop) {
    TestWorld tw({.frameTime = 0.02f});
    UI_SharedBackground* backdrop = UI_SharedBackground::instance();
    eng::Handle<eng::GameObject> alive = backdrop->gameObject();
    backdrop->SetBackground(true);
    tw.RunSeconds(0.5f);
    backdrop->SetBackground(false);
    tw.RunSeconds(0.3f);
    // Showing it again 0.3 s into the fade-out has to call off the pending removal as well as turn
    // the fade around. The 1.5 s that follow reach past the moment when the object would have been
    // destroyed.
    backdrop->SetBackground(true);
    tw.RunSeconds(1.5f);
    ASSERT_TRUE(alive);
    EXPECT_EQ(UI_SharedBackground::instance(), backdrop);
    EXPECT_TRUE(backdrop->canvasGroup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(backdrop->canvasGroup->alpha(), 1.0f);
}

namespace {

struct ClickFixture {
    eng::GameObject* go = nullptr;
    eng::Button* button = nullptr;
    UIClickEffect* effect = nullptr;
};

ClickFixture MakeClickable(bool withButton, bool byCode) {
    ClickFixture f;
    f.go = MakeUi("Press");
    f.go->AddComponent<eng::Image>();
    if (withButton) f.button = f.go->AddComponent<eng::Button>();
    f.effect = f.go->AddComponent<UIClickEffect>();
    // The flag is set after AddComponent but before the first frame, so the effect must not read
    // it until that frame; a test therefore runs one frame before it looks for the trigger.
    f.effect->callByCode = byCode;
    return f;
}

}  // namespace

TEST(UIClickEffect, PressShrinksReleaseRestoresClickBumpsAndSettles) {
    TestWorld tw({.frameTime = 0.02f});
    ClickFixture f = MakeClickable(true, false);
    tw.RunFrames(1);
    auto* trigger = f.go->GetComponent<eng::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    eng::PointerEventData e;

    trigger->OnPointerDown(e);
    tw.RunSeconds(0.1f);
    EXPECT_NEAR(f.go->transform()->localScale().x, 0.9f, 1e-3f);
    trigger->OnPointerUp(e);
    // Release puts the size back at once, with no frame in between, while the press took time to
    // shrink to 0.9.
    EXPECT_FLOAT_EQ(f.go->transform()->localScale().x, 1.0f);

    f.button->Press();
    // Shortly after a click the object is larger than normal; half a second later it has settled
    // back to 1.
    tw.RunSeconds(0.06f);
    EXPECT_GT(f.go->transform()->localScale().x, 1.0f);
    tw.RunSeconds(0.5f);
    EXPECT_NEAR(f.go->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.effect->scale, 1.0f);
}

TEST(UIClickEffect, DisabledButtonDoesNotShrink) {
    TestWorld tw({.frameTime = 0.02f});
    ClickFixture f = MakeClickable(true, false);
    tw.RunFrames(1);
    f.button->SetInteractable(false);
    // SelectEffect is called directly, past the event trigger, so it is the effect's own check of
    // the button that prevents the shrinking.
    f.effect->SelectEffect();
    tw.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(f.go->transform()->localScale().x, 1.0f);
}

TEST(UIClickEffect, HooksNothingWithoutAButtonOrWhenCalledByCode) {
    TestWorld tw;
    for (bool withButton : {false, true}) {
        SCOPED_TRACE(withButton);
        // One flag feeds both arguments, giving two cases: no button at all, and a button whose
        // effect is left to code. Neither may get an event trigger, and pressing the button in the
        // second must leave the size alone.
        ClickFixture f = MakeClickable(withButton, withButton);
        tw.RunFrames(1);
        EXPECT_EQ(f.go->GetComponent<eng::EventTrigger>(), nullptr);
        if (f.button) {
            f.button->Press();
            tw.RunFrames(3);
            EXPECT_FLOAT_EQ(f.go->transform()->localScale().x, 1.0f);
        }
    }
}

namespace {

struct PathFixture {
    UIDrawPath* path = nullptr;
    std::vector<eng::GameObject*> nodes;
};

PathFixture MakePath(int nodeCount) {
    PathFixture f;
    auto* root = MakeUi("Path");
    f.path = root->AddComponent<UIDrawPath>();
    auto* start = MakeUi("Start", root->transform());
    auto* end = MakeUi("End", root->transform());
    // Start keeps its default position, which OnPath takes as (0, 0); changing this end point
    // means changing OnPath too.
    end->transform()->SetPosition({100, 50, 0});
    f.path->startPoint = start->transform();
    f.path->endPoint = end->transform();
    for (int i = 0; i < nodeCount; ++i) {
        f.nodes.push_back(MakeUi("Node", root->transform()));
        f.path->pathNodes.push_back(f.nodes.back());
    }
    return f;
}

// Where a node is at trip fraction t from (0,0) to (100,50) with the default bends.
eng::Vector3 OnPath(float t) {
    // The sine is 0 at both ends and 1 in the middle, so the path bows out by 10 on each axis
    // halfway: t = 0.5 gives (60, 35) where a straight line gives (50, 25).
    const float bend = std::sin(t * 3.14159265f);
    return {100 * t + 10 * bend, 50 * t + 10 * bend, 0};
}

}  // namespace

TEST(UIDrawPath, WithoutNodesLogsAnEmptyErrorAndShowsNothing) {
    TestWorld tw;
    PathFixture f = MakePath(0);
    f.path->EnablePath();
    EXPECT_TRUE(tw.log().Contains("", eng::LogLevel::Error));
    tw.RunFrames(3);
}

TEST(UIDrawPath, NodesStartAQuarterOfTheTripApartAndKeepCycling) {
    TestWorld tw({.frameTime = 0.02f});
    PathFixture f = MakePath(4);
    f.path->EnablePath();
    // The spacing is one trip divided by the number of nodes, here 1 / 4.
    EXPECT_FLOAT_EQ(f.path->space(), 0.25f);
    tw.RunFrames(1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(f.nodes[i]->activeSelf());
        // One 0.02 s frame moves a node by 0.02 of the trip, which means a trip lasts a second.
        // Node 2 is then at t = 0.52.
        const eng::Vector3 expected = OnPath(i * 0.25f + 0.02f);
        EXPECT_NEAR(f.nodes[i]->transform()->position().x, expected.x, 1.0f);
        EXPECT_NEAR(f.nodes[i]->transform()->position().y, expected.y, 1.0f);
    }
    // Three seconds are about three trips, so nodes that stopped at the end instead of starting
    // over would be missing from the count.
    tw.RunSeconds(3.0f);
    int shown = 0;
    for (auto* node : f.nodes) shown += node->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);

    f.path->DisablePath(true);
    for (auto* node : f.nodes) EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(f.path->startPoint);
    // The extra time makes sure that no leftover movement switches a node back on after the path
    // was disabled.
    tw.RunSeconds(1.5f);
    for (auto* node : f.nodes) EXPECT_FALSE(node->activeSelf());
}

TEST(UIHoleMask, HoleCentresOnTheTargetStartsWideAndClosesToItsSize) {
    TestWorld tw({.frameTime = 0.02f});
    ui_test::Screen ui;
    eng::RectTransform* target = ui_test::MakeRect("Target", ui.root(), {500, 400, 100, 50});
    auto* mask = ui_test::Add<UIHoleMask>("Mask", ui.root(), {0, 0, 1280, 720});
    mask->canvas = ui.canvas();
    mask->target = target;
    tw.RunFrames(1);

    mask->PlayHole();
    eng::Vector2 centre;
    // The target's rectangle starts at (500, 400) and measures 100 by 50, so its centre is (550,
    // 425) on screen; the shader is given that point in the canvas's local coordinates.
    ASSERT_TRUE(ui.root()->ScreenPointToLocal({550, 425}, centre));
    const eng::Vector4 written = mask->material.GetVector("_Center");
    EXPECT_NEAR(written.x, centre.x, 0.01f);
    EXPECT_NEAR(written.y, centre.y, 0.01f);
    // Despite its name the field holds half the diagonal, the radius of a circle that just covers
    // the target: sqrt(12500) / 2, about 55.9.
    EXPECT_NEAR(mask->diameter, std::sqrt(100.0f * 100 + 50 * 50) / 2, 0.01f);
    // The hole starts with a radius that reaches the canvas corner farthest from its centre, so
    // nothing is covered in the first moment.
    float widest = 0;
    for (const eng::Vector3& c : ui.root()->GetLocalCorners())
        widest = std::max(widest, (eng::Vector2{c.x, c.y} - centre).magnitude());
    EXPECT_NEAR(mask->material.GetFloat("_Silder"), widest, 0.01f);

    tw.RunSeconds(0.1f);
    const float closing = mask->material.GetFloat("_Silder");
    EXPECT_LT(closing, widest);
    EXPECT_GT(closing, mask->diameter);
    tw.RunSeconds(3.0f);
    // The tolerance is wider than at the start: the closing hole has to come within half a unit of
    // its final size.
    EXPECT_NEAR(mask->material.GetFloat("_Silder"), mask->diameter, 0.5f);
}
