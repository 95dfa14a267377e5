#include "data/progress/QV_LuckyWalk.h"

#include <gtest/gtest.h>

#include <set>

#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/stages/StaticLuckyWalkData.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int N = QV_LuckyWalk::kBoardLength;

struct WalkWorld {
    explicit WalkWorld(uint32_t seed = 7) : pw(testing_support::TestWorldOptions{.seed = seed}) {
        ProfileChecker::CheckProfile();
        StaticLuckyWalkData::Init();
    }
    UserProfile& profile() { return *pw.profile; }
    std::map<int, GameItemPtr>& board() { return profile().currentLuckyWalkRoundGameItem; }
    void Square(int index, int id, int count) {
        auto item = std::make_shared<GameItem>();
        item->setItemId(id);
        item->setCarryNumber(count);
        board()[index] = item;
    }
    testing_support::ProfileWorld pw;
};

int GearKindOf(int id) {
    for (const auto& [kind, low, high] : {std::tuple{1, 11001, 11005}, std::tuple{2, 13001, 13004}, std::tuple{3, 14001, 14005},
                                          std::tuple{4, 12001, 12005}, std::tuple{5, 16001, 16006}})
        if (id >= low && id <= high) return kind;
    return 0;
}

// Over many seeded boards of every round: square 0 empty, at most ten empty squares drawn by
// the coin, at most three gear squares all of one kind, the final prize the round's last entry.
TEST(QVLuckyWalk, BoardsKeepTheirInvariants) {
    int boardsWithGear = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        WalkWorld w(seed);
        const int round = 1 + static_cast<int>(seed % 5);
        QV_LuckyWalk::RandRoundGameItem(round, round, 0);
        ASSERT_EQ(w.board().size(), static_cast<size_t>(N + 1));
        EXPECT_EQ(w.board().at(0)->getItemId(), 0);
        int empty = 0;
        int gear = 0;
        std::set<int> kinds;
        for (int i = 1; i < N; ++i) {
            const int id = w.board().at(i)->getItemId();
            if (id == 0) ++empty;
            if (const int kind = GearKindOf(id)) {
                ++gear;
                kinds.insert(kind);
            }
        }
        EXPECT_LE(empty, QV_LuckyWalk::kMaxEmptySquares);
        EXPECT_LE(gear, QV_LuckyWalk::kMaxGearSquares);
        EXPECT_LE(kinds.size(), 1u);
        boardsWithGear += gear > 0 ? 1 : 0;
        const ConstGameItemPtr& last = StaticLuckyWalkData::roundItem().at(round).back();
        EXPECT_EQ(w.board().at(N)->getItemId(), last->getItemId());
        EXPECT_EQ(w.board().at(N)->getCarryNumber(), last->getCarryNumber());
        EXPECT_EQ(w.profile().currentLuckyWalkRound, round);
    }
    EXPECT_GT(boardsWithGear, 0) << "the gear rule was put to the test";
}

// The week's reset starts round 1 on square 1, and its first board leaves square 1 empty.
TEST(QVLuckyWalk, TheFirstBoardAfterTheResetLeavesSquareOneEmpty) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        WalkWorld w(seed);
        w.profile().currentLuckyWalkRound = 4;
        w.profile().luckyWalkDrawTimes = 5;
        QV_LuckyWalk::Reset();
        EXPECT_EQ(w.profile().currentLuckyWalkStep, 1);
        EXPECT_EQ(w.profile().luckyWalkDrawTimes, 0);
        ASSERT_TRUE(QV_LuckyWalk::EnsureBoard());
        EXPECT_EQ(w.board().at(1)->getItemId(), 0);
    }
}

// Round 6 and later deal from round 5's list and keep the round stored as 5.
TEST(QVLuckyWalk, RoundSixUsesRoundFivesList) {
    WalkWorld w;
    w.profile().currentLuckyWalkRound = 6;
    w.board().clear();
    ASSERT_TRUE(QV_LuckyWalk::EnsureBoard());
    EXPECT_EQ(w.profile().currentLuckyWalkRound, 5);
    EXPECT_EQ(w.board().at(N)->getItemId(), StaticLuckyWalkData::roundItem().at(5).back()->getItemId());
    EXPECT_EQ(w.board().at(N)->getCarryNumber(), StaticLuckyWalkData::roundItem().at(5).back()->getCarryNumber());
}

