/*
 * Drives the raid page and its static rules: the state of an area, the registering of cleared
 * areas, the drawn loot, the presses on a row, and opening and closing. Each test builds a
 * RaidWorld, writes raid and stage records straight into the profile, then either calls the static
 * functions or opens the page and presses its buttons. Frames are run after a press before the
 * results are read. The dark-mode flag and the video mode are static, so they outlive a test
 * unless RaidWorld puts them back.
 */
#include "screens/modes/QV_Raid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/stages/AreaDesign.h"
#include "screens/home/MissionPageWorld.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

using testing_support::MissionPageWorld;

// Falls back to a fixed text when the notice or its label is missing, so a failed comparison
// prints a readable value instead of reading through null.
std::string NoticeText() {
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    return notice && notice->TheMsg ? notice->TheMsg->text() : std::string("no notice");
}

// A missing object counts as not shown, so a false result alone does not prove that the object
// exists. Only the object's own flag is read, not its parents'.
bool Shown(const eng::Handle<eng::GameObject>& object) { return object && object->activeSelf(); }

// An area with no recorded maximum counts as 40 stages long.
int Last(int area) { return QV_AreaDesign::MaxStage(area).value_or(40); }
int LastDark(int area) { return QV_AreaDesign::MaxDarkStage(area).value_or(40); }

// Resets the static flags on the way out as well as in, so a test that stops early on a failed
// ASSERT leaves no dark page or failing video to the next one.
struct RaidWorld {
    RaidWorld() : home(true) { BattleManager::isDarkMode = false; }
    ~RaidWorld() {
        BattleManager::isDarkMode = false;
        OneAdsManager::Ads().SetMode(eng::AdMode::House);
    }
    UserProfile& profile() { return home.profile(); }
    // The flag is set before the page is fetched, so it already agrees with the argument when
    // Setup fills the rows. It stays set until the next Open or the destructor.
    QV_Raid* Open(bool dark = false) {
        BattleManager::isDarkMode = dark;
        QV_Raid* page = QV_Raid::instance();
        page->Setup(dark);
        home.tw().RunFrames(1);
        return page;
    }
    MissionPageWorld home;
};

// The state of an area by the day's raids: none recorded is locked, then free, two by video,
// then none.
TEST(QVRaid, TheStateTable) {
    RaidWorld w;
    // Keys are areas, values the raids already made today. The -1 for area 5 must act like 0, and
    // area 6 is left out to get Locked.
    w.profile().missionRaid = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, -1}};
    struct Case {
        int area;
        RaidBtnType state;
    };
    for (const Case& c : {Case{1, RaidBtnType::FreeRaid}, Case{2, RaidBtnType::AdsRaid}, Case{3, RaidBtnType::AdsRaid},
                          Case{4, RaidBtnType::NoRaid}, Case{5, RaidBtnType::FreeRaid}, Case{6, RaidBtnType::Locked}}) {
        SCOPED_TRACE(c.area);
        EXPECT_EQ(QV_Raid::CheckRaidType(c.area), c.state);
    }
    // Area 1 has an entry only in the normal record, so Locked here shows that the lookup changed
    // maps.
    BattleManager::isDarkMode = true;
    EXPECT_EQ(QV_Raid::CheckRaidType(1), RaidBtnType::Locked) << "the dark page reads the dark record";
}

