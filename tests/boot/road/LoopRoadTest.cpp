// The whole loop played headless by the stand-in player: home, a run, its end (the revive popup
// when the hero falls, the result page waited through and left), home again with the coins
// flying into the banner, and the next run from the start button. Each run is booked in the
// saved profile: progress, coins, account experience and the loot in the bags.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "boot/autoplay/RoadRun.h"
#include "data/content/GameItem.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/MyJsonConverter.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/QV_PlayerExp.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "support/ChildProcess.h"
#include "support/TestWorld.h"

using autoplay::RoadEnd;
using autoplay::RoadHome;
using autoplay::RoadRun;
using autoplay::RoadRunEnd;

namespace {

// What the profile held when a run started.
struct Before {
    int coins = 0;
    long long experience = 0;  // over every level reached
    int reached = -1;          // the area's progress
    size_t runes = 0;
    std::map<int, int> carried;  // by item id
};

long long TotalExperience(const UserProfile& profile) {
    long long total = profile.userExp;
    for (int level = 1; level < profile.userLv; ++level) total += QV_PlayerExp::NextExp(level);
    return total;
}

Before Take(const UserProfile& profile, int area) {
    Before b;
    b.coins = profile.userCoin;
    b.experience = TotalExperience(profile);
    auto it = profile.userMissionData.find(area);
    b.reached = it == profile.userMissionData.end() ? -1 : it->second;
    b.runes = profile.RuneBag.size();
    return b;
}

TEST(LoopRoad, EachRunEndsOnItsResultPageIsBookedAndTheNextStartsFromHome) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    std::vector<Before> before;
    std::vector<RoadRunEnd> ends;
    RoadRun run(tw.world(), tw.host(),
                {.area = 1,
                 .onHome =
                     [&](const RoadHome& home) {
                         const UserProfile* profile = SaveDataManager::GetProfile();
                         ASSERT_NE(profile, nullptr);
                         // the energy was spent at the start; the rest is as the last run left it
                         before.push_back(Take(*profile, home.area));
                     },
                 .runs = 2,
                 .onRunEnd =
                     [&](const RoadRunEnd& end) {
                         const UserProfile* profile = SaveDataManager::GetProfile();
                         ASSERT_NE(profile, nullptr);
                         ASSERT_FALSE(before.empty());
                         Before& b = before.back();
                         for (const GameItemPtr& item : end.loot)
                             if (item && item->itemType != ItemType::Coin && item->itemType != ItemType::EquipRune)
                                 b.carried.try_emplace(item->itemId, 0);
                         ends.push_back(end);
                     }});
    const RoadEnd end = run.Play();
    ASSERT_TRUE(end == RoadEnd::HeroDown || end == RoadEnd::LastStage) << RoadRun::EndName(end) << ": " << run.problem();
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(before.size(), 2u);
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(eng::Format("run {0}", i + 1));
        const RoadRunEnd& e = ends[i];
        const Before& b = before[i];
        EXPECT_EQ(e.run, static_cast<int>(i) + 1);
        EXPECT_EQ(e.area, 1);
        EXPECT_FALSE(e.wentOn);
        EXPECT_GT(e.stageReached, 0);
        // a fall opens the revive popup, which the pilot answers or lets run out
        if (!e.cleared) {
            EXPECT_GE(e.revivePopups, 1);
        }
        // the coins the page credited are the profile's, and the banner flew them in at home
        EXPECT_GT(e.coinsBooked, 0);
        EXPECT_EQ(e.coinsFlownHome, e.coinsBooked);
        const Before& next = i + 1 < before.size() ? before[i + 1] : Take(*SaveDataManager::GetProfile(), 1);
        EXPECT_EQ(next.coins - b.coins, e.coinsBooked);
        EXPECT_GT(e.experienceBooked, 0);
        EXPECT_EQ(next.experience - b.experience, e.experienceBooked);
        // the best stage of the area is kept
        EXPECT_GE(next.reached, std::max(b.reached, e.stageReached));
        // every piece of loot is in a bag: runes in the rune bag, the rest carried
        size_t runes = 0;
        for (const GameItemPtr& item : e.loot)
            if (item && item->itemType == ItemType::EquipRune) ++runes;
        EXPECT_EQ(next.runes - b.runes, runes);
        EXPECT_GT(e.lootIcons, 0);
    }
    // the last run's loot, read from what the disk holds
    tw.RunSeconds(1.5f);
    SaveDataManager::LoadUserProfile_Locally();
    const UserProfile* saved = SaveDataManager::GetProfile();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->runCount, 2);
    EXPECT_EQ(saved->saveResume, nullptr);
    EXPECT_EQ(saved->userCoin, ends.back().coins);
    EXPECT_EQ(saved->userLv, ends.back().accountLevel);
    EXPECT_EQ(saved->userExp, ends.back().accountExperience);
    for (const GameItemPtr& item : ends.back().loot)
        if (item && item->itemType != ItemType::Coin && item->itemType != ItemType::EquipRune) {
            EXPECT_GE(InventoryDataManager::GetNumberOfCarry(item->itemId), item->carryNumber) << "item " << item->itemId;
        }
    EXPECT_EQ(QV_FailedResult::lastWinningExp, 0);
}