// From the square before the end a roll of 3 walks one square, pays the 50 coins and the final
// prize, and the next round's board is dealt at once with the hero back at the start.
TEST(QVLuckyWalk, ARollPastTheEndPaysTheFinalPrizeAndDealsTheNextBoard) {
    WalkWorld w;
    w.profile().currentLuckyWalkRound = 1;
    w.profile().currentLuckyWalkStep = 0;
    ASSERT_TRUE(QV_LuckyWalk::EnsureBoard());
    w.profile().currentLuckyWalkStep = N - 1;
    const int finalCoins = w.board().at(N)->getCarryNumber();
    ASSERT_EQ(w.board().at(N)->getItemId(), 10000);
    const int coins = w.profile().userCoin;
    w.pw.tw.random().Push(0.9);  // the die: 3
    const std::optional<QV_LuckyWalk::Roll> roll = QV_LuckyWalk::DoRoll();
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->walked, 1);
    EXPECT_TRUE(roll->finished());
    EXPECT_EQ(w.profile().userCoin, coins + QV_LuckyWalk::kRollCoins + finalCoins);
    EXPECT_EQ(w.profile().currentLuckyWalkRound, 2);
    EXPECT_EQ(w.profile().currentLuckyWalkStep, 0);
    EXPECT_EQ(w.board().size(), static_cast<size_t>(N + 1)) << "the next board is dealt";
    EXPECT_EQ(w.board().at(N)->getItemId(), StaticLuckyWalkData::roundItem().at(2).back()->getItemId());
    EXPECT_EQ(w.profile().luckyWalkDrawTimes, 1);
}

// A roll of 2 from the start lands on square 2 and pays what lies there: an empty square only
// the coins, a scroll bundle its scrolls merged by kind.
TEST(QVLuckyWalk, ARollPaysTheSquareItStopsOn) {
    struct Case {
        const char* name;
        int id;
        int count;
        std::vector<std::pair<int, int>> gains;
    };
    const std::vector<Case> cases = {
        {"Empty", 0, 0, {{10000, 50}}},
        {"Material", 10003, 4, {{10000, 50}, {10003, 4}}},
        {"ScrollBundle", 30000, 6, {{10000, 50}, {10002, 3}, {10006, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkWorld w;
        ASSERT_TRUE(QV_LuckyWalk::EnsureBoard());
        w.profile().currentLuckyWalkStep = 0;
        w.Square(2, c.id, c.count);
        w.pw.tw.random().Push(0.5);  // the die: 2
        for (double scroll : {0.0, 0.9, 0.0, 0.9, 0.0, 0.9}) w.pw.tw.random().Push(scroll);
        const std::optional<QV_LuckyWalk::Roll> roll = QV_LuckyWalk::DoRoll();
        ASSERT_TRUE(roll);
        EXPECT_EQ(roll->to, 2);
        std::vector<std::pair<int, int>> gains;
        for (const GameItemPtr& gain : roll->gains) gains.emplace_back(gain->getItemId(), gain->getCarryNumber());
        EXPECT_EQ(gains, c.gains);
        EXPECT_EQ(w.profile().currentLuckyWalkStep, 2);
    }
}

// Five rolls a day and no more.
TEST(QVLuckyWalk, NoRollPastTheFifthOfTheDay) {
    WalkWorld w;
    w.profile().luckyWalkDrawTimes = QV_LuckyWalk::kRollsPerDay;
    const int step = w.profile().currentLuckyWalkStep;
    EXPECT_FALSE(QV_LuckyWalk::DoRoll());
    EXPECT_EQ(w.profile().currentLuckyWalkStep, step);
    EXPECT_EQ(w.profile().luckyWalkDrawTimes, QV_LuckyWalk::kRollsPerDay);
}

// How prizes are shown, and hero 15010's two skin names standing for one template.
TEST(QVLuckyWalk, PrizeKindsAndSkins) {
    WalkWorld w;
    EXPECT_EQ(QV_LuckyWalk::CheckItemRef(30000), 3);
    EXPECT_EQ(QV_LuckyWalk::CheckItemRef(0), 0);
    EXPECT_EQ(QV_LuckyWalk::CheckItemRef(-4), 0);
    EXPECT_EQ(QV_LuckyWalk::CheckItemRef(987654), 0);
    EXPECT_TRUE(w.pw.tw.log().Contains("no catalogue item 987654"));
    EXPECT_EQ(QV_LuckyWalk::CheckItemRef(11001), 1);
    EXPECT_EQ(QV_LuckyWalk::CheckItemRef(10003), 3);
    EXPECT_EQ(QV_LuckyWalk::ResolveSkinName("NoName_3"), QV_LuckyWalk::ResolveSkinName("Girl_6"));
    EXPECT_EQ(QV_LuckyWalk::SkinTemplate(15010), "Skin/Girl_6");
    EXPECT_EQ(QV_LuckyWalk::SkinTemplate(15001), "Skin/Girl_4");
    EXPECT_EQ(QV_LuckyWalk::SkinTemplate(1), "");
}

}  // namespace
