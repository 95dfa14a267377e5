/*
 * Drives the lucky walk page from the missions page and checks it against the stored profile. The
 * number of rolls taken today picks which state of the roll button shows, and a roll changes the
 * profile at once while the die and token catch up over the next seconds. Tests therefore set the
 * profile before opening the page, read the results right after the click, and run time only for
 * what is seen. The ad mode is shared by the whole process and is put back after each test.
 */
#include "screens/modes/QV_LuckyWalkPage.h"

#include <gtest/gtest.h>

#include "data/services/OneAdsManager.h"
#include "data/stages/StaticLuckyWalkData.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/ui/QV_ItemGet.h"
#include "support/LayoutFit.h"

namespace {

using testing_support::MissionPageWorld;

// The walk's tables are loaded here, before a test can open the page.
struct WalkPageWorld {
    WalkPageWorld() : home(true) { StaticLuckyWalkData::Init(); }
    // The ad mode outlives the world, so a test that makes ads fail would spoil later ones. The
    // destructor also runs when an ASSERT leaves the test early.
    ~WalkPageWorld() { OneAdsManager::Ads().SetMode(eng::AdMode::House); }
    UserProfile& profile() { return home.profile(); }
    QV_LuckyWalkPage* Open() {
        home.page->OnClickLuckyWalkMenu();
        home.tw().RunFrames(2);
        return QV_LuckyWalkPage::instance();
    }
    MissionPageWorld home;
};

// A missing state counts as hidden. Only the object's own flag is read, so a hidden parent makes
// no difference.
bool Shown(const eng::Handle<SuperBoxData>& state) { return state && state->gameObject()->activeSelf(); }

// The roll button by the rolls taken today: free rolls, video rolls, then the wait.
TEST(QVLuckyWalkPage, TheRollButtonByRollsTaken) {
    struct Case {
        int taken;
        int shown;  // 0 free, 1 video, 2 wait
        const char* count;
    };
    // The count is what is left of the current kind: 2 taken leaves 3 - 2 = 1 free roll, and 4
    // taken is one video roll used, so 1 of 2. At 5 both kinds are used up.
    for (const Case& c : {Case{0, 0, "3/3"}, Case{2, 0, "1/3"}, Case{3, 1, "2/2"}, Case{4, 1, "1/2"}, Case{5, 2, ""}}) {
        SCOPED_TRACE(c.taken);
        WalkPageWorld w;
        w.profile().luckyWalkDrawTimes = c.taken;
        QV_LuckyWalkPage* page = w.Open();
        EXPECT_EQ(Shown(page->rollTimes), c.shown == 0);
        EXPECT_EQ(Shown(page->rollAdsTimes), c.shown == 1);
        EXPECT_EQ(Shown(page->refreshRoll), c.shown == 2);
        if (c.shown == 0) {
            EXPECT_EQ(page->rollTimes->FontPro1->text(), c.count);
        }
        if (c.shown == 1) {
            EXPECT_EQ(page->rollAdsTimes->FontPro1->text(), c.count);
        }
        if (c.shown == 2) {
            // Only the length is checked, not the digits; eight characters is what a form such as
            // 07:15:42 takes.
            EXPECT_EQ(page->refrestTimeFontPro->text().size(), 8u) << page->refrestTimeFontPro->text();
        }
    }
}

// Opening stores the hint, hides the missions page and shows the stored round and the board;
// a free roll plays out: the die, the token walking, the gains shown, the button counting down.
TEST(QVLuckyWalkPage, ARollPlaysOutOnTheBoard) {
    WalkPageWorld w;
    w.profile().currentLuckyWalkRound = 7;
    w.profile().currentLuckyWalkStep = 0;
    // With no stored items, the page can't show a board left over in the profile. The stored round
    // 7 then reads as Round 5, so the label is not the raw stored number.
    w.profile().currentLuckyWalkRoundGameItem.clear();
    QV_LuckyWalkPage* page = w.Open();
    EXPECT_EQ(w.profile().saveHint.count(QV_LuckyWalkPage::kSeenHint), 1u);
    EXPECT_FALSE(w.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    EXPECT_EQ(page->roundText->text(), "Round 5") << "the label shows the round the board was dealt for";
    EXPECT_EQ(page->StepsBoard.size(), static_cast<size_t>(QV_LuckyWalk::kBoardLength));
    EXPECT_EQ(page->shownKinds.size(), static_cast<size_t>(QV_LuckyWalk::kBoardLength + 1));
    const eng::Vector2 start = page->MePos->anchoredPosition();

    const int coins = w.profile().userCoin;
    page->rollButton->onClick.Invoke();
    EXPECT_TRUE(page->rolling);
    page->rollButton->onClick.Invoke();  // ignored while rolling
    EXPECT_EQ(w.profile().luckyWalkDrawTimes, 1);
    EXPECT_TRUE(page->dicePage->activeSelf());
    // At least, not exactly, because the gains of the roll may add coins of their own.
    EXPECT_GE(w.profile().userCoin, coins + QV_LuckyWalk::kRollCoins) << "the gains are granted at once";
    // The walk began at step 0, so the stored step equals the die's face. The asserts also keep
    // the index below within the three faces, which count from 0.
    const int to = w.profile().currentLuckyWalkStep;
    ASSERT_GE(to, 1);
    ASSERT_LE(to, 3);
    EXPECT_TRUE(page->dice[static_cast<size_t>(to - 1)]->activeSelf());
    // The die's time, one step's time for each cell walked, and 0.3 s to spare.
    w.home.tw().RunSeconds(QV_LuckyWalkPage::kDieSeconds + QV_LuckyWalkPage::kStepSeconds * static_cast<float>(to) + 0.3f);
    EXPECT_FALSE(page->rolling);
    EXPECT_FALSE(page->dicePage->activeSelf());
    EXPECT_EQ(page->currentStep, to);
    EXPECT_NE(page->MePos->anchoredPosition().x, start.x);
    EXPECT_TRUE(QV_ItemGet::instance()->gameObject()->activeInHierarchy());
    EXPECT_EQ(page->rollTimes->FontPro1->text(), "2/3");
}

// A video roll that is not watched rolls nothing; leaving brings the missions page back.
TEST(QVLuckyWalkPage, AFailedVideoRollsNothingAndTheExitRestoresThePage) {
    WalkPageWorld w;
    // Three taken uses up the free rolls, so the next click asks for a video.
    w.profile().luckyWalkDrawTimes = 3;
    QV_LuckyWalkPage* page = w.Open();
    const int step = w.profile().currentLuckyWalkStep;
    OneAdsManager::Ads().SetMode(eng::AdMode::Fail);
    page->rollButton->onClick.Invoke();
    // A few frames let the failed ad report back before the profile is compared.
    w.home.tw().RunFrames(3);
    EXPECT_EQ(w.profile().luckyWalkDrawTimes, 3);
    EXPECT_EQ(w.profile().currentLuckyWalkStep, step);
    EXPECT_FALSE(page->rolling);
    page->closeButton->onClick.Invoke();
    w.home.tw().RunSeconds(1);
    EXPECT_FALSE(QV_LuckyWalkPage::IsOpen());
    EXPECT_TRUE(w.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
}

// The board's labels and buttons stay inside landscape and upright windows.
TEST(QVLuckyWalkPage, FitsEveryWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        // There is no missions page here, so the profile, texts and tables are set up by hand, in
        // this order, before the page reads them.
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        ProfileChecker::CheckProfile();
        GameLanguageManager::InitText();
        StaticLuckyWalkData::Init();
        QV_LuckyWalkPage* page = QV_LuckyWalkPage::instance();
        page->Setup();
        tw.RunFrames(2);
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*page->gameObject(), window), 4);
        for (eng::Button* button : {page->rollButton, page->closeButton}) {
            SCOPED_TRACE(button->gameObject()->name());
            testing_support::ExpectInsideWindow(*static_cast<eng::RectTransform*>(button->transform()), window);
        }
        eng::Object::Destroy(page->gameObject());
        // Destroy takes effect with the next frame; running it here lets the next window start
        // with a new page.
        tw.RunFrames(1);
    });
}

}  // namespace