// A new player's hero is weak for the dark area and falls in its first fight room: with the
// price of a revive in gems the pilot presses the popup's gem button once, the hero is back, and
// its next fall ends the run, as a run has one revive.
TEST(LoopRoad, WithThirtyGemsTheFallIsRevivedOnceThenTheRunEndsOnItsResult) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    int gemsAtStart = 0;
    RoadRun run(tw.world(), tw.host(),
                {.area = 1, .dark = true, .onHome = [&](const RoadHome&) {
                     UserProfile* profile = SaveDataManager::GetProfile();
                     ASSERT_NE(profile, nullptr);
                     profile->userGem = 30;
                     gemsAtStart = profile->userGem;
                 }});
    const RoadEnd end = run.Play();
    ASSERT_EQ(end, RoadEnd::HeroDown) << RoadRun::EndName(end) << ": " << run.problem();
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    ASSERT_EQ(run.runs().size(), 1u);
    const RoadRunEnd& e = run.runs().front();
    EXPECT_EQ(e.revives, 1);
    EXPECT_TRUE(e.dark);
    EXPECT_FALSE(e.cleared);
    // the revive's price, and 10 gems for each account level the run's experience brought
    const UserProfile* profile = SaveDataManager::GetProfile();
    EXPECT_EQ(profile->userGem, gemsAtStart - 30 + 10 * e.levelUps);
}

// A run of area 1 left at stage 39 by a hero strong enough for its boss: continued from the
// resume page, it clears the area, its result page leads to the go-on popup, and the go button
// starts area 2 from the battle, without the home screen.
TEST(LoopRoad, AClearedAreaGoesOnThroughTheGoOnPopupIntoTheNextArea) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    {
        // a first run gives the profile a player past the intro and a snapshot to change
        RoadRun first(tw.world(), tw.host(), {.area = 1, .lastStage = 1});
        ASSERT_EQ(first.Play(), RoadEnd::LastStage) << first.problem();
    }
    const UserProfile* profile = SaveDataManager::GetProfile();
    ASSERT_TRUE(profile && profile->saveResume);
    OffLineSaveResumeClass snapshot = *profile->saveResume;
    snapshot.Area = 1;
    snapshot.SessionId = 39;
    snapshot.MaxHp = snapshot.staticMaxHp = snapshot.currentHp = 200000;
    const auto& entry = SaveDataManager::storeSettings().resume;
    ASSERT_EQ(SaveDataManager::Store().SaveString(entry.name, MyJsonConverter::ClassToJson(snapshot).Print(), entry.password),
              eng::StoreStatus::Ok);
    tw.Restart();

    std::vector<autoplay::RoadStage> stages;
    RoadRun run(tw.world(), tw.host(),
                {.area = 1, .untilSpawnedStage = 2, .onStage = [&](const autoplay::RoadStage& s) { stages.push_back(s); },
                 .runs = 2, .goOn = true});
    const RoadEnd end = run.Play();
    ASSERT_EQ(end, RoadEnd::Reached) << RoadRun::EndName(end) << ": " << run.problem();
    for (const auto& record : tw.log().Records()) EXPECT_LT(record.level, eng::LogLevel::Error) << record.message;
    EXPECT_TRUE(run.home().resumed);
    ASSERT_EQ(run.runs().size(), 1u);
    const RoadRunEnd& cleared = run.runs().front();
    EXPECT_TRUE(cleared.cleared);
    EXPECT_TRUE(cleared.wentOn);
    EXPECT_EQ(cleared.area, 1);
    EXPECT_EQ(cleared.coinsFlownHome, 0);
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front().area, 1);
    EXPECT_EQ(stages.front().stage, 39);
    // the boss of stage 40 falls before the area counts as cleared
    const auto boss = std::find_if(stages.begin(), stages.end(), [](const auto& s) { return s.stage == 40; });
    ASSERT_NE(boss, stages.end());
    EXPECT_FALSE(boss->spawned.empty());
    EXPECT_EQ(boss->killed, static_cast<int>(boss->spawned.size()));
    EXPECT_EQ(stages.back().area, 2);
    EXPECT_EQ(stages.back().stage, 2);
    EXPECT_FALSE(stages.back().spawned.empty());
    // the area's clear is booked, and area 2 is open
    const UserProfile* after = SaveDataManager::GetProfile();
    EXPECT_TRUE(after->userMissionData.contains(2));
}

// The program's own loop: three runs home to home in one process, a line for each with what it
// booked, and the memory before and after.
TEST(LoopRoad, TheProgramPlaysThreeRunsHomeToHomeWithALineForEach) {
    testing_support::TestWorld tw;  // for its temporary folder
    const auto out = tw.dataDir() / "runs.txt";
    testing_support::ChildProcess program(
        {testing_support::BrivaneProgram().string(), "--headless", "--autoplay", "--dark", "--seed", "1", "--runs", "3",
         "--data-dir", (tw.dataDir() / "data").string()},
        {"DISPLAY=", "SDL_VIDEODRIVER=none-at-all"}, out);
    ASSERT_EQ(program.Wait(std::chrono::seconds(120)), 0) << testing_support::ReadText(out);
    const std::string said = testing_support::ReadText(out);
    const std::regex line(
        R"(^run (\d): dark area 1, stage \d+ reached.*, \d+ coins booked \(\d+ flown home\), \d+ experience booked, )"
        R"(account level \d+ with \d+ experience, \d+ loot, energy \d+ left, home$)");
    std::vector<int> runs;
    bool memory = false;
    std::istringstream in(said);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_match(text, m, line)) runs.push_back(std::stoi(m[1]));
        memory = memory || text.rfind("memory: ", 0) == 0;
    }
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 3})) << said;
    EXPECT_TRUE(memory) << said;
}

}  // namespace
