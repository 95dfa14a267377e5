/*
 * Checks how skills are filtered, weighted and drawn for the hero, against a pool held in static
 * state. A test first shapes that state, either through the lists of held skills or by replacing
 * the pool, and then calls the static filter and draw functions. These read both and take their
 * randomness from the source passed in. Some tests pin exact results, others count outcomes over
 * many draws. The cases where nothing is left to draw also check the logged message.
 */
#include "battle/skills/QV_SkillDataFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/StaticBattleSkill.h"
#include "support/ProfileWorld.h"

using MST = MainSkillType;

namespace {

// A veteran's main pool (every area reached, no rune worn): 54 skills at weight 100.
class QV_SkillDataFilterTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the profile in pw already exists here. The
    // area entries are written before the pool is built.
    QV_SkillDataFilterTest() {
        for (int area = 0; area <= 14; ++area) pw.profile->userMissionData[area] = 1;
        StaticBattleSkill::MakeFakeSkillList();
    }
    // The hero holds these copies (the lists as taking them would leave them).
    static void Hold(MST skill, int copies) {
        // Each copy goes into both lists, so the skill list and the id list stay equal in length
        // and order.
        BattleSkill taken;
        taken.mainSkillType = skill;
        for (int i = 0; i < copies; ++i) {
            BattleSkillManager::listOfSkill.push_back(taken);
            BattleSkillManager::listOfSkillInt.push_back(static_cast<int>(skill));
        }
    }
    // Replaces the pool by these skills at these draw factors.
    static void PoolOf(std::initializer_list<std::pair<MST, float>> skills) {
        // Clearing first leaves nothing of the constructor's pool. A skill's id is its enum value,
        // which lets the tests compare drawn ids with cast MST values.
        StaticBattleSkill::skillMap.clear();
        for (auto [skill, factor] : skills) {
            StaticBattleSkill::AddSkill(static_cast<int>(skill), skill);
            StaticBattleSkill::SetSkillDrawRateFactor(skill, factor);
        }
    }

    testing_support::ProfileWorld pw;
    // The fixed seed repeats the same draws on each run, so the counting tests below don't
    // flicker.
    eng::DefaultRandom source{7};
};

TEST_F(QV_SkillDataFilterTest, CandidatesAreTheSkillsHeldBelowTheirLimitOnceEach) {
    struct Case {
        const char* name;
        MST skill;
        int held;
        int candidates;
    };
    const Case cases[] = {
        {"multishot, 2 of 3", MST::Multishot, 2, 1},
        {"multishot, 3 of 3", MST::Multishot, 3, 0},
        {"bolt, 1 of 1", MST::Bolt, 1, 0},
        {"bolt, none", MST::Bolt, 0, 1},
        {"hp up, 50 of 99", MST::HP_UP, 50, 1},
        {"reach, 2 of 2", MST::PowerRangeUp, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The held lists are static, so copies from the previous case would add to this one.
        BattleSkillManager::ClearBattleSkill();
        Hold(c.skill, c.held);
        // The result has one entry per skill that can still be taken, not one per free copy: 50 of
        // 99 leaves 49 copies but a single candidate.
        const std::vector<BattleSkill> found =
            QV_SkillDataFilter::FilterPlayerSkill_Advanced({static_cast<int>(c.skill)}, 1);
        EXPECT_EQ(static_cast<int>(found.size()), c.candidates);
    }
}

TEST_F(QV_SkillDataFilterTest, SimpleFilterDropsEverySkillHeldAtAll) {
    Hold(MST::HP_UP, 1);
    Hold(MST::Bolt, 1);
    // Ids 1 and 12 are HP_UP and Bolt. HP_UP goes after a single copy although its limit is 99,
    // where the advanced filter would still keep it.
    EXPECT_EQ(QV_SkillDataFilter::FilterPlayerSkill_Simple({1, 4, 12, 13}), (std::vector<int>{4, 13}));
    EXPECT_EQ(QV_SkillDataFilter::makePlayerSkillFile().at(MST::HP_UP), 1);
}

TEST_F(QV_SkillDataFilterTest, DrawingEverythingGivesEachTakeableSkillOnceShuffled) {
    Hold(MST::Bolt, 1);
    Hold(MST::Multishot, 3);
    const std::vector<int> ids = QV_SkillDataFilter::GetCurrentProgressAvailableSkillList();
    // Asking for 999 is more than the pool can give; the draw ends when the candidates run out
    // instead of repeating any.
    const std::vector<int> drawn = QV_SkillDataFilter::GetNewSkillById(ids, 999, source);
    std::set<int> expected(ids.begin(), ids.end());
    expected.erase(static_cast<int>(MST::Bolt));
    expected.erase(static_cast<int>(MST::Multishot));
    EXPECT_EQ(drawn.size(), expected.size());
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), expected);
    // A std::set iterates in ascending order, so this fails if the ids come back sorted.
    EXPECT_NE(drawn, std::vector<int>(expected.begin(), expected.end())) << "the order is random";

    EXPECT_EQ(QV_SkillDataFilter::GetNewSkill(ids, 3, source).size(), 3u);
}

