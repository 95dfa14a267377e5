#include "screens/modes/QV_UnlimitedTower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/content/GameItem.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/stages/StaticUnlimitedTowerData.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/GameObject.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int kMainHero = 15001;
constexpr int kSubHero = 15003;

std::string NoticeText() {
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    return notice && notice->TheMsg ? notice->TheMsg->text() : std::string("no notice");
}

// A player on the home screen with the starting hero and a second hero owned, the tower page's
// texts in place, and a loader of the shared objects that makes nothing: an entry reaches the
// scene change within a frame, and without a map loader the scene it asks for shows in the log.
struct TowerPageWorld {
    testing_support::ProfileWorld pw;
    UserProfile& profile = *pw.profile;

    TowerPageWorld() {
        ProfileChecker::CheckProfile();
        profile.userIntroStep = 8;
        Own(kSubHero);
        auto* loader = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
        loader->listOfPrefab.clear();
        GameLanguageManager::languageMap[223003] = "Highest floor";
        GameLanguageManager::languageMap[223009] = "Choose a sub hero first.";
        GameLanguageManager::languageMap[223010] = "Start from floor <VALUE>?";
        GameLanguageManager::languageMap[110078] = "No entries left today.";
        GameLanguageManager::languageMap[210017] = "Highest level.";
        GameLanguageManager::languageMap[3306] = "Not enough coins.";
        GameLanguageManager::languageMap[3001] = "Lv.";
        GameLanguageManager::languageMap[300001] = "Attack +<VALUE>";
    }
    void Own(int heroId) {
        auto hero = std::make_shared<GameItem>(*profile.userHeroMap.at(kMainHero));
        hero->setItemId(heroId);
        profile.userHeroMap[heroId] = hero;
    }
    QV_UnlimitedTower* Open() {
        QV_UnlimitedTower* page = QV_UnlimitedTower::instance();
        page->Setup();
        pw.tw.RunFrames(2);
        return page;
    }
    bool Entered() { return pw.tw.log().Contains("900007_UnlimitedTower"); }
};

// The enter button: no sub hero and no entries left are told; the first entry is free and the
// second needs a video; a best floor below 20 starts at half of it without asking, 20 and more
// asks through the start-floor dialog.
TEST(QVUnlimitedTower, TheEnterButtonFollowsTheEntriesTheSubHeroAndTheBestFloor) {
    struct Row {
        const char* name;
        int sub;
        int entries;
        int best;
        eng::AdMode ad;
        const char* notice;
        bool entered;
        bool dialog;
        int startFloor;
    };
    const Row rows[] = {
        {"NoSubHero", 0, 0, 19, eng::AdMode::Succeed, "Choose a sub hero first.", false, false, 0},
        {"NoEntriesLeft", kSubHero, 2, 19, eng::AdMode::Succeed, "No entries left today.", false, false, 0},
        {"FreeEntryBest19", kSubHero, 0, 19, eng::AdMode::Succeed, nullptr, true, false, 9},
        {"FreeEntryBest20", kSubHero, 0, 20, eng::AdMode::Succeed, nullptr, false, true, 10},
        {"VideoEntryBest19", kSubHero, 1, 19, eng::AdMode::Succeed, nullptr, true, false, 9},
        {"VideoEntryBest20", kSubHero, 1, 20, eng::AdMode::Succeed, nullptr, false, true, 10},
        {"VideoFailed", kSubHero, 1, 19, eng::AdMode::Fail, nullptr, false, false, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TowerPageWorld w;
        w.profile.usingSubHero = row.sub;
        w.profile.unlimitedTimes = row.entries;
        w.profile.unlimitedTowerFloor = row.best;
        OneAdsManager::Ads().SetMode(row.ad);
        QV_UnlimitedTower::canStartFloor = 0;
        QV_UnlimitedTower* page = w.Open();
        page->OnClickGo();
        w.pw.tw.RunFrames(5);
        if (row.notice) {
            EXPECT_EQ(NoticeText(), row.notice);
        }
        EXPECT_EQ(w.Entered(), row.entered);
        EXPECT_EQ(w.profile.unlimitedTimes, row.entries + (row.entered ? 1 : 0));
        EXPECT_EQ(page->showMsg->activeSelf(), row.dialog);
        EXPECT_EQ(QV_UnlimitedTower::canStartFloor, row.startFloor);
        if (row.dialog) {
            EXPECT_EQ(page->StartMsgText->text(), "Start from floor 10?");
        }
    }
}

// The dialog's free button starts from floor 0; its video button from half the best floor.
TEST(QVUnlimitedTower, TheStartFloorDialogStartsFromFloorZeroOrHalfTheBestFloor) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "Video" : "Free");
        TowerPageWorld w;
        w.profile.usingSubHero = kSubHero;
        w.profile.unlimitedTowerFloor = 31;
        OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
        QV_UnlimitedTower* page = w.Open();
        page->OnClickGo();
        ASSERT_TRUE(page->showMsg->activeSelf());
        video ? page->AdsGo() : page->NormalGo();
        w.pw.tw.RunFrames(5);
        EXPECT_TRUE(w.Entered());
        EXPECT_EQ(QV_UnlimitedTower::canStartFloor, video ? 15 : 0);
        EXPECT_EQ(w.profile.unlimitedTimes, 1);
        EXPECT_FALSE(page->showMsg->activeSelf());
    }
}

