/*
 * Checks the enemy statistics table, which is keyed by mission id and filled lazily in groups of
 * id / 1000. A lookup fills the group of the asked id and then returns its row or null, so the
 * tests watch the table's size to see which groups were built. Other tests write rows through the
 * plain store or the checked update, before or after that fill, to fix which one wins. The exact
 * sizes rely on each test starting with an empty table. The last tests cover the plain record type
 * that a row is made of.
 */
#include "battle/enemies/StaticEnemyData.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/TestWorld.h"

namespace {

class StaticEnemyDataTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    static int GroupRows(int group) {
        int n = 0;
        // Integer division gives the group: 1040 / 1000 is 1 and 2001005 / 1000 is 2001. The
        // conditional binds looser than the comparison, so each row adds 1 or 0.
        for (const auto& [id, row] : StaticEnemyData::enemyMapByMissionId()) n += id / 1000 == group ? 1 : 0;
        return n;
    }
};

TEST_F(StaticEnemyDataTest, FirstLookupFillsItsWholeGroupOnce) {
    const auto row = StaticEnemyData::GetEnemyByMissionId(1005);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->level, 5);
    EXPECT_EQ(StaticEnemyData::enemyMapByMissionId().size(), 40u);

    // The pointer is kept to compare identity: a second fill would store new row objects, which
    // equal numbers alone would not reveal.
    const auto before = StaticEnemyData::GetEnemyByMissionId(1001);
    ASSERT_NE(StaticEnemyData::GetEnemyByMissionId(1040), nullptr);
    EXPECT_EQ(StaticEnemyData::enemyMapByMissionId().size(), 40u);
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(1001), before) << "a filled group is not filled again";
}

struct MissingCase {
    const char* name;
    int missionId;
    int rowsAfter;  // a group with built-in rows is filled before the lookup fails
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class StaticEnemyDataMissing : public StaticEnemyDataTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(StaticEnemyDataMissing, LookupWithoutRowGivesNoneAndSaysSo) {
    const auto& c = GetParam();
    // The lookup comes first because both the table size and the log entry checked below are its
    // side effects.
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(c.missionId), nullptr);
    EXPECT_EQ(static_cast<int>(StaticEnemyData::enemyMapByMissionId().size()), c.rowsAfter);
    EXPECT_TRUE(tw.log().Contains(eng::Format("no enemy statistics for mission id {0}", c.missionId),
                                  eng::LogLevel::Error));
}

