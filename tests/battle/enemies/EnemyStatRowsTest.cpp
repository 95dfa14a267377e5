// The content of the enemy statistics table: sizes, exact rows, the rules that fix whole areas,
// and the shape of the rows that were authored within them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "battle/enemies/StaticEnemyData.h"
#include "support/TestWorld.h"

namespace {

// Level, hit points and attack copied out of a table row. The value-initialised form is all zeros,
// which At returns when an id has no row.
struct Stat {
    int level, hp, attack;
};

class EnemyStatRows : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    // A missing row is reported with its id and read as zeros, so the calling test goes on and
    // shows its other mismatches too. The check is an EXPECT because the fatal ASSERT forms cannot
    // be used in a function that returns a value.
    static Stat At(int missionId) {
        const auto row = StaticEnemyData::GetEnemyByMissionId(missionId);
        EXPECT_NE(row, nullptr) << missionId;
        if (!row) return {};
        return {row->level, row->maxHp, row->attack};
    }
    // Row ids are the area times 1000 plus the stage, so area 13 stage 11 is row 13011.
    static int Hp(int area, int stage) { return At(area * 1000 + stage).hp; }
    static int Atk(int area, int stage) { return At(area * 1000 + stage).attack; }
};

// band factor of the step that reaches stage s
int Band(int s) { return s <= 4 ? 1 : s <= 14 ? 2 : s <= 24 ? 3 : s <= 34 ? 4 : 5; }
// Sum of the band factors of the steps from stage 1 up to stage s; stage 1 takes no step and gives
// 0. Stage 10 has three steps of factor 1 and six of factor 2, so 15; stage 15 gives 26 and stage
// 40 gives 123.
int BandSum(int s) {
    int k = 0;
    for (int t = 2; t <= s; ++t) k += Band(t);
    return k;
}
// exact products in hundredths, rounded half up
int RoundedHundredths(long long value, int hundredths) { return static_cast<int>((value * hundredths + 50) / 100); }
// The factor changes at stages 11 and 21, not at 10 and 20, so a boss stage still has the
// multiplier of the ten stages it closes.
int AttackMultiplier(int s) { return s <= 10 ? 100 : s <= 20 ? 105 : 110; }
int HpMultiplier(int s) { return s <= 10 ? 100 : s <= 20 ? 110 : 115; }
bool IsBossStage(int s) { return s % 10 == 0; }

// The ids are walked group by group, then the size of the map is compared, so neither a lost row
// nor a surplus one passes.
TEST_F(EnemyStatRows, EveryGroupHoldsExactlyItsStages) {
    struct Group {
        int group, stages;
    };
    std::vector<Group> groups;
    for (int a = 1; a <= 14; ++a) groups.push_back({a, 40});
    for (int a = 101; a <= 110; ++a) groups.push_back({a, 40});
    for (int a = 2001; a <= 2004; ++a) groups.push_back({a, 10});
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        for (int s = 1; s <= g.stages; ++s) {
            const auto row = StaticEnemyData::GetEnemyByMissionId(g.group * 1000 + s);
            // Fatal on purpose: the lines below dereference the row.
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->id, g.group * 1000 + s);
            EXPECT_EQ(row->level, s);
            EXPECT_EQ(row->defense, 0);
            EXPECT_EQ(row->prefabId, 10001);
            EXPECT_GT(row->maxHp, 0);
        }
    }
    // 14 areas of 40, 10 groups of 40 and 4 groups of 10 make 560 + 400 + 40 rows.
    EXPECT_EQ(StaticEnemyData::enemyMapByMissionId().size(), 1000u);
}

