/*
 * Pins down how popups stack, close and give control back to a waiting caller, and how a page
 * hides the mission panel while open. QV_PopBase shares a static layer counter and a static
 * lastCaller between popups, so each world is built anew and tests set the shared values they
 * depend on. A popup goes either directly through DestroyObject() or through Exit(), whose closing
 * clip ends in the destroying. Handles are taken beforehand, because a raw pointer could not tell
 * that its object is gone.
 */
#include "screens/ui/QV_PopBase.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/session/BattleManager.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "support/TestWorld.h"
#include "screens/ui/QVBasicPage.h"
#include "screens/ui/QV_AAA_PopupUnlock.h"

namespace {

// A popup as the templates make it: a canvas and the closing clip on its animation player.
QV_PopBase* MakePopup(const char* name = "Popup") {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::Canvas>();
    auto* anim = go->AddComponent<eng::Animation>();
    // This player holds just the closing clip. The last popup test uses AddClipPlayer() for one
    // that opens first.
    anim->AddClip(QV_PopBase::MakeOutClip());
    auto* popup = go->AddComponent<QV_PopBase>();
    popup->animations = anim;
    return popup;
}

TEST(QVPopBase, EachPopupBroughtForwardLiesAboveTheEarlierOnes) {
    testing_support::TestWorld tw;
    QV_PopBase* first = MakePopup("First");
    first->Show();
    EXPECT_EQ(first->canvas()->sortingOrder(), 1000);
    QV_PopBase* second = MakePopup("Second");
    second->GoScreenSpace();
    EXPECT_EQ(second->canvas()->sortingOrder(), 1001);
    EXPECT_EQ(second->canvas()->renderMode(), eng::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(second->canvas()->planeDistance(), 100.0f);
    // A popup already brought forward takes a fresh layer when shown again, so the second moves
    // from 1001 to 1002 instead of keeping its place.
    second->Show();
    EXPECT_EQ(second->canvas()->sortingOrder(), 1002);
    EXPECT_EQ(QV_PopBase::LatestLayer(), 1002);
}

TEST(QVPopBase, TheCounterFallsBackOnlyWhenAPopupGoesAboveTheLimit) {
    struct Case {
        int before;
        int afterDestroy;
    };
    // The first two cases sit on either side of the limit: 30000 falls back to 1000, 29999 stays.
    // The next popup then gets 1001 or 30000, one above the counter, and 1200 shows that an
    // ordinary value is left alone.
    for (Case c : {Case{30000, 1000}, Case{29999, 29999}, Case{1200, 1200}}) {
        SCOPED_TRACE(c.before);
        testing_support::TestWorld tw;
        // Written directly, since reaching these values by showing popups would take thousands of
        // calls.
        QV_PopBase::latestLayer = c.before;
        MakePopup()->DestroyObject();
        EXPECT_EQ(QV_PopBase::latestLayer, c.afterDestroy);
        QV_PopBase* next = MakePopup("Next");
        next->Show();
        EXPECT_EQ(next->canvas()->sortingOrder(), c.afterDestroy + 1);
    }
}

TEST(QVPopBase, AnyDestroyedPopupResumesTheWaitingCallerAndRunsItsCallback) {
    testing_support::TestWorld tw;
    QV_PopBase* caller = MakePopup("Caller");
    // Freezes the caller. The popup destroyed below has no link to it, so lastCaller is the one
    // way it can be found and resumed.
    caller->Pause();
    QV_PopBase::lastCaller = caller;
    QV_PopBase* unrelated = MakePopup("Unrelated");
    int calls = 0;
    unrelated->callbackOnExit = [&] { ++calls; };
    eng::Handle<eng::GameObject> gone = unrelated->gameObject();
    unrelated->DestroyObject();
    tw.RunFrames(1);
    EXPECT_FALSE(caller->frozenUpdate);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gone);
}

TEST(QVPopBase, AThrowingCallbackIsLoggedAndThePopupStillGoes) {
    testing_support::TestWorld tw;
    QV_PopBase* popup = MakePopup("Broken");
    // The exception has to be caught inside the destroying; if it escaped, the popup could stay on
    // screen and the caller would be hit by an error that is not its own.
    popup->callbackOnExit = [] { throw std::runtime_error("callback broke"); };
    eng::Handle<eng::GameObject> gone = popup->gameObject();
    popup->DestroyObject();
    tw.RunFrames(1);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(tw.log().Contains("callback broke", eng::LogLevel::Error));
}

TEST(QVPopBase, TheClosingClipEndsTheDestroyingAndADestroyedCallerIsNotCalled) {
    // Short fixed frames of 0.05 seconds let the checks fall between the start and the end of the
    // closing clip.
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.05f});
    QV_PopBase* caller = MakePopup("Caller");
    QV_PopBase::lastCaller = caller;
    // lastCaller still refers to the destroyed caller when the popup closes, so the closing has to
    // notice that it is gone and still run the callback once.
    eng::Object::Destroy(caller->gameObject());
    QV_PopBase* popup = MakePopup("Closing");
    int calls = 0;
    popup->callbackOnExit = [&] { ++calls; };
    eng::Handle<eng::GameObject> gone = popup->gameObject();
    tw.RunFrames(1);
    popup->Exit();
    // Exit() only starts the clip: the popup is still there after 0.1 seconds and gone by 0.4.
    tw.RunSeconds(0.1f);
    EXPECT_TRUE(gone);
    tw.RunSeconds(0.3f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(calls, 1);
}