// A skill of unlock 500 and raise 100 costs 500, then 100, 200, 300; at level 4 a refund gives
// back 500 + 100 x 6 = 1100, and the page's cells and labels show the refund.
TEST(QVUnlimitedTower, SkillsCostTheirStepsAndTheRefundGivesEverythingBack) {
    StaticUnlimitedTowerData::Init();
    const UTSkillData& attack = StaticUnlimitedTowerData::skillRequire().at(UnlimitedTowerSkill::Attack);
    for (int level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const int expected = level == 0 ? 0 : attack.unlockReq + attack.upgradeReq * level * (level - 1) / 2;
        EXPECT_EQ(QV_UnlimitedTower::GetTotalUTCoin(UnlimitedTowerSkill::Attack, level), expected);
    }

    ASSERT_EQ(attack.unlockReq, 500);
    ASSERT_EQ(attack.upgradeReq, 100);
    TowerPageWorld w;
    const int start = 1100;
    w.profile.UTCoin = start;
    QV_UnlimitedTower* page = w.Open();
    QV_UnlimitedSkill* cell = page->utSkill.at(0).get();
    ASSERT_EQ(cell->mySkill, UnlimitedTowerSkill::Attack);
    EXPECT_TRUE(cell->lockedObj->activeSelf());
    for (int i = 0; i < 4; ++i) cell->OnClickUpgrade();
    EXPECT_EQ(w.profile.unlimitedTowerSkill[1], 4);
    EXPECT_EQ(w.profile.UTCoin, 0);
    EXPECT_FALSE(cell->lockedObj->activeSelf());
    EXPECT_EQ(page->myUTCoin2->text(), "0");
    cell->OnClickUpgrade();
    EXPECT_EQ(NoticeText(), "Not enough coins.");
    EXPECT_EQ(w.profile.unlimitedTowerSkill[1], 4);

    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    QV_UnlimitedTower::mode = EventMode::XmasTower;
    page->OnClickReset();
    w.pw.tw.RunFrames(3);
    EXPECT_EQ(w.profile.UTCoin, start);
    EXPECT_EQ(w.profile.unlimitedTowerSkill[1], 0);
    EXPECT_EQ(QV_UnlimitedTower::mode, EventMode::UTTower);
    EXPECT_TRUE(cell->lockedObj->activeSelf()) << "the cell shows the refund";
    EXPECT_EQ(page->myUTCoin->text(), std::to_string(start));
    EXPECT_EQ(page->myUTCoin2->text(), std::to_string(start));
}

// A skill at its highest level only tells so.
TEST(QVUnlimitedTower, ASkillAtItsHighestLevelIsNotRaised) {
    TowerPageWorld w;
    const UTSkillData& rule = StaticUnlimitedTowerData::skillRequire().at(UnlimitedTowerSkill::Hp);
    w.profile.unlimitedTowerSkill[static_cast<int>(UnlimitedTowerSkill::Hp)] = rule.maxLv;
    w.profile.UTCoin = 1000000;
    QV_UnlimitedTower* page = w.Open();
    QV_UnlimitedSkill* cell = page->utSkill.at(static_cast<int>(UnlimitedTowerSkill::Hp) - 1).get();
    EXPECT_EQ(cell->mainLv->text(), "MAX");
    EXPECT_FALSE(cell->UpgradeBtn->activeSelf());
    cell->OnClickUpgrade();
    EXPECT_EQ(NoticeText(), "Highest level.");
    EXPECT_EQ(w.profile.UTCoin, 1000000);
}

