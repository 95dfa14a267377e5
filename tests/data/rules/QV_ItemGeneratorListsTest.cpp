/*
 * Checks the reward lists that are rebuilt from a stored time stamp on each call: offline rewards,
 * the two campaign tracks and the login cycle. Tests write a start or claim time into the
 * profile's userCountDown, ask QV_ItemGenerator for the list and compare it through Entries. The
 * random parts must follow from that stamp and leave the game's shared random sequence untouched,
 * so a list that was shown once can be produced again later, even after the profile went through
 * JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "platform/core/Random.h"
#include "data/rules/RulesFixture.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/QV_CountItem.h"
#include "data/profile/QV_TimeUtils.h"

namespace {

using Entry = std::tuple<int, int, RarityType>;  // id, count, rarity

// Item pointers from two calls can differ even when the items match, so lists are compared by
// these three values, order included.
std::vector<Entry> Entries(const std::vector<GameItemPtr>& list) {
    std::vector<Entry> entries;
    for (const auto& item : list) entries.emplace_back(item->itemId, item->carryNumber, item->itemRarity);
    return entries;
}

const std::set<int> kScrollIds{10002, 10003, 10004, 10005, 10006, 10008};

class QVItemGeneratorLists : public rules_testing::RulesTest {
protected:
    // The first test's amount rests on this level: 1 x 0.2 x 60 minutes = 12 coins.
    QVItemGeneratorLists() { profile->userLv = 1; }

    int64_t now() const { return QV_TimeUtils::Now().ticks; }
    void SetCountDown(QV_CountItem id, int64_t value) { profile->userCountDown[static_cast<int>(id)] = value; }
    // The product is cut to whole ticks, not whole minutes, so 59.9 lands just short of the hour.
    void ClaimedMinutesAgo(double minutes) {
        SetCountDown(QV_CountItem::Offline_LastTakeTime, now() - static_cast<int64_t>(minutes * kTicksPerMinute));
    }

    // Five draws of the shared source after seeding it: what any other game code would see.
    static std::vector<int> SharedDraws(uint32_t seed, const std::function<void()>& between) {
        // The baseline and the checked run use the same seed, so one extra shared draw or a reseed
        // inside between() would shift the five numbers that follow.
        eng::Random::InitState(seed);
        between();
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(eng::Random::Range(0, 1'000'000));
        return draws;
    }
};

}  // namespace

TEST_F(QVItemGeneratorLists, OfflineRewardNeedsAnHour) {
    ClaimedMinutesAgo(59.9);
    EXPECT_TRUE(QV_ItemGenerator::GetOfflineReward().empty());
    SetCountDown(QV_CountItem::Offline_LastTakeTime, now() + kTicksPerHour);  // a claim in the future
    EXPECT_TRUE(QV_ItemGenerator::GetOfflineReward().empty());
    // Elapsed time is reported with its sign, not clamped at 0. An exact tick count can be
    // expected because the clock stands still between storing the stamp and this call.
    EXPECT_EQ(QV_ItemGenerator::TimePassLastOfflineReward(), -kTicksPerHour);

    ClaimedMinutesAgo(60);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetOfflineReward()), (std::vector<Entry>{{10000, 12, RarityType::NoRank}}));
    EXPECT_EQ(QV_ItemGenerator::TimePassLastOfflineReward(), kTicksPerHour);
}

TEST_F(QVItemGeneratorLists, OfflineAmountsByLevelAndMinutes) {
    struct Case {
        int level;
        double minutesAway;
        int coins;
        int materials;
    };
    // Coins are level x 0.2 x whole minutes, with the minutes stopping at 4320, three days: 10 x
    // 0.2 x 4320 = 8640, and 10000 minutes give the same. The materials fit one per 400 coins
    // rounded down, 8640 / 400 = 21.6 giving 21. If the 61.5 minutes were not cut to 61 first,
    // level 7 would get 86 coins.
    const Case cases[] = {
        {10, 4320, 8640, 21},
        {10, 10000, 8640, 21},
        {1, 60, 12, 0},
        {30, 5 * 24 * 60, 25920, 64},
        {30, 4320, 25920, 64},
        {7, 61.5, 85, 0},  // 7 × 0.2 × 61 = 85.4
        {50, 600, 6000, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.minutesAway << " minutes");
        profile->userLv = c.level;
        ClaimedMinutesAgo(c.minutesAway);
        const auto reward = QV_ItemGenerator::GetOfflineReward();
        ASSERT_FALSE(reward.empty());
        EXPECT_EQ(reward[0]->itemId, 10000);
        EXPECT_EQ(reward[0]->carryNumber, c.coins);
        // How the total splits over the scrolls is drawn, so the loop adds up the counts and
        // checks the sum, not the split.
        int materials = 0;
        std::set<int> seen;
        for (size_t i = 1; i < reward.size(); ++i) {
            EXPECT_TRUE(kScrollIds.contains(reward[i]->itemId));
            EXPECT_TRUE(seen.insert(reward[i]->itemId).second) << "each material once";
            EXPECT_GT(reward[i]->carryNumber, 0);
            materials += reward[i]->carryNumber;
        }
        EXPECT_EQ(materials, c.materials);
    }
}

TEST_F(QVItemGeneratorLists, OfflineRewardIsTheSameUntilTheNextClaim) {
    profile->userLv = 40;
    ClaimedMinutesAgo(300.2);
    const auto shown = Entries(QV_ItemGenerator::GetOfflineReward());
    tw.clock().AdvanceSeconds(30);  // still 300 whole minutes
    eng::Random::Range(0, 10);      // other draws of the game in between
    EXPECT_EQ(Entries(QV_ItemGenerator::GetOfflineReward()), shown);
    // Guards the comparison at the end: with coins alone a new draw could not show. Level 40 earns
    // 40 x 0.2 x 300 = 2400 coins and has materials to spread.
    ASSERT_GT(shown.size(), 2u);

    // a new claim time gives a new draw of the materials
    ClaimedMinutesAgo(300.2);
    // Seven ticks later still leaves 300 whole minutes, so the coins match and the difference has
    // to come from the materials.
    SetCountDown(QV_CountItem::Offline_LastTakeTime,
                 profile->userCountDown[static_cast<int>(QV_CountItem::Offline_LastTakeTime)] + 7);
    EXPECT_NE(Entries(QV_ItemGenerator::GetOfflineReward()), shown);
}

TEST_F(QVItemGeneratorLists, DrawingAListLeavesTheSharedSequenceAlone) {
    profile->userLv = 60;
    // Far enough back that there are materials to draw; with coins alone the offline check would
    // pass without any random work.
    ClaimedMinutesAgo(2000);
    SetCountDown(QV_CountItem::Campaign_StartDay, now());
    SetCountDown(QV_CountItem::DailyLogin_RefreshDay, now());
    const auto untouched = SharedDraws(77, [] {});
    EXPECT_EQ(SharedDraws(77, [] { QV_ItemGenerator::GetOfflineReward(); }), untouched);
    EXPECT_EQ(SharedDraws(77, [] { QV_ItemGenerator::GetCampaignReward(QV_CampaignType::VIP); }), untouched);
    EXPECT_EQ(SharedDraws(77, [] { QV_ItemGenerator::GetCampaignReward(QV_CampaignType::Normal); }), untouched);
    EXPECT_EQ(SharedDraws(77, [] { QV_ItemGenerator::GetDailyLoginRward(4); }), untouched);
    ClaimedMinutesAgo(5);  // the early answer, too
    EXPECT_EQ(SharedDraws(77, [] { QV_ItemGenerator::GetOfflineReward(); }), untouched);
}

TEST_F(QVItemGeneratorLists, CampaignTracksStayTheSameForASeason) {
    const int64_t season = now();
    SetCountDown(QV_CountItem::Campaign_StartDay, season);
    const auto normal = Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::Normal));
    const auto vip = Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::VIP));
    ASSERT_EQ(normal.size(), 26u);
    ASSERT_EQ(vip.size(), 26u);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::Normal)), normal);

    // A shift of 123 x 1000 = 123000 ticks must give the same normal track, and one of 456 x 7 =
    // 3192 ticks below the same VIP track. Each shift is checked with one track, so neither may be
    // assumed for the other.
    SetCountDown(QV_CountItem::Campaign_StartDay, season + 123 * 1000);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::Normal)), normal);
    SetCountDown(QV_CountItem::Campaign_StartDay, season + 456 * 7);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::VIP)), vip);

    EXPECT_TRUE(QV_ItemGenerator::GetCampaignReward(static_cast<QV_CampaignType>(3)).empty());
}

TEST_F(QVItemGeneratorLists, CampaignTrackEntries) {
    SetCountDown(QV_CountItem::Campaign_StartDay, now());
    const auto normal = Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::Normal));
    const auto vip = Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::VIP));
    const auto none = RarityType::NoRank;
    EXPECT_EQ(normal[0], Entry(10000, 1, none));
    EXPECT_EQ(vip[0], Entry(10000, 1, none));
    EXPECT_EQ(normal[1], Entry(10000, 500, none));
    EXPECT_EQ(vip[1], Entry(10000, 1000, none));
    EXPECT_EQ(normal[2], Entry(10010, 5, none));
    EXPECT_EQ(normal[8], Entry(10020, 1, none));
    EXPECT_EQ(normal[16], Entry(10021, 1, none));
    EXPECT_EQ(normal[25], Entry(10001, 5, none));
    EXPECT_EQ(vip[12], Entry(10020, 2, none));
    EXPECT_EQ(vip[24], Entry(10021, 1, none));
    EXPECT_EQ(vip[25], Entry(10001, 15, none));

    // one scroll per slot: tiers that show a slot show the same scroll
    auto scroll = [](const Entry& e) { return std::get<0>(e); };
    // Which scroll fills a slot is drawn, so the test checks agreement between tiers and
    // membership in the set, not a fixed id.
    for (const auto& [a, b] : {std::pair{3, 19}, std::pair{7, 23}}) {
        EXPECT_EQ(scroll(normal[a]), scroll(normal[b]));
        EXPECT_TRUE(kScrollIds.contains(scroll(normal[a])));
    }
    EXPECT_EQ(std::get<1>(normal[19]), 10);
    EXPECT_EQ(scroll(vip[2]), scroll(vip[17]));
    EXPECT_EQ(std::get<1>(vip[17]), 15);

    // every equipment tier of a VIP track shows the same Worn piece
    const int piece = std::get<0>(vip[10]);
    EXPECT_GE(piece, 11001);
    // Tier 10 supplied the id, so for that tier just the count of 0 and the rarity are really
    // tested.
    for (int tier : {10, 14, 18, 22}) EXPECT_EQ(vip[tier], Entry(piece, 0, RarityType::Worn)) << "tier " << tier;
}

TEST_F(QVItemGeneratorLists, DailyLoginCycle) {
    const int64_t cycle = now();
    SetCountDown(QV_CountItem::DailyLogin_RefreshDay, cycle);
    const auto none = RarityType::NoRank;
    // Day 7 yields two coin entries that stay apart; merging them into one of 2500 would break the
    // comparison.
    EXPECT_EQ(Entries(QV_ItemGenerator::GetDailyLoginRward(7)),
              (std::vector<Entry>{{10000, 2000, none}, {10000, 500, none}}));
    EXPECT_EQ(Entries(QV_ItemGenerator::GetDailyLoginRward(0)),
              (std::vector<Entry>{{10000, 500, none}, {10010, 5, none}}));
    EXPECT_EQ(Entries(QV_ItemGenerator::GetDailyLoginRward(13)),
              (std::vector<Entry>{{10000, 2500, none}, {10021, 1, none}}));

    std::vector<std::vector<Entry>> days;
    // Days count from 0, so 13 is the last one; 14 and -1 must give empty lists below.
    for (int day = 0; day < 14; ++day) days.push_back(Entries(QV_ItemGenerator::GetDailyLoginRward(day)));
    const auto day8 = days[8][1];
    EXPECT_TRUE(kScrollIds.contains(std::get<0>(day8)));
    EXPECT_EQ(std::get<1>(day8), 15);

    // the same for the whole cycle, and for a start that differs by a multiple of 256
    SetCountDown(QV_CountItem::DailyLogin_RefreshDay, cycle + 256 * 3);
    for (int day = 0; day < 14; ++day) EXPECT_EQ(Entries(QV_ItemGenerator::GetDailyLoginRward(day)), days[day]);

    EXPECT_TRUE(QV_ItemGenerator::GetDailyLoginRward(14).empty());
    EXPECT_TRUE(QV_ItemGenerator::GetDailyLoginRward(-1).empty());
    EXPECT_TRUE(tw.log().Contains("day 14 is not a day of the cycle", eng::LogLevel::Error));
}

TEST_F(QVItemGeneratorLists, ListsSurviveASaveAndReload) {
    profile->userLv = 25;
    ClaimedMinutesAgo(900);
    // The odd ticks at the end help to show lost digits. Doubles of 18 digits lie at least 16
    // apart, so a save through floating point could move the stamp and with it the drawn lists.
    SetCountDown(QV_CountItem::Campaign_StartDay, now() - 3 * kTicksPerDay + 12345);
    SetCountDown(QV_CountItem::DailyLogin_RefreshDay, now() - kTicksPerDay + 999);
    const auto offline = Entries(QV_ItemGenerator::GetOfflineReward());
    const auto vip = Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::VIP));
    const auto day5 = Entries(QV_ItemGenerator::GetDailyLoginRward(5));

    // the countdowns are time stamps of 18 digits: the saved form must keep every one of them
    const ProfileReadResult loaded = ProfileFromJsonText(ProfileToJsonText(*profile));
    ASSERT_NE(loaded.profile, nullptr) << loaded.error;
    // From here on the lists come from the reloaded profile; the expected ones were taken before
    // saving.
    SaveDataManager::UpdateUserProfile(loaded.profile);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetOfflineReward()), offline);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetCampaignReward(QV_CampaignType::VIP)), vip);
    EXPECT_EQ(Entries(QV_ItemGenerator::GetDailyLoginRward(5)), day5);
}
