/*
 * Serves enemy records from a map that starts empty and is filled one group at a time. A lookup
 * cuts the mission id down to its group, lets that group's filler turn compile-time rows or curves
 * into records, then searches the map. The fillers and the difficulty feed both end in Store,
 * where the last write for an id wins, so the feed fills the group before it stores. The map and
 * the set of filled groups share one function-local static and are emptied together.
 */
#include "battle/enemies/StaticEnemyData.h"

#include <iterator>
#include <set>

#include "battle/enemies/EnemyStatRows.h"
#include "battle/enemies/NormalEnemyStatRows.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "data/profile/LogOnce.h"

namespace {

constexpr int kNormalAreas = 14;
constexpr int kStagesPerArea = 40;
constexpr int kDarkGroupBase = 100;
constexpr int kTimeAttackGroupBase = 2000;
constexpr int kEnemyTemplateOfEveryRow = 10001;
// the largest attack a single-precision float holds exactly
constexpr int kExactAttackLimit = 16777216;

// Proves at compile time that a row's place gives its id, which AddNormal relies on when it finds
// an area by pointer arithmetic. Index 85 is area 85 / 40 + 1 = 3 and stage 85 % 40 + 1 = 6, so
// that row must carry mission 3006 and level 6.
constexpr bool NormalRowsAreAreaByStage() {
    for (std::size_t i = 0; i < std::size(kNormalEnemyStatRows); ++i) {
        const auto& row = kNormalEnemyStatRows[i];
        const int area = static_cast<int>(i) / kStagesPerArea + 1;
        const int stage = static_cast<int>(i) % kStagesPerArea + 1;
        if (row.missionId != area * 1000 + stage || row.level != stage || row.maxHp <= 0 || row.attack < 0) {
            return false;
        }
    }
    return true;
}
// Exactly 560 rows: with fewer, AddNormal would read past the end of the array for the last area.
static_assert(std::size(kNormalEnemyStatRows) == kNormalAreas * kStagesPerArea);
static_assert(NormalRowsAreAreaByStage(), "normal rows run area by area, stage 1 to 40");

struct Table {
    std::map<int, StaticEnemyData::Row> rows;
    std::set<int> filledGroups;
};

Table& Data() {
    static Table table;
    // The first call of Data() also registers the reset hook, and a local static is initialised a
    // single time, so later calls add no second one.
    static const bool registered = eng::StaticReset::Add([] { StaticEnemyData::InitData(); });
    (void)registered;
    return table;
}

// Conversion through single precision, as the attack column has always been kept; the value
// that rounds up to 2^31 is held at the largest float below it rather than overflowing.
int ThroughFloat(int value) {
    // Floats just below 2^31 lie 128 apart, so this is 2^31 - 128. The largest int would round up
    // to 2^31, and converting that back to int is undefined behaviour.
    constexpr float kBelowTwoTo31 = 2147483520.0f;
    const float f = static_cast<float>(value);
    return f >= kBelowTwoTo31 ? static_cast<int>(kBelowTwoTo31) : static_cast<int>(f);
}

void Store(int missionId, int level, int maxHp, int attack) {
    auto row = std::make_shared<EnemyData>();
    row->id = missionId;
    row->prefabId = kEnemyTemplateOfEveryRow;
    row->level = level;
    row->maxHp = maxHp;
    row->attack = ThroughFloat(attack);
    row->defense = 0;
    Data().rows[missionId] = std::move(row);
}

}  // namespace

const std::map<int, StaticEnemyData::Row>& StaticEnemyData::enemyMapByMissionId() { return Data().rows; }

StaticEnemyData::Row StaticEnemyData::GetEnemyByMissionId(int missionId) {
    const int group = missionId / 1000;
    if (!IsGroupFilled(group)) FillGroup(group);
    const auto& rows = Data().rows;
    if (const auto it = rows.find(missionId); it != rows.end()) return it->second;
    LogOnce(eng::Format("enemy-row-{0}", missionId), eng::LogLevel::Error,
            eng::Format("StaticEnemyData: no enemy statistics for mission id {0}", missionId));
    return nullptr;
}

