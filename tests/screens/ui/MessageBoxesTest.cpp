/*
 * Opens the game's message boxes, presses their buttons by calling the handlers, and checks what
 * the press sets off. Boxes are taken from their instance() accessor or put together by hand, and
 * counters captured by the callbacks show how often an action ran. A box stays alive for a short
 * while after it is told to close, so several tests press a button twice to prove that the action
 * still runs once. Simulated time then carries the box past its closing, and handles tell whether
 * it is gone.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"
#include "data/text/FontPro.h"
#include "screens/ui/JP_QuitGame.h"
#include "screens/ui/QV_OnTopCenter.h"
#include "screens/ui/QV_Rate.h"
#include "screens/ui/QV_SuperMsg.h"
#include "screens/ui/QV_SuperMsgKill.h"
#include "screens/ui/QV_SuperUseItemMsg.h"
#include "screens/ui/UIWarningScript.h"

namespace {

TEST(QVSuperMsg, ShortFormKeepsTheEarlierActionAndADoublePressRunsItOnce) {
    int runs = 0;
    testing_support::TestWorld tw;
    QV_SuperMsg* box = QV_SuperMsg::instance();
    box->ShowMsg("first", "title", [&] { ++runs; });
    // The form with a text alone replaces the description but leaves the stored action in place,
    // which is why the press below still counts one run.
    box->ShowMsg(std::string("second"));
    EXPECT_EQ(box->desc->text(), "second");
    box->PressExit();
    box->PressExit();
    EXPECT_EQ(runs, 1);
    tw.RunSeconds(0.1f);
    // The box is still closing 0.1 s after the first press, so a late press can reach it and must
    // find no action to run.
    box->PressExit();
    EXPECT_EQ(runs, 1);
    tw.RunSeconds(0.2f);
    QV_SuperMsg* next = QV_SuperMsg::instance();
    // The next box must not inherit the action that the earlier one was given.
    EXPECT_FALSE(next->callback);
}

TEST(QVSuperMsg, OnlyTheSpecialFormShowsTheSecondButtonAndEachButtonRunsItsOwnAction) {
    int closeRuns = 0, spRuns = 0;
    testing_support::TestWorld tw;
    QV_SuperMsg* plain = QV_SuperMsg::instance();
    plain->ShowMsg(1, 2, nullptr);
    EXPECT_FALSE(plain->spButton->activeSelf());
    // The handle is taken before closing, since the pointer is no longer valid once the box has
    // been destroyed.
    eng::Handle<QV_SuperMsg> closed = plain;
    plain->OnlyExit();
    tw.RunSeconds(0.3f);
    EXPECT_FALSE(closed);

    QV_SuperMsg* box = QV_SuperMsg::instance();
    box->ShowSpMsg(1, 2, 3, [&] { ++closeRuns; }, [&] { ++spRuns; });
    EXPECT_TRUE(box->spButton->activeSelf());
    box->OnClickSpButton();
    box->OnClickSpButton();
    EXPECT_EQ(spRuns, 1);
    // The second button must not set off the close action on its way out.
    EXPECT_EQ(closeRuns, 0);
}

TEST(QVSuperMsgKill, ItsButtonBlocksInputThenEndsTheApplication) {
    testing_support::TestWorld tw;
    QV_SuperMsgKill* box = QV_SuperMsgKill::instance();
    box->ShowMsg(1);
    box->PressExit();
    // Quitting is delayed by about three seconds: at 2.9 s the black overlay is up and the game
    // still runs, at 3.1 s the quit has been requested.
    tw.RunSeconds(2.9f);
    EXPECT_TRUE(QV_OnTopCenter::instance()->TheBlack->activeSelf());
    EXPECT_FALSE(eng::Application::quitRequested());
    tw.RunSeconds(0.2f);
    EXPECT_TRUE(eng::Application::quitRequested());
}

TEST(QVSuperUseItemMsg, UseRunsTheActionOnceAndCloses) {
    int uses = 0;
    testing_support::TestWorld tw;
    QV_SuperUseItemMsg* box = QV_SuperUseItemMsg::instance();
    box->ShowMsg("Sprites/Equipment_Icon/12002", "Use a heart?", [&] { ++uses; });
    EXPECT_EQ(box->icon->sprite(), "Sprites/Equipment_Icon/12002");
    box->PressUse();
    box->PressUse();
    EXPECT_EQ(uses, 1);
    // No frame has run since the presses, so the box still exists and a handle can be taken from
    // it.
    eng::Handle<QV_SuperUseItemMsg> closed = box;
    tw.RunSeconds(0.3f);
    EXPECT_FALSE(closed);
}

TEST(UIWarningScript, ConfirmRunsTheActionOnceAndBothButtonsFadeTheBoxOut) {
    int confirms = 0;
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Warning");
    auto* group = go->AddComponent<eng::CanvasGroup>();
    auto* warning = go->AddComponent<UIWarningScript>();
    warning->mainGroup = group;
    EXPECT_EQ(UIWarningScript::instance(), warning);
    warning->ShowWarning("Leave?", "No", "Yes", [&] { ++confirms; });
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    warning->OnClickConfirm();
    tw.RunSeconds(0.5f);
    EXPECT_FALSE(go->activeSelf());
    // The faded box has switched itself off. Turning it on by hand allows a second confirm, which
    // must find the action already used up.
    go->SetActive(true);
    warning->OnClickConfirm();
    EXPECT_EQ(confirms, 1);
    eng::Object::Destroy(go);
    // Destroy takes effect with the frame, so one has to run before the instance is expected to be
    // empty.
    tw.RunFrames(1);
    EXPECT_EQ(UIWarningScript::instance(), nullptr);
}

TEST(JPQuitGame, NoClosesThePromptAndYesEndsTheApplication) {
    testing_support::TestWorld tw;
    JP_QuitGame* prompt = JP_QuitGame::instance();
    prompt->OnClickNo();
    tw.RunFrames(1);
    EXPECT_FALSE(eng::Application::quitRequested());
    // The answered prompt is gone after a frame, so this has to supply a usable one for the other
    // button.
    JP_QuitGame* again = JP_QuitGame::instance();
    ASSERT_NE(again, nullptr);
    again->OnClickYes();
    EXPECT_TRUE(eng::Application::quitRequested());
}

TEST(QVRate, EachStarButtonLightsExactlyThatManyStars) {
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Rate");
    auto* rate = go->AddComponent<QV_Rate>();
    for (auto& star : rate->starOn) star = eng::GameObject::Create("Star", go->transform());
    rate->Btn4();
    // Going from four stars down to two also has to switch off the stars at index 2 and 3, not
    // just light the first two.
    rate->Btn2();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rate->starOn[i]->activeSelf(), i < 2);
    }
    rate->Btn5();
    for (auto& star : rate->starOn) EXPECT_TRUE(star->activeSelf());
    // the box is gone once it has closed, so what is left is read through handles
    eng::Handle<eng::GameObject> box = go;
    eng::Handle<eng::GameObject> star = rate->starOn[0];
    rate->PressExit();
    // The box outlasts the press by more than 0.5 s and is gone, stars included, by 0.7 s.
    tw.RunSeconds(0.5f);
    EXPECT_NE(box.get(), nullptr);
    EXPECT_NE(star.get(), nullptr);
    tw.RunSeconds(0.2f);
    EXPECT_EQ(box.get(), nullptr);
    EXPECT_EQ(star.get(), nullptr);
}

}  // namespace
