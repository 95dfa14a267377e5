/*
 * Checks the notices that come and go by themselves: the queued toast in the middle, the banners
 * at the top, the loading overlay and the message the login page passes on. The tests post a text
 * or open an overlay, advance the simulated clock to just before or after a time limit, and look
 * at what is shown and what is still queued. Durations are taken from the widgets' own constants
 * where those are available. The toast is looked up with Find() when its absence matters, because
 * instance() would create one.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "data/text/GameLanguageManager.h"
#include "data/profile/PlayerNotices.h"
#include "screens/home/UILoginPage.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_OnTopCenter.h"
#include "screens/ui/QV_TopNotice.h"

namespace {

// With this frame length the extra 0.1 s added to the waits below is five frames, enough to get
// past a change.
constexpr float kStep = 0.02f;

TEST(QVMiddleJumpNotice, QueuedTextsFollowEachOtherThenTheToastGoes) {
    testing_support::TestWorld tw({.frameTime = kStep});
    QV_MiddleJumpNotice::instance()->AddMsg("first");
    QV_MiddleJumpNotice::instance()->AddMsg("second");
    QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::Find();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->TheMsg->text(), "first");
    tw.RunSeconds(QV_MiddleJumpNotice::kShowSeconds + 0.1f);
    // The same object takes the next text from the queue; it goes away when the queue is empty.
    ASSERT_EQ(QV_MiddleJumpNotice::Find(), toast);
    EXPECT_EQ(toast->TheMsg->text(), "second");
    tw.RunSeconds(QV_MiddleJumpNotice::kShowSeconds + 0.1f);
    EXPECT_EQ(QV_MiddleJumpNotice::Find(), nullptr);
}

TEST(QVMiddleJumpNotice, ShowReplacesAtOnceAndKeepsTheQueue) {
    testing_support::TestWorld tw({.frameTime = kStep});
    QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::instance();
    toast->AddMsg("a");
    toast->AddMsg("queued");
    tw.RunSeconds(1.0f);
    toast->ShowMsg(3305);
    EXPECT_EQ(toast->TheMsg->text(), GameLanguageManager::GetStringById(3305));
    // The text forced in takes the place of "a" and leaves the waiting one where it was.
    EXPECT_EQ(toast->QueueWord, std::vector<std::string>{"queued"});
    // the replaced message restarts the clip: it stays its whole length
    tw.RunSeconds(QV_MiddleJumpNotice::kShowSeconds - 0.2f);
    EXPECT_EQ(toast->TheMsg->text(), GameLanguageManager::GetStringById(3305));
    // That is 0.1 s more than the full length counted from ShowMsg, so the queue moves on.
    tw.RunSeconds(0.3f);
    EXPECT_EQ(toast->TheMsg->text(), "queued");
}

// How long one banner is busy: fade in, stay, fade out.
constexpr float kNoticeSeconds = 2 * QV_TopNotice::kFadeSeconds + QV_TopNotice::kStaySeconds;

TEST(QVTopNoticeManager, NoticesShowOneAtATimeInOrder) {
    testing_support::TestWorld tw({.frameTime = kStep});
    QV_TopNoticeManager* manager = QV_TopNoticeManager::Create(nullptr, 1);
    manager->AddNotice("t1", "d1");
    manager->AddNotice("t2", "d2");
    QV_TopNotice* banner = manager->topNotices[0];
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    EXPECT_EQ(banner->title->text(), "t1");
    // The first notice left the queue as soon as it was shown, so one of the two is still waiting.
    EXPECT_EQ(manager->noticeMessage.size(), 1u);
    tw.RunSeconds(kNoticeSeconds + 0.1f);
    EXPECT_EQ(banner->title->text(), "t2");
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    tw.RunSeconds(kNoticeSeconds + 0.1f);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_FALSE(manager->isCurrentHaveNotice);
}

TEST(QVTopNoticeManager, StuckPoolLogsAndKeepsTheNotice) {
    testing_support::TestWorld tw({.frameTime = kStep});
    QV_TopNoticeManager* manager = QV_TopNoticeManager::Create(nullptr, 2);
    // Switching both banners on by hand makes the pool look fully occupied although no notice is
    // being shown.
    for (QV_TopNotice* banner : manager->topNotices) banner->gameObject()->SetActive(true);
    manager->AddNotice("kept", "d");
    EXPECT_TRUE(tw.log().Contains("No free top-notice banner", eng::LogLevel::Error));
    EXPECT_EQ(manager->topNotices[0]->title->text(), "kept");
    EXPECT_TRUE(manager->topNotices[0]->gameObject()->activeSelf());
    // The recovery releases the stuck banners and uses the first for the new notice, so the second
    // ends up hidden and the queue empty.
    EXPECT_FALSE(manager->topNotices[1]->gameObject()->activeSelf());
    EXPECT_TRUE(manager->noticeMessage.empty());
}

TEST(QVTopNoticeManager, NoBannersAtAllLeavesTheNoticeQueued) {
    testing_support::TestWorld tw({.frameTime = kStep});
    QV_TopNoticeManager* manager = QV_TopNoticeManager::Create(nullptr, 0);
    manager->AddNotice("t", "d");
    EXPECT_EQ(manager->noticeMessage.size(), 1u);
    // The flag has to stay false here: no notice is on screen whose end would clear it.
    EXPECT_FALSE(manager->isCurrentHaveNotice);
}

// The order of the members matters: the overlay needs the world to exist, and the counter outlives
// the world because callbacks refer to it.
struct Overlay {
    bool BlackShown() const { return overlay->TheBlack->activeSelf(); }
    // Presses the button on the black cover directly, so the overlay alone decides whether the tap
    // counts.
    void Tap() { overlay->TheBlack->GetComponent<eng::Button>()->Press(); }
    int failures = 0;
    testing_support::TestWorld tw{{.frameTime = kStep}};
    QV_OnTopCenter* overlay = QV_OnTopCenter::instance();
};

TEST(QVOnTopCenter, TapsCountOnlyAfterTheTimeOutAndItClosesItself) {
    Overlay o;
    o.overlay->OpenLoading(3);
    EXPECT_TRUE(o.overlay->TheLoading->activeSelf());
    o.tw.RunSeconds(2.9f);
    // The limit of 3 s has not been reached at 2.9 s, so this tap is ignored.
    o.Tap();
    EXPECT_TRUE(o.BlackShown());
    // At 3.04 s taps are accepted while the cover is still up; 0.1 s later it has closed without
    // one.
    o.tw.RunSeconds(0.14f);
    EXPECT_TRUE(o.overlay->canClickNow);
    EXPECT_TRUE(o.BlackShown());
    o.tw.RunSeconds(0.1f);
    EXPECT_FALSE(o.BlackShown());
    EXPECT_FALSE(o.overlay->TheLoading->activeSelf());

    o.overlay->OpenLoading(3);
    o.tw.RunSeconds(3.04f);
    // The second round taps inside that short gap, and the cover closes at once instead of
    // waiting.
    o.Tap();
    EXPECT_FALSE(o.BlackShown());
}

TEST(QVOnTopCenter, ClosingFirstDropsTheFailureAction) {
    Overlay o;
    o.overlay->OpenLoading(3, [&o] { ++o.failures; });
    o.tw.RunSeconds(1);
    o.overlay->CloseLoading();
    // At 4 s the limit of 3 s is well past, so a failure action that survived CloseLoading would
    // have run.
    o.tw.RunSeconds(3);
    EXPECT_EQ(o.failures, 0);
    EXPECT_FALSE(o.BlackShown());
    // The counterpart: a loading that nobody closes does run its failure action, and runs it once.
    o.overlay->OpenLoading(1, [&o] { ++o.failures; });
    o.tw.RunSeconds(2);
    EXPECT_EQ(o.failures, 1);
}

TEST(QVOnTopCenter, ReopeningReplacesTheEarlierTimeOut) {
    Overlay o;
    o.overlay->OpenLoading(1);
    o.tw.RunSeconds(0.5f);
    o.overlay->OpenLoading(3);
    // At 1.5 s the first limit of 1 s has passed, but the second one, set at 0.5 s, ends at 3.5 s.
    // The overlay must still be waiting.
    o.tw.RunSeconds(1.0f);
    EXPECT_TRUE(o.BlackShown());
    EXPECT_FALSE(o.overlay->canClickNow);
}

TEST(QVOnTopCenter, DestroyedOverlayIsMadeAgain) {
    Overlay o;
    eng::Object::Destroy(o.overlay->gameObject());
    // Destroy is carried out with the frame; after it instance() has to build a new overlay
    // instead of returning the old pointer.
    o.tw.RunFrames(1);
    QV_OnTopCenter* again = QV_OnTopCenter::instance();
    ASSERT_NE(again, nullptr);
    again->OpenBlack();
    EXPECT_TRUE(again->TheBlack->activeSelf());
}

}  // namespace

namespace {

TEST(UILoginPage, ShowsWhatTheLoadLeftForThePlayerOnce) {
    testing_support::TestWorld tw({.frameTime = kStep});
    // The notice is posted before the page exists, because the page collects it while being added.
    PlayerNotices::Post(PlayerNotices::kLastSaveRestored);
    eng::GameObject::Create("UILoginPage")->AddComponent<UILoginPage>();
    QV_MiddleJumpNotice* toast = QV_MiddleJumpNotice::Find();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->TheMsg->text(), "Your last save could not be read; the one before it was restored.");
    // The page took the notice out of the list when showing it, which is what keeps a second page
    // silent.
    EXPECT_TRUE(PlayerNotices::TakeAll().empty());
    tw.RunSeconds(QV_MiddleJumpNotice::kShowSeconds + 0.1f);
    EXPECT_EQ(QV_MiddleJumpNotice::Find(), nullptr);

    // the page opened again has nothing more to tell
    eng::GameObject::Create("UILoginPage again")->AddComponent<UILoginPage>();
    EXPECT_EQ(QV_MiddleJumpNotice::Find(), nullptr);
}

}  // namespace