// Cleared areas of both modes become raidable when the page fills; an area one stage short does
// not, and the row of the area in play shows how far it has come.
TEST(QVRaid, ClearedNormalAndDarkAreasAreRegistered) {
    RaidWorld w;
    w.profile().missionRaid.clear();
    w.profile().darkMissionRaid.clear();
    w.profile().userMissionData = {{1, Last(1)}, {2, Last(2) - 1}};
    w.profile().userDarkMissionData = {{1, LastDark(1)}, {2, 3}};
    QV_Raid* page = w.Open();
    EXPECT_EQ(w.profile().missionRaid, (std::map<int, int>{{1, 0}}));
    EXPECT_EQ(w.profile().darkMissionRaid, (std::map<int, int>{{1, 0}}));
    // Cells count from zero: index 1 is area 2.
    const QV_RaidCell& area2 = *page->normalCell[1];
    EXPECT_TRUE(Shown(area2.lockObj2));
    // The 40 is written out while the first number follows Last(2); with 40 stages the text is
    // (39/40).
    EXPECT_EQ(area2.lock2Progress->text(), "(" + std::to_string(Last(2) - 1) + "/40)");
    EXPECT_TRUE(Shown(page->normalCell[2]->lockObj)) << "an area not reached yet";
    EXPECT_EQ(page->normalCell[0]->raidTimes->text(), "(1/1)");
    EXPECT_TRUE(Shown(page->NormalModePage));
    EXPECT_FALSE(Shown(page->DarkModePage));

    // The page is a single shared instance, so the old one must be gone, a frame later, before
    // Open can build a fresh one for dark mode.
    eng::Object::Destroy(page->gameObject());
    w.home.tw().RunFrames(1);
    page = w.Open(true);
    EXPECT_TRUE(Shown(page->DarkModePage));
    EXPECT_EQ(page->darkCell[0]->raidTimes->text(), "(1/1)") << "a cleared dark area is raidable";
    EXPECT_EQ(page->darkCell[1]->lock2Progress->text(), "(3/40)");
}

// The loot of a raid of area 3, over many seeded draws: the gear first, the seven materials in
// order within the amounts of a cleared run of 40 stages, then runes and hero shards, the coins
// last between 450 and 1 500.
TEST(QVRaid, TheRewardRangesOfArea3) {
    RaidWorld w;
    // The bounds below are worked out for 40 stages, so another length stops the test here.
    ASSERT_EQ(Last(3), 40);
    BattleManager::missionSessionId = 7;  // what the last battle left behind plays no part
    const std::vector<int> materials = {10002, 10003, 10004, 10005, 10006, 10008, 10009};
    int coinsLow = 100000, coinsHigh = 0, rareHigh = 0, materialHigh = 0;
    for (int draw = 0; draw < 300; ++draw) {
        SCOPED_TRACE(draw);
        const std::vector<GameItemPtr> list = QV_Raid::RaidReward(3, false);
        // Seven materials and the coins make 8 entries, the shortest list; gear, runes and shards
        // may be absent.
        ASSERT_GE(list.size(), materials.size() + 1);
        const auto first = std::find_if(list.begin(), list.end(), [](const GameItemPtr& i) { return i->getItemId() == 10002; });
        ASSERT_NE(first, list.end());
        // The index of the first material equals the number of gear pieces: with 10002 at index 2
        // there are two, and the materials fill 2 to 8.
        const auto gear = static_cast<std::size_t>(first - list.begin());
        EXPECT_LE(gear, 2u);
        for (std::size_t m = 0; m < materials.size(); ++m) {
            const GameItem& item = *list[gear + m];
            ASSERT_EQ(item.getItemId(), materials[m]);
            EXPECT_GE(item.getCarryNumber(), 0);
            // Only the last material, 10009, may reach 29. Zero is allowed because a material
            // keeps its place in the list even when none is drawn.
            EXPECT_LE(item.getCarryNumber(), m + 1 == materials.size() ? 29 : 19);
            if (m + 1 == materials.size())
                rareHigh = std::max(rareHigh, item.getCarryNumber());
            else
                materialHigh = std::max(materialHigh, item.getCarryNumber());
        }
        // A list of 14 with 2 gear pieces leaves 14 - 2 - 7 - 1 = 4. The type is unsigned, so a
        // list too short would wrap to a huge number and fail the next check.
        const std::size_t after = list.size() - gear - materials.size() - 1;
        EXPECT_LE(after, 7u) << "at most three runes and four hero shards";
        ASSERT_EQ(list.back()->getItemId(), 10000);
        coinsLow = std::min(coinsLow, list.back()->getCarryNumber());
        coinsHigh = std::max(coinsHigh, list.back()->getCarryNumber());
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const GameItemPtr& i) { return i->getItemId() == 10000; }), 1);
    }
    EXPECT_GE(coinsLow, 450);
    EXPECT_LE(coinsHigh, 1500);
    // A fixed payout would pass both bounds; this asks for about half of the possible spread of
    // 1050.
    EXPECT_GT(coinsHigh - coinsLow, 500) << "the draws spread over the range";
    // The top values must really be drawn, which shows that the upper bounds are inclusive: 300
    // draws give 1800 chances at 19 and 300 at 29.
    EXPECT_EQ(materialHigh, 19);
    EXPECT_EQ(rareHigh, 29);
}