// The size tells whether the id's group exists: 1041 / 1000 is 1, so 40 rows are built although
// none has stage 41, while 15001 falls in group 15 and builds nothing. -1001 / 1000 truncates to
// -1, which has no rows either.
INSTANTIATE_TEST_SUITE_P(
    Ids, StaticEnemyDataMissing,
    ::testing::ValuesIn(std::vector<MissingCase>{
        {"StageBeyondArea", 1041, 40},
        {"StageZeroOfArea", 14000, 40},
        {"DarkLevelZero", 101000, 40},
        {"DarkLevelBeyond", 101041, 40},
        {"TimeAttackStageBeyond", 2001011, 10},
        {"AreaWithoutRows", 15001, 0},
        {"ResetMission", 0, 0},
        {"Maze", 1000001, 0},
        {"Negative", -1001, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StaticEnemyDataTest, TimeAttackIdsFallInTheirOwnGroups) {
    ASSERT_NE(StaticEnemyData::GetEnemyByMissionId(2001005), nullptr);
    EXPECT_TRUE(StaticEnemyData::IsGroupFilled(2001));
    // Has to be asked before the lookup of 2005, which fills group 2.
    EXPECT_FALSE(StaticEnemyData::IsGroupFilled(2));
    ASSERT_NE(StaticEnemyData::GetEnemyByMissionId(2005), nullptr);
    EXPECT_EQ(GroupRows(2), 40);
    EXPECT_EQ(GroupRows(2001), 10);
}

TEST_F(StaticEnemyDataTest, BuilderKeepsNoDefenceAndMarksTheTemplate) {
    StaticEnemyData::AddHumanEnemyCurve(5001, 1, 1811, 389, 1811);
    // Read straight from the map, since a lookup by mission id would fill group 5 and overwrite
    // the row just stored.
    const auto& row = *StaticEnemyData::enemyMapByMissionId().at(5001);
    EXPECT_EQ(row.id, 5001);
    EXPECT_EQ(row.prefabId, 10001);
    EXPECT_EQ(row.level, 1);
    EXPECT_EQ(row.maxHp, 1811);
    EXPECT_EQ(row.attack, 389);
    EXPECT_EQ(row.defense, 0);
    EXPECT_EQ(row.weaponId + row.helmetId + row.chestId + row.legsId + row.criticalChange + row.criticalDamage +
                  row.fireDamage + row.iceDamage + row.thunderDamage + row.fireResist + row.iceResist +
                  row.thunderResist,
              0);
}

TEST_F(StaticEnemyDataTest, AttackPassesThroughSinglePrecision) {
    StaticEnemyData::AddHumanEnemyCurve(5002, 2, 100, 16777216, 0);
    // A float holds whole numbers exactly up to 2^24 = 16777216. The next one, 16777217, lies
    // halfway between two floats and rounds to the even one, 16777216.
    StaticEnemyData::AddHumanEnemyCurve(5003, 3, 100, 16777217, 0);
    // INT_MAX would round up to 2^31, which no int can hold. Floats just below 2^31 are 128 apart,
    // hence the expected 2147483648 - 128 = 2147483520.
    StaticEnemyData::AddHumanEnemyCurve(5004, 4, 100, INT_MAX, 0);
    const auto& rows = StaticEnemyData::enemyMapByMissionId();
    EXPECT_EQ(rows.at(5002)->attack, 16777216);
    EXPECT_EQ(rows.at(5003)->attack, 16777216);
    EXPECT_EQ(rows.at(5004)->attack, 2147483520) << "the largest float below 2^31, not an overflow";
}

TEST_F(StaticEnemyDataTest, SecondStoreReplacesTheRowButHoldersKeepTheirs) {
    StaticEnemyData::AddHumanEnemyCurve(7001, 1, 100, 10, 0);
    // Copies the row pointer, not a reference to the map's entry, so the second store cannot
    // change what it points to.
    const auto held = StaticEnemyData::enemyMapByMissionId().at(7001);
    StaticEnemyData::AddHumanEnemyCurve(7001, 2, 200, 20, 0);
    EXPECT_EQ(StaticEnemyData::enemyMapByMissionId().at(7001)->maxHp, 200);
    EXPECT_EQ(held->maxHp, 100);
}

// The plain store does not mark the group as filled, so the first lookup still builds it and the
// stored 1 HP gives way to the built-in 280.
TEST_F(StaticEnemyDataTest, RowsStoredBeforeTheFillAreReplacedByIt) {
    StaticEnemyData::AddHumanEnemyCurve(1005, 99, 1, 1, 0);
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(1005)->maxHp, 280);
}

// Whether a group is filled must not be judged by the presence of its first row: 1001 is stored by
// hand here, and 1007 still has to be built.
TEST_F(StaticEnemyDataTest, RowUnderTheFirstIdDoesNotKeepTheGroupEmpty) {
    StaticEnemyData::AddHumanEnemyCurve(1001, 1, 999, 9, 0);
    const auto row = StaticEnemyData::GetEnemyByMissionId(1007);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->maxHp, 300);
    EXPECT_EQ(GroupRows(1), 40);
}

// Unlike the plain store, a checked update survives the first lookup in its group. A defence of 0
// loses nothing, so no warning is expected.
TEST_F(StaticEnemyDataTest, CheckedUpdateOutlastsTheLaterFill) {
    EXPECT_TRUE(StaticEnemyData::UpdateEnemyCurve(1001, 3, 5000, 70, 0));
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(1001)->maxHp, 5000);
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(1002)->maxHp, 220) << "the rest of the group is built";
    EXPECT_FALSE(tw.log().Contains("StaticEnemyData", eng::LogLevel::Warning));
}