TEST_F(QV_SkillDataFilterTest, WeightsFallTenPercentPerRarityClassAboveTheDraw) {
    struct Case {
        MST skill;
        int rare;
        float factor;
        float weight;
    };
    // The weight is 100 times the factor, less ten percent of that for each class above 5. Class 7
    // with factor 2 gives 200 less 20 percent, 160; class 9 with factor 1 gives 60. The cut is
    // linear, since compounding would give 162 and 65.6. Classes at or below 5 get neither cut nor
    // bonus.
    const Case cases[] = {
        {MST::HP_UP, 7, 2, 160},  {MST::ATK_UP_BIG, 5, 2, 200}, {MST::Multishot, 1, 10, 1000},
        {MST::Ricochet, 9, 1, 60}, {MST::Bolt, 5, 1.3f, 130},
    };
    std::vector<int> ids;
    for (const Case& c : cases) {
        StaticBattleSkill::SetSkillDrawRate(c.skill, c.rare, c.factor);
        ids.push_back(static_cast<int>(c.skill));
    }
    const std::vector<eng::Vector2> weights = QV_SkillDataFilter::SetSkillListWithRare(5, ids);
    ASSERT_EQ(weights.size(), std::size(cases));
    for (size_t i = 0; i < weights.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(cases[i].skill));
        EXPECT_EQ(static_cast<int>(weights[i].x), static_cast<int>(cases[i].skill));
        EXPECT_NEAR(weights[i].y, cases[i].weight, 1e-3f);
    }
}

TEST_F(QV_SkillDataFilterTest, ThreeOffersDifferAndAreTakeable) {
    Hold(MST::Bolt, 1);
    for (int draw = 0; draw < 50; ++draw) {
        const std::array<int, 3> offers = QV_SkillDataFilter::DrawThreeSkillOffers(source);
        EXPECT_NE(offers[0], offers[1]);
        EXPECT_NE(offers[0], offers[2]);
        EXPECT_NE(offers[1], offers[2]);
        for (int offer : offers) {
            EXPECT_NE(offer, static_cast<int>(MST::Bolt)) << "already held";
            EXPECT_TRUE(StaticBattleSkill::Pool().contains(offer));
        }
    }
}

TEST_F(QV_SkillDataFilterTest, ThreeOffersFavourTheHeavySkill) {
    // By weight alone, three picks without putting back miss the heavy skill with chance 4/14 x
    // 3/13 x 2/12, about one in 91. The bound of 34 is thus far below the expected count and well
    // above the uniform 24.
    PoolOf({{MST::HP_UP, 10}, {MST::Bolt, 1}, {MST::Freeze, 1}, {MST::Blaze, 1}, {MST::Smart, 1}});
    int withHeavy = 0;
    for (int draw = 0; draw < 40; ++draw) {
        const std::array<int, 3> offers = QV_SkillDataFilter::DrawThreeSkillOffers(source);
        withHeavy += std::find(offers.begin(), offers.end(), static_cast<int>(MST::HP_UP)) != offers.end();
    }
    // uniform offers would hold it 24 times in 40
    EXPECT_GE(withHeavy, 34);
}

TEST_F(QV_SkillDataFilterTest, TooFewSkillsEndTheOfferDrawWithARepeat) {
    // Two skills can't fill three places, so one offer must repeat, yet each still comes from the
    // pool.
    PoolOf({{MST::Bolt, 1}, {MST::Freeze, 1}});
    const std::array<int, 3> offers = QV_SkillDataFilter::DrawThreeSkillOffers(source);
    for (int offer : offers) EXPECT_TRUE(offer == 12 || offer == 13) << offer;

    PoolOf({});
    EXPECT_EQ(QV_SkillDataFilter::DrawThreeSkillOffers(source), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(pw.tw.log().Contains("no battle skill is left to offer", eng::LogLevel::Warning));
}

TEST_F(QV_SkillDataFilterTest, SingleDrawWithNothingLeftGivesNoSkill) {
    Hold(MST::Bolt, 1);
    EXPECT_EQ(QV_SkillDataFilter::GetNewSkillById({static_cast<int>(MST::Bolt)}, source), 0);
    EXPECT_EQ(QV_SkillDataFilter::GetNewSkillBySkillType({static_cast<int>(MST::Bolt)}, source), MST::None);
    EXPECT_TRUE(pw.tw.log().Contains("no battle skill is left to draw", eng::LogLevel::Warning));
}

TEST_F(QV_SkillDataFilterTest, IdOutsideThePoolIsLoggedAndSkipped) {
    // Id 2 comes first, so finding Multishot shows that the filter goes on after an unknown id.
    const std::vector<BattleSkill> found = QV_SkillDataFilter::FilterPlayerSkill_Advanced({2, 4}, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].mainSkillType, MST::Multishot);
    EXPECT_TRUE(pw.tw.log().Contains("battle skill 2 is not in this battle's pool", eng::LogLevel::Error));
}

TEST_F(QV_SkillDataFilterTest, LifeForPowerOffersNoSecondExtraLife) {
    std::set<int> seen;
    for (int draw = 0; draw < 60; ++draw) seen.insert(QV_SkillDataFilter::GetHPForSkill(source));
    EXPECT_EQ(seen, (std::set<int>{3, 27, 31}));

    Hold(MST::ExtraLife, 1);
    int bigAttack = 0;
    for (int draw = 0; draw < 200; ++draw) {
        const int skill = QV_SkillDataFilter::GetHPForSkill(source);
        EXPECT_NE(skill, static_cast<int>(MST::ExtraLife));
        bigAttack += skill == static_cast<int>(MST::ATK_UP_BIG);
    }
    // With the extra life held, two skills remain. An even split gives about 100 of 200, and the
    // bounds lie some four standard deviations away on either side.
    EXPECT_GT(bigAttack, 70);
    EXPECT_LT(bigAttack, 130);
}

}  // namespace
