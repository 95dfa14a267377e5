#pragma once
// Every enemy template id that the stage tables name: the wave rows of the normal maps (the
// dark maps repeat them), the boss lists and the time-attack sessions, ascending. The enemy
// templates ("Prefabs/Enemy/" + id) must exist for each of them; 60001 is also the spawner's
// fallback template.
#include <array>
#include <cstddef>

#include "data/stages/BossAndTimeAttackRows.h"
#include "data/stages/NormalWaveRows.h"

namespace stage_enemy_ids {

inline constexpr int kLowest = 60000;
inline constexpr int kHighest = 72999;
inline constexpr std::size_t kRange = kHighest - kLowest + 1;

// Marks every id the tables use; an id outside the range fails the compilation.
constexpr std::array<bool, kRange> UsedIds() {
    std::array<bool, kRange> used{};
    auto mark = [&used](int id) {
        if (id == 0) return;
        if (id < kLowest || id > kHighest) throw "an enemy id lies outside the range of enemy templates";
        used[static_cast<std::size_t>(id - kLowest)] = true;
    };
    for (const auto& row : kNormalWaveRows) {
        for (int id : row.enemy) mark(id);
    }
    for (const auto& row : kBossRows) {
        for (int id : row.randBoss) mark(id);
    }
    for (const auto& row : kTimeAttackRows) {
        for (int id : row.enemy) mark(id);
    }
    return used;
}

constexpr std::size_t CountUsed() {
    std::size_t n = 0;
    for (bool b : UsedIds()) n += b ? 1 : 0;
    return n;
}

constexpr auto Collect() {
    std::array<int, CountUsed()> ids{};
    const auto used = UsedIds();
    std::size_t next = 0;
    for (std::size_t i = 0; i < kRange; ++i) {
        if (used[i]) ids[next++] = kLowest + static_cast<int>(i);
    }
    return ids;
}

}  // namespace stage_enemy_ids

inline constexpr auto kEnemyIdsUsedByStages = stage_enemy_ids::Collect();