TEST_F(StaticEnemyDataTest, CheckedUpdateSaysThatDefenceIsDropped) {
    EXPECT_TRUE(StaticEnemyData::UpdateEnemyCurve(3004, 4, 800, 90, 55));
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(3004)->defense, 0);
    EXPECT_TRUE(tw.log().Contains("defence 55 of mission 3004 is stored as 0", eng::LogLevel::Warning));
}

struct RefusedCase {
    const char* name;
    int missionId, level, hp, attack;
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class StaticEnemyDataRefused : public StaticEnemyDataTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(StaticEnemyDataRefused, RowOutOfRangeIsRefusedAndLogged) {
    const auto& c = GetParam();
    // Mission id 0 has no row to watch, so that case watches 1003 instead.
    const int key = c.missionId > 0 ? c.missionId : 1003;
    const auto before = StaticEnemyData::GetEnemyByMissionId(key);
    // Drops whatever the lookup logged, so the reason found below can only come from the update.
    tw.log().Clear();

    EXPECT_FALSE(StaticEnemyData::UpdateEnemyCurve(c.missionId, c.level, c.hp, c.attack, 0));

    EXPECT_TRUE(tw.log().Contains(c.reason, eng::LogLevel::Warning));
    EXPECT_EQ(StaticEnemyData::GetEnemyByMissionId(key), before);
}

// Each case puts one value out of range and keeps the others valid, so the logged reason belongs
// to that value. 16777217 is the first attack that a float cannot hold exactly.
INSTANTIATE_TEST_SUITE_P(
    Rows, StaticEnemyDataRefused,
    ::testing::ValuesIn(std::vector<RefusedCase>{
        {"ZeroHp", 1003, 3, 0, 10, "max HP is not positive"},
        {"NegativeHp", 1003, 3, -40, 10, "max HP is not positive"},
        {"NegativeAttack", 1003, 3, 400, -1, "attack is negative"},
        {"AttackBeyondFloat", 1003, 3, 400, 16777217, "beyond what the table keeps exactly"},
        {"ZeroLevel", 1003, 0, 400, 10, "level is not positive"},
        {"ZeroMission", 0, 3, 400, 10, "mission id is not positive"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyData, NewRecordIsAllZero) {
    const EnemyData row;
    EXPECT_EQ(row.getId() + row.getPrefabId() + row.getLevel() + row.getMaxHp() + row.getAttack() + row.getDefense(),
              0);
    EXPECT_TRUE(row.getUUID().IsEmpty());
}

TEST(EnemyData, CopyTakesTheStatisticsButNotTheIdentifier) {
    EnemyData source;
    source.setId(4012);
    source.setMaxHp(1700);
    source.setThunderResist(3);
    Guid sourceId;
    // One byte other than zero makes the source's identifier non-empty, so the empty one in the
    // copy shows that it was left out.
    sourceId.bytes[0] = 7;
    source.setUUID(sourceId);

    EnemyData copy;
    copy.copyFrom(&source);
    EXPECT_EQ(copy.getId(), 4012);
    EXPECT_EQ(copy.getMaxHp(), 1700);
    EXPECT_EQ(copy.getThunderResist(), 3);
    EXPECT_TRUE(copy.getUUID().IsEmpty());
}

TEST(EnemyData, CopyFromAnotherKindOrNothingChangesNothing) {
    // A sibling type under the same base passes as an argument of copyFrom, so the kind has to be
    // told apart at run time.
    class OtherRecord : public AbstractContent {};
    EnemyData row;
    row.setMaxHp(12);
    const OtherRecord other;
    row.copyFrom(&other);
    row.copyFrom(nullptr);
    EXPECT_EQ(row.getMaxHp(), 12);
}

}  // namespace
