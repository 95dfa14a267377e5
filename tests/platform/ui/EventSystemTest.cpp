/*
 * Simulates taps, drags and touches on a small UI and checks which object receives each pointer
 * event, then checks how a canvas scales to the screen. A test builds widgets under a screen's
 * root, moves the simulated pointer, and reads the outcome from click counters or from a journal
 * of event names. The hit order under test depends on sibling order, canvas sorting, canvas groups
 * and masks. Later tests cover the life of the event system itself, handlers that throw or destroy
 * their object, button tints and the scaler. Counters and journals are held by pointer, so they
 * are declared before the world whose objects write to them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestKit.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Writes every pointer event it receives as "label:Event".
class Recorder final : public Behaviour,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // The journal belongs to the test and must outlive this component. Recorders sharing one
    // journal would show the order of events across objects, which is why each line carries a
    // label.
    Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const char* what) { journal_->push_back(label_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string label_;
};

// Counts the clicks of a button.
int* CountClicks(Button* button, int* counter) {
    // The listener keeps a copy of the pointer, so the counter must live as long as the button.
    // Each call adds another listener after those already there.
    button->onClick.AddListener([counter] { ++*counter; });
    return counter;
}

// The member order matters. The world is made before the screen and pointer that work in it, and
// since members are destroyed in reverse, the journal and counters are still there while the
// widgets go.
class EventSystemFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    int backClicks = 0, frontClicks = 0;
    TestWorld tw;
    ui_test::Screen ui;
    ui_test::Pointer pointer{tw};
};

TEST_F(EventSystemFixture, ClickReachesOnlyTheTopmostButton) {
    // Rectangles are x, y, width, height. This one covers x 100 to 300 and y 100 to 200, the front
    // one x 150 to 350 and y 120 to 220, so (200, 150) lies in both and (120, 110) only in this
    // one.
    Button* back = ui_test::Add<Button>("back", ui.root(), {100, 100, 200, 100});
    Button* front = ui_test::Add<Button>("front", ui.root(), {150, 120, 200, 100});  // later sibling: on top
    CountClicks(back, &backClicks);
    CountClicks(front, &frontClicks);

    pointer.Tap({200, 150});  // where both overlap
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    pointer.Tap({120, 110});  // only the back one
    EXPECT_EQ(backClicks, 1);

    front->transform()->SetAsFirstSibling();  // now drawn first, so under
    pointer.Tap({200, 150});
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(frontClicks, 1);
}

// The flag given to the group, and whether a tap must then reach the button underneath.
struct GroupCase {
    const char* name;
    bool blocksRaycasts;
    bool buttonClicked;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class CanvasGroupBlocking : public EventSystemFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupBlocking, AnOverlayGroupDecidesWhetherClicksGoThrough) {
    Button* button = ui_test::Add<Button>("button", ui.root(), {100, 100, 200, 100});
    CountClicks(button, &backClicks);
    // a full-screen panel over the button, in a canvas group
    RectTransform* panel = ui_test::MakeRect("panel", ui.root(), {0, 0, 1280, 720});
    // The Image gives the raycast something to hit on the panel. It stays a raycast target in both
    // cases, so only the group's flag decides the result.
    panel->gameObject()->AddComponent<Image>();
    panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(GetParam().blocksRaycasts);

    pointer.Tap({150, 150});
    EXPECT_EQ(backClicks, GetParam().buttonClicked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupBlocking,
                         ::testing::ValuesIn(std::vector<GroupCase>{{"Blocking", true, false}, {"NotBlocking", false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemFixture, ButtonUnderANonInteractableGroupTakesTheTapButDoesNothing) {
    Button* back = ui_test::Add<Button>("back", ui.root(), {100, 100, 200, 100});
    RectTransform* group = ui_test::MakeRect("group", ui.root(), {0, 0, 1280, 720});
    auto* cg = group->gameObject()->AddComponent<CanvasGroup>();
    Button* front = ui_test::Add<Button>("front", group, {100, 100, 200, 100});
    CountClicks(back, &backClicks);
    CountClicks(front, &frontClicks);

    // Unlike SetBlocksRaycasts(false), this leaves the group's widgets in the way of the pointer;
    // it only stops them from reacting.
    cg->SetInteractable(false);
    pointer.Tap({150, 150});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);  // the disabled button still covers the one below
    tw.RunFrames(1);
    // The button's own interactable flag was never touched: the Disabled state comes from the
    // group above it.
    EXPECT_EQ(front->currentSelectionState(), SelectionState::Disabled);

    cg->SetInteractable(true);
    pointer.Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemFixture, SortingOrderDecidesAcrossCanvases) {
    // Sorting order 5 against 0 for the fixture's screen. The false leaves out a second event
    // system, so the fixture's one serves both canvases.
    ui_test::Screen upper(5, false, "Upper");
    Button* low = ui_test::Add<Button>("low", ui.root(), {100, 100, 200, 100});
    Button* high = ui_test::Add<Button>("high", upper.root(), {100, 100, 200, 100});
    CountClicks(low, &backClicks);
    CountClicks(high, &frontClicks);

    pointer.Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // Order 10 now beats 5, so the tap goes to the lower screen's button and the other count stays
    // where it was.
    ui.canvas()->SetSortingOrder(10);
    pointer.Tap({150, 150});
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);

    // a camera canvas without its camera sorts among the overlay ones by its order
    ui.canvas()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    pointer.Tap({150, 150});
    EXPECT_EQ(backClicks, 2);
    // an overlay canvas is over every camera canvas whatever their orders
    GameObject* eye = GameObject::Create("UICamera");
    // Once the camera is set, the canvas really belongs to the camera layer, and its order 10 no
    // longer helps against the overlay canvas with 5.
    ui.canvas()->worldCamera = eye->transform();
    pointer.Tap({150, 150});
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(backClicks, 2);
}

// Three levels are compared: the fixture's canvas at 0, another at 5, and a canvas nested in the
// first that starts with its parent's order and later gets 9.
TEST_F(EventSystemFixture, NestedCanvasWithItsOwnSortingRisesAboveOtherCanvases) {
    ui_test::Screen middle(5, false, "Middle");
    Button* covered = ui_test::Add<Button>("covered", middle.root(), {100, 100, 200, 100});
    RectTransform* popup = ui_test::MakeRect("popup", ui.root(), {0, 0, 1280, 720});
    auto* nested = popup->gameObject()->AddComponent<Canvas>();
    Button* raised = ui_test::Add<Button>("raised", popup, {100, 100, 200, 100});
    CountClicks(covered, &backClicks);
    CountClicks(raised, &frontClicks);

    pointer.Tap({150, 150});  // the nested canvas draws with its parent (order 0)
    EXPECT_EQ(backClicks, 1);
    // The override makes the nested canvas sort by its own order instead of its parent's, so its 9
    // puts it above the 5 of the middle canvas.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    pointer.Tap({150, 150});
    EXPECT_EQ(frontClicks, 1);
    nested->set_enabled(false);  // a disabled nested canvas hides what it holds
    pointer.Tap({150, 150});
    EXPECT_EQ(backClicks, 2);
}

TEST_F(EventSystemFixture, RaycastAllListsTopmostFirst) {
    ui_test::Screen upper(3, false, "Upper");
    RectTransform* a = ui_test::MakeRect("a", ui.root(), {0, 0, 500, 500});
    a->gameObject()->AddComponent<Image>();
    RectTransform* b = ui_test::MakeRect("b", a, {10, 10, 100, 100});
    b->gameObject()->AddComponent<Image>();
    RectTransform* c = ui_test::MakeRect("c", upper.root(), {0, 0, 50, 50});
    c->gameObject()->AddComponent<Image>();
    // Lies exactly over c and is its later sibling, so it would head the list if turning off its
    // raycast target did not take it out.
    RectTransform* quiet = ui_test::MakeRect("quiet", upper.root(), {0, 0, 50, 50});
    quiet->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);

    // The point is inside all four rectangles. c comes first through its canvas order 3, then b
    // before a, because a child is drawn after its parent.
    auto hits = ui.eventSystem()->RaycastAll(Vector2{20, 20});
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[0].sortingOrder, 3);
    // Within one canvas a greater depth means drawn later, and so nearer the top.
    EXPECT_GT(hits[1].depth, hits[2].depth);
}

TEST_F(EventSystemFixture, MasksClipWhatTheyHold) {
    RectTransform* view = ui_test::MakeRect("view", ui.root(), {100, 100, 100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    // Child rectangles are relative to the parent: on screen this button covers x 150 to 350 and y
    // 150 to 170, while the mask ends at x 200. So x 180 is inside both and x 280 only inside the
    // button.
    Button* inside = ui_test::Add<Button>("half-out", view, {50, 50, 200, 20});  // sticks out to the right
    CountClicks(inside, &frontClicks);

    pointer.Tap({180, 160});  // within the mask
    EXPECT_EQ(frontClicks, 1);
    pointer.Tap({280, 160});  // on the button but outside the mask
    EXPECT_EQ(frontClicks, 1);

    // Disabling the component lifts the clipping, and the same point that missed before now
    // clicks.
    view->gameObject()->GetComponent<RectMask2D>()->set_enabled(false);
    pointer.Tap({280, 160});
    EXPECT_EQ(frontClicks, 2);
}

TEST_F(EventSystemFixture, PressReleaseAndHoverReachTheObjectAndItsParent) {
    RectTransform* card = ui_test::MakeRect("card", ui.root(), {100, 100, 300, 300});
    // The card has no graphic of its own, so the pointer can hit it only through the icon, which
    // covers 110 to 160 on both axes.
    card->gameObject()->AddComponent<Recorder>(&journal, "card");
    RectTransform* icon = ui_test::MakeRect("icon", card, {10, 10, 50, 50});
    icon->gameObject()->AddComponent<Image>();  // no handler: events go up to the card

    // Starts outside the card, so that the next move is a real entry. This move must leave nothing
    // in the journal.
    pointer.MoveTo({20, 20});
    pointer.MoveTo({120, 120});
    pointer.Tap({120, 120});
    pointer.MoveTo({900, 600});
    // There is one Enter only, since the tap happens where the pointer already is, and Up comes
    // before Click.
    EXPECT_EQ(journal, (std::vector<std::string>{"card:Enter", "card:Down", "card:Up", "card:Click", "card:Exit"}));
}

TEST_F(EventSystemFixture, ReleasingOverAnotherObjectClicksNothing) {
    Button* a = ui_test::Add<Button>("a", ui.root(), {100, 100, 100, 100});
    Button* b = ui_test::Add<Button>("b", ui.root(), {300, 100, 100, 100});
    CountClicks(a, &backClicks);
    CountClicks(b, &frontClicks);
    // The move is 200 pixels. With the threshold at 1000 it does not count as a drag, so the
    // missing click is due to the release landing on another object than the press.
    ui.eventSystem()->SetPixelDragThreshold(1000);
    pointer.Press({150, 150});
    pointer.MoveTo({350, 150});
    pointer.Release();
    EXPECT_EQ(backClicks + frontClicks, 0);
}

TEST_F(EventSystemFixture, DragBeginsPastTheThresholdAndCancelsTheClickBelow) {
    RectTransform* area = ui_test::MakeRect("area", ui.root(), {0, 0, 600, 600});
    area->gameObject()->AddComponent<Image>();
    area->gameObject()->AddComponent<Recorder>(&journal, "area");
    // The button handles no drags, so the press belongs to it while the drag goes up to the area,
    // its parent.
    Button* button = ui_test::Add<Button>("button", area, {100, 100, 100, 100});
    CountClicks(button, &frontClicks);
    ui.eventSystem()->SetPixelDragThreshold(10);

    pointer.Press({150, 150});
    pointer.MoveTo({155, 150});  // under the threshold
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "area:BeginDrag"), 0);
    // The distance counts from the press at x 150: 155 is 5 pixels away and below the threshold of
    // 10, 170 is 20 away and starts the drag.
    pointer.MoveTo({170, 150});
    pointer.MoveTo({190, 150});
    pointer.Release();
    // The release at x 190 is still on the button, which reaches to 200, so it is the drag that
    // cancels the click and not the position.
    EXPECT_EQ(frontClicks, 0);
    std::vector<std::string> drags;
    for (auto& e : journal)
        if (e.find("Drag") != std::string::npos) drags.push_back(e);
    // The move that passes the threshold sends both BeginDrag and a first Drag, and the move to
    // 190 sends the second.
    EXPECT_EQ(drags, (std::vector<std::string>{"area:BeginDrag", "area:Drag", "area:Drag", "area:EndDrag"}));

    pointer.Tap({150, 150});  // a plain tap still clicks
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(EventSystemFixture, TwoFingersPressTwoButtons) {
    Button* left = ui_test::Add<Button>("left", ui.root(), {0, 0, 200, 200});
    Button* right = ui_test::Add<Button>("right", ui.root(), {1000, 0, 200, 200});
    CountClicks(left, &backClicks);
    CountClicks(right, &frontClicks);
    pointer.Finger(0, {100, 100}, TouchPhase::Began);
    // The second finger goes down while the first is still held. Each press must be remembered by
    // finger number, or this one would replace the first and the left button would lose its click.
    pointer.Finger(1, {1100, 100}, TouchPhase::Began);
    pointer.Finger(0, {100, 100}, TouchPhase::Ended);
    pointer.Finger(1, {1100, 100}, TouchPhase::Ended);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);
}

TEST(EventSystem, WithoutAnEventSystemNoEventsAreSent) {
    int clicks = 0;
    TestWorld tw;
    // The false argument builds the screen without an event system. The button is there and under
    // the pointer, but nothing passes the tap on to it.
    ui_test::Screen ui(0, false);
    CountClicks(ui_test::Add<Button>("b", ui.root(), {0, 0, 100, 100}), &clicks);
    ui_test::Pointer pointer(tw);
    pointer.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST(EventSystem, EachSceneBringsItsOwnAfterTheOldOneIsDestroyed) {
    int clicks = 0;
    TestWorld tw;
    ui_test::Screen ui;
    Button* button = ui_test::Add<Button>("b", ui.root(), {0, 0, 100, 100});
    CountClicks(button, &clicks);
    ui_test::Pointer pointer(tw);

    pointer.Press({50, 50});
    Object::Destroy(ui.eventSystem()->gameObject());  // as the game does after a scene load
    // Destroy does not take effect at once as DestroyImmediate does, so a frame is run before the
    // release to let the event system really go.
    tw.RunFrames(1);
    pointer.Release();
    EXPECT_EQ(clicks, 0);  // the gesture ended with its dispatcher

    // The old button is kept and must work with the new dispatcher: a widget is not tied to the
    // event system that was there when it was made.
    auto* next = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), next);
    pointer.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

// Destroys its own object when pressed.
class SelfDestroyer final : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    // The object goes away while its own handler is still running, so the dispatcher may not touch
    // it after the call or send it the click that would follow.
    void OnPointerDown(const PointerEventData&) override { Object::DestroyImmediate(gameObject()); }
    // An exception from a handler ends up in the log, so throwing here would make an unwanted
    // click visible to the test.
    void OnPointerClick(const PointerEventData&) override { throw std::logic_error("clicked after destruction"); }
};

class Thrower final : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(EventSystemFixture, HandlersThatThrowOrDestroyThemselvesDoNotStopTheFrame) {
    ui_test::Add<SelfDestroyer>("doomed", ui.root(), {0, 0, 100, 100});
    ui_test::Add<Thrower>("thrower", ui.root(), {200, 0, 100, 100});
    Button* button = ui_test::Add<Button>("button", ui.root(), {400, 0, 100, 100});
    // Added before the counting listener on purpose: the count reaches 1 only if the failure of
    // the first listener does not end the round of calls.
    button->onClick.AddListener([] { throw std::runtime_error("bad listener"); });
    CountClicks(button, &frontClicks);

    pointer.Tap({50, 50});
    pointer.Tap({250, 50});
    pointer.Tap({450, 50});
    // Exceptions are caught at the dispatcher and logged as errors with their message, so they do
    // not reach Tap or end the test.
    EXPECT_TRUE(tw.log().Contains("broken handler", LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("bad listener", LogLevel::Error));
    EXPECT_FALSE(tw.log().Contains("clicked after destruction"));
    EXPECT_EQ(frontClicks, 1);  // the listener after the failing one still ran
}

TEST_F(EventSystemFixture, ButtonTintFollowsItsState) {
    Button* button = ui_test::Add<Button>("button", ui.root(), {0, 0, 100, 100});
    // With no fade the tint jumps to its target, so it can be read straight after each pointer
    // step instead of halfway through a blend.
    button->colors.fadeDuration = 0.0f;
    Graphic* g = button->targetGraphic();
    // A fatal check, because g is dereferenced from here on.
    ASSERT_NE(g, nullptr);
    pointer.MoveTo({50, 50});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(g->tintColor(), button->colors.highlightedColor);
    pointer.Press({50, 50});
    EXPECT_EQ(g->tintColor(), button->colors.pressedColor);
    pointer.Release();
    pointer.MoveTo({500, 500});
    EXPECT_EQ(g->tintColor(), button->colors.normalColor);
    // The state changes without any pointer event, and the tint must follow at once.
    button->SetInteractable(false);
    EXPECT_EQ(g->tintColor(), button->colors.disabledColor);
}

// A screen size and matching rule with the scale factor they must give against a reference of 1334
// x 750. A match of 0 goes by width, 1 by height, and values between blend the two.
struct ScalerCase {
    const char* name;
    int width, height;
    ScreenMatchMode mode;
    float match;
    float factor;
};

void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }

class CanvasScalerCases : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerCases, ScalesToTheReferenceResolution) {
    const ScalerCase& c = GetParam();
    TestWorld tw({.device = {.screenWidth = c.width, .screenHeight = c.height}});
    ui_test::Screen ui(0, false);
    auto* scaler = ui.canvas()->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1334, 750};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // The scaler does its work during a frame, so the factor is read only after one has run.
    tw.RunFrames(1);
    EXPECT_NEAR(ui.canvas()->scaleFactor(), c.factor, 1e-3f);
    // The root is measured in canvas units, so its width times the factor gives the screen width
    // again. At 2668 pixels and factor 1.41421 it is about 1886.6 units wide.
    EXPECT_NEAR(ui.root()->rect().width * c.factor, static_cast<float>(c.width), 0.05f);
}

// For a 2668 x 750 screen the width ratio is 2668 / 1334 = 2 and the height ratio 750 / 750 = 1.
// Half-way matching gives the geometric mean, sqrt(2 * 1) = 1.41421, and not the average 1.5;
// Expand takes the smaller ratio, 1, and Shrink the larger, 2.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerCases,
                         ::testing::ValuesIn(std::vector<ScalerCase>{
                             {"MatchWidth", 2668, 1500, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
                             {"MatchHeight", 1334, 1500, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2.0f},
                             {"HalfWayIsGeometric", 2668, 750, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421f},
                             {"Expand", 2668, 750, ScreenMatchMode::Expand, 0.0f, 1.0f},
                             {"Shrink", 2668, 750, ScreenMatchMode::Shrink, 0.0f, 2.0f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