TEST_F(EnemyStatRows, NormalAreasKeepTheirAnchorRows) {
    // The columns of the anchor table, in the same order: stage 1, then each boss stage with the
    // stage just before it. Adding a stage here means adding a value to every area below and
    // raising the loop bound of 9.
    const int stages[] = {1, 9, 10, 19, 20, 29, 30, 39, 40};
    const std::map<int, std::vector<int>> anchors = {
        {1, {200, 310, 120, 499, 380, 1052, 700, 2039, 1300}},
        {2, {474, 667, 350, 1181, 850, 1871, 1600, 3274, 2800}},
        {3, {628, 860, 700, 1504, 1200, 2402, 1600, 4271, 3800}},
        {4, {1214, 1828, 1300, 3048, 2500, 5082, 3800, 8478, 5200}},
        {5, {1811, 2600, 1800, 4088, 3000, 6427, 4000, 10100, 7000}},
        {6, {2266, 2737, 2500, 5107, 6000, 10524, 12000, 20395, 20000}},
        {7, {3063, 3718, 4000, 6806, 8000, 13744, 16000, 26282, 30000}},
        {8, {4489, 5874, 8000, 9546, 12000, 17189, 22000, 30526, 40000}},
        {9, {5534, 6733, 10000, 12090, 22000, 23821, 35000, 44712, 50000}},
        {10, {6194, 7750, 10000, 15099, 18000, 31537, 40000, 60830, 65000}},
        {11, {7485, 9505, 15000, 18851, 30000, 39686, 60000, 76710, 85000}},
        {12, {10439, 13382, 20000, 26645, 35000, 57320, 70000, 114013, 130000}},
        {13, {10386, 12486, 12966, 23085, 24537, 45754, 48698, 83819, 88649}},
        {14, {16120, 16301, 17000, 36534, 36000, 83406, 100000, 167959, 160000}},
    };
    for (const auto& [area, values] : anchors) {
        for (int i = 0; i < 9; ++i) EXPECT_EQ(Hp(area, stages[i]), values[i]) << area << " stage " << stages[i];
    }
    const int firstAttack[] = {61, 177, 222, 272, 389, 527, 686, 866, 1068, 1291, 1536, 1801, 2088, 2397};
    for (int area = 1; area <= 14; ++area) EXPECT_EQ(Atk(area, 1), firstAttack[area - 1]) << area;
    EXPECT_EQ(Atk(1, 40), 150);
    EXPECT_EQ(Atk(5, 40), 873);
    EXPECT_EQ(Atk(10, 40), 2531);
    EXPECT_EQ(Atk(11, 40), 2985);
    EXPECT_EQ(Atk(14, 40), 4531);
}

TEST_F(EnemyStatRows, IrregularRowsStandAsTheyAre) {
    struct Row {
        int area, stage, hp;
    };
    // Rows that break a steady climb: equal neighbours in area 1, a fall from stage 22 to 23 in
    // areas 2 and 3, and in area 14 a first stage well above the second.
    const Row rows[] = {{1, 5, 280},    {1, 6, 280},    {1, 7, 300},   {1, 8, 300},   {2, 22, 1415},
                        {2, 23, 1309},  {3, 22, 1803},  {3, 23, 1669}, {8, 1, 4489},  {8, 2, 5073},
                        {8, 3, 5133},   {8, 4, 5199},   {14, 1, 16120}, {14, 2, 12292}};
    for (const auto& r : rows) EXPECT_EQ(Hp(r.area, r.stage), r.hp) << r.area << " stage " << r.stage;
    EXPECT_EQ(Hp(1, 16), 400);
    // Area 14 stays under its first stage through stage 8; stage 9, with 16301 against 16120, is
    // the first to pass it.
    for (int s = 2; s <= 8; ++s) EXPECT_LT(Hp(14, s), Hp(14, 1)) << s;
}

TEST_F(EnemyStatRows, AttackRulesFixWholeAreas) {
    struct Banded {
        int area, first;
        // Attack gained per stage, one entry for each band, with no multiplier on top. Area 3
        // reaches stage 5 with three steps of 2 and one of 5: 222 + 6 + 5 = 233.
        int steps[5];
    };
    for (const auto& b : {Banded{2, 177, {1, 2, 3, 4, 5}}, Banded{3, 222, {2, 5, 7, 9, 11}},
                          Banded{4, 272, {3, 5, 8, 10, 13}}}) {
        int expected = b.first;
        for (int s = 1; s <= 40; ++s) {
            if (s > 1) expected += b.steps[Band(s) - 1];
            EXPECT_EQ(Atk(b.area, s), expected) << b.area << " stage " << s;
        }
    }
    struct Linear {
        int area, first, step;
    };
    // In these areas the step is scaled by the band factor, and the multiplier is applied to the
    // whole sum. Area 6 at stage 11 is 527 + 4 * 17 = 595, times 1.05 is 624.75, stored as 625.
    for (const auto& l : {Linear{6, 527, 4}, Linear{7, 686, 5}, Linear{8, 866, 6}, Linear{9, 1068, 7},
                          Linear{12, 1801, 11}, Linear{13, 2088, 12}, Linear{14, 2397, 14}}) {
        for (int s = 1; s <= 40; ++s) {
            EXPECT_EQ(Atk(l.area, s), RoundedHundredths(l.first + l.step * BandSum(s), AttackMultiplier(s)))
                << l.area << " stage " << s;
        }
    }
    // Area 10 is held to the formula only up to stage 14. At stage 40 the formula gives 2503 and
    // the table has 2531, the gap of 28 checked below.
    for (int s = 1; s <= 14; ++s) {
        EXPECT_EQ(Atk(10, s), RoundedHundredths(1291 + 8 * BandSum(s), AttackMultiplier(s))) << s;
    }
    EXPECT_EQ(Atk(10, 40) - RoundedHundredths(1291 + 8 * BandSum(40), AttackMultiplier(40)), 28);
    // An exact half tells rounding up from truncation: 1068 + 7 * 26 = 1250, and 1250 * 105 + 50 =
    // 131300, which divides to 1313. Whole-number arithmetic keeps the half exact, where a
    // floating-point product might land just below it.
    EXPECT_EQ(Atk(9, 15), 1313) << "1312.5 goes up";
    EXPECT_EQ(Atk(12, 12), 2111) << "2110.5 goes up";
    EXPECT_EQ(Atk(6, 10), 587);
    EXPECT_EQ(Atk(6, 11), 625);
    EXPECT_EQ(Atk(14, 11), 2767);
    // The 39 steps lead from 61 to 150, a rise of 89, so eleven of them are 3 and the rest 2.
    for (int s = 1; s < 40; ++s) {
        const int step = Atk(1, s + 1) - Atk(1, s);
        EXPECT_TRUE(step == 2 || step == 3) << "area 1 stage " << s + 1;
    }
}