void StaticEnemyData::AddHumanEnemyCurve(int missionId, int Lv, int Hp, int atk, int /*def*/) {
    Store(missionId, Lv, Hp, atk);
}

bool StaticEnemyData::UpdateEnemyCurve(int missionId, int Lv, int Hp, int atk, int def) {
    // The first check that fails supplies the text for the log; null means the row passed them
    // all.
    const char* fault = missionId <= 0 ? "the mission id is not positive"
                        : Lv <= 0      ? "the level is not positive"
                        : Hp <= 0      ? "the max HP is not positive"
                        : atk < 0      ? "the attack is negative"
                        : atk > kExactAttackLimit ? "the attack is beyond what the table keeps exactly"
                                                  : nullptr;
    if (fault != nullptr) {
        eng::Log::WarningF("StaticEnemyData: refused the row of mission {0} (level {1}, max HP {2}, attack {3}): {4}",
                           missionId, Lv, Hp, atk, fault);
        return false;
    }
    const int group = missionId / 1000;
    if (!IsGroupFilled(group)) FillGroup(group);
    if (def != 0) {
        eng::Log::WarningF("StaticEnemyData: the defence {0} of mission {1} is stored as 0; enemies have no defence",
                           def, missionId);
    }
    AddHumanEnemyCurve(missionId, Lv, Hp, atk, def);
    return true;
}

void StaticEnemyData::InitData() { AddEnemyForEachMission(); }

void StaticEnemyData::AddEnemyForEachMission() {
    auto& table = Data();
    // Both must go: with only the rows cleared, a group would still count as filled and its
    // lookups would find nothing.
    table.rows.clear();
    table.filledGroups.clear();
}

bool StaticEnemyData::IsGroupFilled(int group) { return Data().filledGroups.contains(group); }

bool StaticEnemyData::HasBuiltInRows(int group) {
    return (group >= 1 && group <= kNormalAreas) ||
           (group > kDarkGroupBase && group <= kDarkGroupBase + static_cast<int>(std::size(kDarkAreaCurves))) ||
           (group > kTimeAttackGroupBase &&
            group <= kTimeAttackGroupBase + static_cast<int>(std::size(kTimeAttackHpRows)));
}

// A group counts as filled once its filler has run, whatever rows were stored in it before:
// a single row under a group's first id must not keep the rest of the group from being built.
void StaticEnemyData::FillGroup(int group) {
    // A group without built-in rows returns unmarked, so IsGroupFilled stays false for it however
    // often it is looked up.
    if (!HasBuiltInRows(group)) return;
    // Upper bounds are enough here, since the check above has turned away the gaps between the
    // three ranges.
    if (group <= kNormalAreas) {
        AddNormal(group);
    } else if (group <= kTimeAttackGroupBase) {
        AddDark(group - kDarkGroupBase);
    } else {
        AddTimeAttack(group - kTimeAttackGroupBase);
    }
    Data().filledGroups.insert(group);
}

void StaticEnemyData::AddNormal(int area) {
    // Area 3 starts 80 rows in, at mission 3001.
    const auto* first = std::begin(kNormalEnemyStatRows) + (area - 1) * kStagesPerArea;
    for (const auto* row = first; row != first + kStagesPerArea; ++row) {
        AddHumanEnemyCurve(row->missionId, row->level, row->maxHp, row->attack, 0);
    }
}

void StaticEnemyData::AddDark(int area) {
    const auto& curve = kDarkAreaCurves[area - 1];
    for (int level = 1; level <= kDarkLevels; ++level) {
        const auto row = DarkStatRow(curve, level);
        AddHumanEnemyCurve(row.missionId, row.level, row.maxHp, row.attack, 0);
    }
}

void StaticEnemyData::AddTimeAttack(int area) {
    const auto& hp = kTimeAttackHpRows[area - 1].maxHp;
    for (int stage = 1; stage <= static_cast<int>(hp.size()); ++stage) {
        // Area 2, stage 5 gives (2000 + 2) * 1000 + 5 = 2002005. The stage number doubles as the
        // level, and the attack is stored as 0.
        const int missionId = (kTimeAttackGroupBase + area) * 1000 + stage;
        AddHumanEnemyCurve(missionId, stage, hp[stage - 1], 0, 0);
    }
}