// The row's count after each raid, the loot granted at once with the popup, and a failed video
// paying and counting nothing.
TEST(QVRaid, EachRaidPaysAndCountsDownTheRow) {
    RaidWorld w;
    w.profile().userMissionData = {{1, Last(1)}, {2, 1}};
    QV_Raid* page = w.Open();
    QV_RaidCell& row = *page->normalCell[0];
    eng::Button* button = row.GetComponent<eng::Button>();
    ASSERT_TRUE(button);
    const int coins = w.profile().userCoin;
    button->onClick.Invoke();
    w.home.tw().RunFrames(1);
    // Coins are part of the loot, so a higher balance while the popup is still open shows that
    // payment does not wait for it to close.
    EXPECT_GT(w.profile().userCoin, coins);
    EXPECT_TRUE(QV_ItemGet::instance()->gameObject()->activeInHierarchy());
    // One raid made moves the row from free to video, and its text from (1/1) to a new count of
    // two left of two.
    EXPECT_EQ(w.profile().missionRaid[1], 1);
    EXPECT_EQ(row.raidTimes->text(), "(2/2)");
    EXPECT_TRUE(Shown(row.adsObj));

    OneAdsManager::Ads().SetMode(eng::AdMode::Fail);
    const int before = w.profile().userCoin;
    button->onClick.Invoke();
    w.home.tw().RunFrames(3);
    EXPECT_EQ(w.profile().missionRaid[1], 1) << "a video not watched counts nothing";
    EXPECT_EQ(w.profile().userCoin, before);

    // Two watched videos take the record from 1 to 3, at which the count is hidden and the third
    // lock appears.
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    button->onClick.Invoke();
    w.home.tw().RunFrames(3);
    EXPECT_EQ(row.raidTimes->text(), "(1/2)");
    button->onClick.Invoke();
    w.home.tw().RunFrames(3);
    EXPECT_EQ(w.profile().missionRaid[1], 3);
    EXPECT_TRUE(Shown(row.lockObj3));
    EXPECT_FALSE(row.raidTimes->gameObject()->activeSelf());
    // The button still answers on a spent row, but only with a notice; the record must not pass 3.
    button->onClick.Invoke();
    w.home.tw().RunFrames(1);
    EXPECT_EQ(NoticeText(), "No raids left today.");
    EXPECT_EQ(w.profile().missionRaid[1], 3);

    // Area 2 stands at stage 1, so its row is still locked and the press names the area to clear.
    page->normalCell[1]->GetComponent<eng::Button>()->onClick.Invoke();
    w.home.tw().RunFrames(1);
    EXPECT_EQ(NoticeText(), "Clear Area 2 to unlock");
}

// The page opens from its door over the missions page and its close brings the page back.
TEST(QVRaid, OpensFromTheDoorAndClosesBackToTheMissionsPage) {
    RaidWorld w;
    w.home.page->OnClickRaid();
    w.home.tw().RunFrames(2);
    ASSERT_TRUE(QV_Raid::IsOpen());
    EXPECT_FALSE(w.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    QV_Raid::instance()->closeButton->onClick.Invoke();
    // Closing is given 30 frames to finish before the missions page is expected to be active
    // again.
    w.home.tw().RunFrames(30);
    EXPECT_FALSE(QV_Raid::IsOpen());
    EXPECT_TRUE(w.home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
}

}  // namespace