TEST_F(EnemyStatRows, AreaThirteenFollowsItsHpRule) {
    // The running sum stays unmultiplied; the multiplier is applied only to the value compared, so
    // it does not compound from stage to stage. At stage 11 the sum is 13486, and 110 percent of
    // it rounds to 14835.
    long long base = 10386;
    for (int s = 1; s <= 40; ++s) {
        if (s > 1) base += Band(s) * (80 + 20 * (s - 2));
        EXPECT_EQ(Hp(13, s), RoundedHundredths(base, HpMultiplier(s))) << s;
    }
    EXPECT_EQ(Hp(13, 11), 14835);
    EXPECT_EQ(Hp(13, 21), 27239);
}

TEST_F(EnemyStatRows, AuthoredRowsKeepTheShape) {
    // The only non-boss stages allowed to have fewer hit points than the non-boss stage before
    // them.
    const std::set<std::pair<int, int>> falls = {{2, 23}, {3, 23}, {14, 2}};
    // Boss stages with fewer hit points than the stage just before; areas 1 to 5 add all four of
    // theirs in the loop below.
    std::set<std::pair<int, int>> bossBelow = {{6, 10}, {6, 40}, {14, 20}, {14, 40}};
    for (int a = 1; a <= 5; ++a) {
        for (int s : {10, 20, 30, 40}) bossBelow.insert({a, s});
    }
    for (int area = 1; area <= 14; ++area) {
        SCOPED_TRACE(area);
        int previous = 0;
        for (int s = 1; s <= 40; ++s) {
            const int hp = Hp(area, s);
            if (IsBossStage(s)) {
                // Compared both ways: a listed boss stage must be lower and an unlisted one must
                // not be, so a changed row may need the set changed with it.
                EXPECT_EQ(hp < Hp(area, s - 1), bossBelow.contains({area, s})) << s;
                // Area 13 takes its boss rows from its formula, which gives values such as 12966
                // at stage 10.
                if (area != 13) {
                    EXPECT_EQ(hp % 10, 0) << s;
                }
                continue;
            }
            if (previous) {
                EXPECT_TRUE(hp >= previous || falls.contains({area, s})) << s;
            }
            // Boss stages never get here, so stage 11 is compared with stage 9. The zero set
            // before the loop marks stage 1, which has nothing to compare with.
            previous = hp;
        }
        for (int s = 1; s < 40; ++s) EXPECT_GT(Atk(area, s + 1), Atk(area, s)) << s;
        if (area >= 6 && area != 13) {
            // The rise across the boss stage, from 9 to 11, measured in units of the last ordinary
            // step, from 8 to 9. The cast comes before the division, which would otherwise drop
            // the fraction.
            const double after10 = double(Hp(area, 11) - Hp(area, 9)) / (Hp(area, 9) - Hp(area, 8));
            const double after20 = double(Hp(area, 21) - Hp(area, 19)) / (Hp(area, 19) - Hp(area, 18));
            EXPECT_GE(after10, 4.4);
            EXPECT_LE(after10, 5.8);
            EXPECT_NEAR(after20, 3.0, 0.1);
        }
    }
    // area 1 rises by at most 20 a stage up to stage 16 (its boss stage 10 stands apart)
    for (int s = 2; s <= 16; ++s) {
        if (IsBossStage(s)) continue;
        // After a boss stage the comparison reaches back two stages and the allowance doubles:
        // stage 11 may be up to 40 above stage 9.
        const int before = IsBossStage(s - 1) ? s - 2 : s - 1;
        EXPECT_LE(Hp(1, s) - Hp(1, before), 20 * (s - before)) << s;
    }
    // nearly fixed growth; the anchors themselves stray a little further
    const std::set<int> anchorStages = {1, 9, 19, 29, 39};
    for (int s = 1; s <= 40; ++s) {
        if (IsBossStage(s) || anchorStages.contains(s)) continue;
        EXPECT_NEAR(Hp(4, s), 1214 * std::pow(1.05246, s - 1), 5) << s;
        EXPECT_NEAR(Hp(5, s), 1811 * std::pow(1.046269, s - 1), 1) << s;
    }
}