// The hero choice never leaves the main and the sub hero the same: choosing one for the other's
// place swaps them.
TEST(QVUnlimitedTower, TheHeroChoiceSwapsMainAndSubRatherThanDoublingOne) {
    using Pair = QV_UnlimitedSelectHero::Pair;
    struct Row {
        const char* name;
        bool choosingSub;
        int chosen;
        Pair now;
        Pair after;
    };
    const Row rows[] = {
        {"SubIsMainWithASub", true, 15001, {15001, 15003}, {15003, 15001}},
        {"SubIsMainWithoutASub", true, 15001, {15001, 0}, {15001, 0}},
        {"SubIsAnother", true, 15004, {15001, 15003}, {15001, 15004}},
        {"MainIsSub", false, 15003, {15001, 15003}, {15003, 15001}},
        {"MainIsAnother", false, 15004, {15001, 15003}, {15004, 15003}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pair got = QV_UnlimitedSelectHero::Choose(row.choosingSub, row.chosen, row.now);
        EXPECT_EQ(got.main, row.after.main);
        EXPECT_EQ(got.sub, row.after.sub);
    }

    // the press itself: the equipped hero chosen as sub hero swaps the two in the profile
    TowerPageWorld w;
    w.profile.usingSubHero = kSubHero;
    QV_UnlimitedTower* page = w.Open();
    page->OnClickSelectHero(1);
    ASSERT_TRUE(QV_UnlimitedSelectHero::instance);
    QV_UnlimitedHeroPf* mainCell = QV_UnlimitedSelectHero::instance->heroList.at(0).get();
    ASSERT_TRUE(mainCell->gameObject()->activeSelf());
    EXPECT_FALSE(QV_UnlimitedSelectHero::instance->heroList.at(1)->gameObject()->activeSelf()) << "hero 15002 is not owned";
    mainCell->OnClickMe();
    EXPECT_EQ(HalvoUtils::GetCurrentEq(EquipSlot::Hero)->getItemId(), kSubHero);
    EXPECT_EQ(w.profile.usingSubHero, kMainHero);
}

// The Christmas tower's page reads its own best floor and shows its points on the main page;
// the skill page shows the tower coins its raises spend.
TEST(QVUnlimitedTower, TheChristmasTowerShowsItsBestFloorAndPoints) {
    TowerPageWorld w;
    w.profile.unlimitedTowerFloor = 12;
    w.profile.XmasTowerFloor = 7;
    w.profile.UTCoin = 345;
    QV_UnlimitedTower* page = w.Open();
    EXPECT_EQ(page->highestFloor->text(), "Highest floor 12");
    EXPECT_EQ(page->myUTCoin->text(), "345");
    QV_UnlimitedTower::mode = EventMode::XmasTower;
    page->SetupUI();
    EXPECT_EQ(page->highestFloor->text(), "Highest floor 7");
    EXPECT_EQ(page->myUTCoin->text(), "0");
    EXPECT_EQ(page->myUTCoin2->text(), "345");
}

// The entry buttons by today's entries, and the closed one counts down to the next day.
TEST(QVUnlimitedTower, OneEntryButtonShowsByTodaysEntries) {
    for (int entries : {0, 1, 2, 3}) {
        SCOPED_TRACE(entries);
        TowerPageWorld w;
        w.profile.unlimitedTimes = entries;
        w.pw.Count(11000) = QV_TimeUtils::GetTimeNow().Date().ticks;
        QV_UnlimitedTower* page = w.Open();
        EXPECT_EQ(page->normalGo->activeSelf(), entries == 0);
        EXPECT_EQ(page->adsGo->activeSelf(), entries == 1);
        EXPECT_EQ(page->cannotGo->activeSelf(), entries >= 2);
        if (entries >= 2) {
            EXPECT_EQ(page->cannotGoText->text(), "11:59:59") << "the time to the next day";
        }
    }
}

}  // namespace