TEST(QVPopBase, GoScreenSpaceWithoutACanvasChangesNothing) {
    testing_support::TestWorld tw;
    auto* popup = eng::GameObject::Create("NoCanvas")->AddComponent<QV_PopBase>();
    popup->GoScreenSpace();
    // Without a canvas there is nothing to sort, so no layer may be used up and the counter stays
    // at its starting value.
    EXPECT_EQ(QV_PopBase::LatestLayer(), QV_PopBase::kFirstLayer);
}

TEST(QVAAAPopupUnlock, ClosingDestroysThePopupAFifthOfASecondLater) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.05f});
    auto* popup = eng::GameObject::Create("Unlock")->AddComponent<QV_AAA_PopupUnlock>();
    eng::Handle<eng::GameObject> gone = popup->gameObject();
    popup->ClickExit();
    // The checks at 0.1 and 0.3 seconds enclose the 0.2 second delay without resting on the exact
    // frame.
    tw.RunSeconds(0.1f);
    EXPECT_TRUE(gone);
    tw.RunSeconds(0.2f);
    EXPECT_FALSE(gone);
}

TEST(QVBasicPage, ShowsTheAreaBackdropAndHidesTheMissionPanelWhileOpen) {
    struct Case {
        bool dark;
        const char* sprite;
    };
    // Both cases use area 3, so the dark mode flag alone decides which folder the picture comes
    // from.
    for (Case c : {Case{true, "Maps/Dark/Landscape_800003"}, Case{false, "Maps/Landscape_800003"}}) {
        SCOPED_TRACE(c.sprite);
        testing_support::TestWorld tw({.seed = 1, .frameTime = 0.05f});
        eng::GameObject::Create("Landscape")->AddComponent<QV_MapLandscape>()->currentArea = 3;
        auto* panel = eng::GameObject::Create("Missions")->AddComponent<QV_MissionPanel>();
        eng::GameObject* panelUi = eng::GameObject::Create("MissionUi");
        panel->ui = panelUi;
        BattleManager::isDarkMode = c.dark;
        eng::GameObject* pageObject = eng::GameObject::Create("Page");
        auto* image = eng::GameObject::Create("Backdrop", pageObject->transform())->AddComponent<eng::Image>();
        auto* page = pageObject->AddComponent<QVBasicPage>();
        // Assigned before the first frame, because the backdrop is filled in once frames run.
        page->landscapeImage1 = image;
        tw.RunFrames(1);
        EXPECT_EQ(image->sprite(), c.sprite);
        EXPECT_FALSE(panelUi->activeSelf());
        eng::Handle<eng::GameObject> gone = pageObject;
        page->PressExit();
        // The mission panel must be back as soon as PressExit() returns, while the page itself
        // still needs time to go.
        EXPECT_TRUE(panelUi->activeSelf());
        tw.RunSeconds(0.3f);
        EXPECT_FALSE(gone);
    }
}

// A clip player plays its first clip by itself: a popup whose first clip were the closing one
// would destroy itself as it opened. The popup's own player opens with its opening clip and
// stays until it is left.
TEST(QVPopBase, APopupsClipPlayerOpensItAndOnlyItsExitClosesIt) {
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Popup");
    go->AddComponent<eng::Canvas>();
    eng::Animation* anim = QV_PopBase::AddClipPlayer(*go);
    auto* popup = go->AddComponent<QV_PopBase>();
    popup->animations = anim;
    eng::Handle<QV_PopBase> live = popup;
    popup->Show();
    // One second is well beyond the 0.4 within which a closing popup is gone, so a popup that had
    // begun to close would be caught here.
    tw.RunSeconds(1.0f);
    ASSERT_TRUE(live) << "the popup closed itself";
    EXPECT_TRUE(anim->GetState(QV_PopBase::kOpenClip));
    popup->Exit();
    tw.RunSeconds(0.5f);
    EXPECT_FALSE(live);
}

}  // namespace
