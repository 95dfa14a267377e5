#pragma once
// The enemy statistics that are known in full: the hit points of the time-attack stages and the
// curves of the dark areas. The normal areas' rows are in NormalEnemyStatRows.h.
#include <array>
#include <cstddef>

#include "battle/enemies/EnemyStatRow.h"

// Max HP of the ten stages of one time-attack area; attack and defence are 0 in every stage (a
// run is against the clock: the raw damage of a hit is still at least 1, before the hero's
// resistances).
struct TimeAttackHpRow {
    int area;
    std::array<int, 10> maxHp;
};

inline constexpr TimeAttackHpRow kTimeAttackHpRows[] = {
    {1, {500, 750, 1000, 1250, 1500, 2000, 2500, 3000, 3500, 4000}},
    {2, {1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7000, 8000}},
    {3, {2000, 3250, 4500, 5750, 7000, 8500, 12000, 14000, 16000, 18000}},
    {4, {3000, 5000, 7000, 9000, 11000, 13500, 16000, 18500, 21000, 23500}},
};

// A dark area's statistics grow from level 1 by banded steps: the hit-point step starts at
// hpStep and grows by hpGrowth per level, the attack step is attackStep; each step is rounded
// (halves up) before it is added. The last two columns are the level-40 values the curve must
// reach.
struct DarkAreaCurve {
    int group;
    int maxHp1;
    int hpStep;
    double hpGrowth;
    int attack1;
    double attackStep;
    int maxHpAt40;
    int attackAt40;
};

inline constexpr DarkAreaCurve kDarkAreaCurves[] = {
    {101, 2000, 50, 1.5, 250, 2, 12419, 496},
    {102, 2100, 60, 3, 300, 2.5, 18009, 617},
    {103, 2200, 70, 5, 350, 3, 25025, 719},
    {104, 2500, 72, 6, 400, 6, 28414, 1138},
    {105, 3000, 75, 7, 500, 8, 32126, 1484},
    {106, 3500, 78, 7, 600, 10, 32995, 1830},
    {107, 3500, 288, 8, 750, 16, 61668, 2718},
    {108, 4500, 360, 10, 900, 18, 77210, 3114},
    {109, 6000, 600, 20, 1050, 25, 136660, 4125},
    {110, 8000, 800, 40, 1300, 30, 220120, 4990},
};

inline constexpr int kDarkLevels = 40;

// Band factor of the step from `level` to the next one.
constexpr int DarkBandFactor(int level) {
    return level <= 3 ? 1 : level <= 13 ? 2 : level <= 23 ? 3 : level <= 33 ? 4 : 5;
}

// x taken to the nearest integer, halves upward (every step here is positive).
constexpr int RoundHalfUp(double x) { return static_cast<int>(x + 0.5); }

constexpr EnemyStatRow DarkStatRow(const DarkAreaCurve& curve, int level) {
    int hp = curve.maxHp1;
    int attack = curve.attack1;
    for (int l = 1; l < level; ++l) {
        hp += RoundHalfUp(DarkBandFactor(l) * (curve.hpStep + curve.hpGrowth * (l - 1)));
        attack += RoundHalfUp(DarkBandFactor(l) * curve.attackStep);
    }
    return {curve.group * 1000 + level, level, hp, attack};
}

constexpr bool DarkCurvesReachTheirChecks() {
    for (const auto& curve : kDarkAreaCurves) {
        const auto last = DarkStatRow(curve, kDarkLevels);
        if (last.maxHp != curve.maxHpAt40 || last.attack != curve.attackAt40) return false;
    }
    return true;
}

constexpr bool RowsRunInAreaOrder() {
    for (std::size_t i = 0; i < std::size(kTimeAttackHpRows); ++i) {
        if (kTimeAttackHpRows[i].area != static_cast<int>(i) + 1) return false;
    }
    for (std::size_t i = 0; i < std::size(kDarkAreaCurves); ++i) {
        if (kDarkAreaCurves[i].group != 101 + static_cast<int>(i)) return false;
    }
    return true;
}

static_assert(std::size(kTimeAttackHpRows) == 4);
static_assert(std::size(kDarkAreaCurves) == 10);
static_assert(RowsRunInAreaOrder(), "the fillers index these rows by area");
static_assert(DarkCurvesReachTheirChecks(), "a dark curve misses its level-40 values");