// The scan covers areas 1 to 14 only; row 110040 of the dark areas has more of both. The most hit
// points are at stage 39 because boss stage 40 drops to 160000.
TEST_F(EnemyStatRows, LargestValuesStandAtTheLastStagesOfAreaFourteen) {
    int maxHp = 0, maxHpId = 0, maxAttack = 0, maxAttackId = 0;
    for (int area = 1; area <= 14; ++area) {
        for (int s = 1; s <= 40; ++s) {
            const auto stat = At(area * 1000 + s);
            if (stat.hp > maxHp) maxHp = stat.hp, maxHpId = area * 1000 + s;
            if (stat.attack > maxAttack) maxAttack = stat.attack, maxAttackId = area * 1000 + s;
        }
    }
    EXPECT_EQ(maxHp, 167959);
    EXPECT_EQ(maxHpId, 14039);
    EXPECT_EQ(maxAttack, 4531);
    EXPECT_EQ(maxAttackId, 14040);
}

TEST_F(EnemyStatRows, TimeAttackRowsHoldOnlyHitPoints) {
    const int hp[4][10] = {
        {500, 750, 1000, 1250, 1500, 2000, 2500, 3000, 3500, 4000},
        {1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7000, 8000},
        {2000, 3250, 4500, 5750, 7000, 8500, 12000, 14000, 16000, 18000},
        {3000, 5000, 7000, 9000, 11000, 13500, 16000, 18500, 21000, 23500},
    };
    for (int area = 1; area <= 4; ++area) {
        for (int s = 1; s <= 10; ++s) {
            // These ids belong to groups 2001 to 2004, so area 1 stage 1 is row 2001001.
            const auto stat = At(2000000 + area * 1000 + s);
            EXPECT_EQ(stat.hp, hp[area - 1][s - 1]) << area << " stage " << s;
            EXPECT_EQ(stat.attack, 0);
        }
    }
}

TEST_F(EnemyStatRows, DarkAreasFollowTheirCurves) {
    struct Row {
        int id, level, hp, attack;
    };
    const Row rows[] = {
        {101001, 1, 2000, 250},  {101002, 2, 2050, 252},   {101003, 3, 2102, 254},   {101005, 5, 2264, 260},
        {101015, 15, 3589, 302}, {101016, 16, 3802, 308},  {101017, 17, 4020, 314},  {101037, 37, 10836, 466},
        {101040, 40, 12419, 496}, {102002, 2, 2160, 303},  {102005, 5, 2427, 314},   {107001, 1, 3500, 750},
        {110001, 1, 8000, 1300}, {110002, 2, 8800, 1330},  {110011, 11, 25080, 1810}, {110025, 25, 84400, 3010},
        {110040, 40, 220120, 4990},
    };
    for (const auto& r : rows) {
        const auto stat = At(r.id);
        EXPECT_EQ(stat.level, r.level) << r.id;
        EXPECT_EQ(stat.hp, r.hp) << r.id;
        EXPECT_EQ(stat.attack, r.attack) << r.id;
    }
    // Hit points and attack at level 40, one pair for each group from 101 to 110.
    const int at40[10][2] = {{12419, 496},  {18009, 617},  {25025, 719},  {28414, 1138},  {32126, 1484},
                             {32995, 1830}, {61668, 2718}, {77210, 3114}, {136660, 4125}, {220120, 4990}};
    for (int g = 0; g < 10; ++g) {
        EXPECT_EQ(At((101 + g) * 1000 + 40).hp, at40[g][0]) << g;
        EXPECT_EQ(At((101 + g) * 1000 + 40).attack, at40[g][1]) << g;
    }
    const int attack102[] = {300, 303, 306, 309, 314};
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(At(102000 + l).attack, attack102[l - 1]);
    for (int group = 101; group <= 110; ++group) {
        for (int l = 1; l <= 40; ++l) {
            const auto stat = At(group * 1000 + l);
            // Level 1 has no lower neighbour, and looking one up would report a missing row.
            // Unlike areas 1 to 14, hit points here must rise at every level, tens included.
            if (l > 1) {
                EXPECT_GT(stat.hp, At(group * 1000 + l - 1).hp) << group << " level " << l;
                EXPECT_GT(stat.attack, At(group * 1000 + l - 1).attack) << group << " level " << l;
            }
            // At the same level a later group may equal the one before it but not fall below it.
            // Group 101 is the first and has nothing to be compared with.
            if (group > 101) {
                EXPECT_GE(stat.hp, At((group - 1) * 1000 + l).hp) << group << " level " << l;
                EXPECT_GE(stat.attack, At((group - 1) * 1000 + l).attack) << group << " level " << l;
            }
        }
    }
}

}  // namespace
