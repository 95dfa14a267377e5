/*
 * Keeps one rule of costs and effects per tower skill, and the summed bonuses of the learnt
 * skills. The value and cost functions find their rule through skillRequire, which runs Init on
 * the first read, so they need no call beforehand. InstallUnlimitedSkill turns the levels handed
 * to it into one totals record; a level that changes later shows there only after another install.
 * A StaticReset hook returns rules, filled flag and totals to their starting state together.
 */
#include "data/stages/StaticUnlimitedTowerData.h"

#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {

struct TowerSkillRow {
    UnlimitedTowerSkill skill;
    int unlockReq;
    int upgradeReq;
    int maxLv;
    float baseEffect;
    float upgradeEffect;
};

inline constexpr TowerSkillRow kTowerSkillRows[] = {
    {UnlimitedTowerSkill::Attack, 500, 100, 100, 10, 1},
    {UnlimitedTowerSkill::MagicAttack, 500, 100, 100, 20, 2},
    {UnlimitedTowerSkill::MeleeAttack, 500, 100, 100, 20, 2},
    {UnlimitedTowerSkill::EnemyDamage, 500, 100, 100, 10, 1},
    {UnlimitedTowerSkill::BossDamage, 500, 100, 100, 20, 2},
    {UnlimitedTowerSkill::FireDamage, 500, 100, 100, 30, 3},
    {UnlimitedTowerSkill::ToxicDamage, 500, 100, 100, 30, 3},
    {UnlimitedTowerSkill::LightningDamage, 500, 100, 100, 30, 3},
    {UnlimitedTowerSkill::Hp, 500, 100, 100, 200, 20},
    {UnlimitedTowerSkill::ReduceDamage, 500, 100, 100, 10, 1},
    {UnlimitedTowerSkill::MagicReduceDamage, 500, 100, 100, 20, 2},
    {UnlimitedTowerSkill::MeleeReduceDamage, 500, 100, 100, 20, 2},
    {UnlimitedTowerSkill::RedHeart, 500, 100, 100, 10, 1},
    {UnlimitedTowerSkill::ChangeHeroCD, 1000, 100, 100, 1, 0.3f},
    {UnlimitedTowerSkill::KillEnemyRestoreOtherHeroHp, 1000, 100, 100, 10, 0.1f},
    {UnlimitedTowerSkill::ChangeHeroAddAttack, 500, 100, 100, 50, 50},
    {UnlimitedTowerSkill::MainHeroHaveSubHeroPower, 2000, 100, 100, 5, 0.5f},
    {UnlimitedTowerSkill::ChangeHeroInvincible, 500, 100, 100, 3, 1},
    {UnlimitedTowerSkill::LevelLimited, 10000, 10000, 10, 1, 1},
};

// Skill numbers start at 1, so row i must hold skill i + 1. Together with the size check this
// proves that each number from 1 to kTowerSkillCount has a row, which the range test in
// InstallUnlimitedSkill relies on.
constexpr bool RowsInSkillOrder() {
    for (std::size_t i = 0; i < std::size(kTowerSkillRows); ++i) {
        if (static_cast<int>(kTowerSkillRows[i].skill) != static_cast<int>(i) + 1) return false;
    }
    return true;
}
static_assert(std::size(kTowerSkillRows) == kTowerSkillCount);
static_assert(RowsInSkillOrder(), "one row per skill, in skill order");

struct State {
    std::map<UnlimitedTowerSkill, UTSkillData> skillRequire;
    bool filled = false;
    PlayerUTSkillData totals;
};

State& Data() {
    static State state;
    static const bool registered = eng::StaticReset::Add([] { state = {}; });
    (void)registered;
    return state;
}

// Null when the skill has no row. The pointer leads into a map node, so it survives further rows
// being added but not a reset.
const UTSkillData* FindRule(UnlimitedTowerSkill skill) {
    const auto& rules = StaticUnlimitedTowerData::skillRequire();
    const auto it = rules.find(skill);
    return it == rules.end() ? nullptr : &it->second;
}

// A skill missing from the map reads as level 0, and the lookup does not insert it.
int LearntLevel(UnlimitedTowerSkill skill, const TowerSkillLevels& learnt) {
    const auto it = learnt.find(static_cast<int>(skill));
    return it == learnt.end() ? 0 : it->second;
}

}  // namespace

const std::map<UnlimitedTowerSkill, UTSkillData>& StaticUnlimitedTowerData::skillRequire() {
    // a row added before the first read must not stand in for the whole table
    if (!Data().filled) Init();
    return Data().skillRequire;
}

const PlayerUTSkillData& StaticUnlimitedTowerData::PlayerUnlimitedSkillClass() { return Data().totals; }

// Running it again changes nothing, since AddData leaves existing rows alone; a row added by hand
// earlier survives for the same reason.
void StaticUnlimitedTowerData::Init() {
    for (const auto& row : kTowerSkillRows) {
        AddData(row.skill, row.unlockReq, row.upgradeReq, row.maxLv, row.baseEffect, row.upgradeEffect);
    }
    // AddData reaches the map through Data() and not through skillRequire(), which would start
    // Init again while this flag is still false.
    Data().filled = true;
}

void StaticUnlimitedTowerData::AddData(UnlimitedTowerSkill skill, int unlockReq, int upgradeReq, int maxLv,
                                       float baseEffect, float upgradeEffect) {
    // UTSkillData takes maxLv first, while the parameters have it third; all three are ints, so a
    // mixed-up order would still compile.
    Data().skillRequire.try_emplace(skill, UTSkillData{maxLv, unlockReq, upgradeReq, baseEffect, upgradeEffect});
}

float StaticUnlimitedTowerData::GetUnlimitedSkillValue(UnlimitedTowerSkill skill, const TowerSkillLevels& learnt) {
    const int level = LearntLevel(skill, learnt);
    // Tested before the rule lookup, so a skill that is not learnt never logs a missing rule.
    if (level < 1) return 0.0f;
    const auto* rule = FindRule(skill);
    if (rule == nullptr) {
        eng::Log::ErrorF("StaticUnlimitedTowerData: no rule for tower skill {0}", static_cast<int>(skill));
        return 0.0f;
    }
    // The first level already adds one step to the base: Attack gives 10 + 1 x 1 = 11 at level 1
    // and 110 at level 100.
    const float perLevel = rule->upgradeEffect * static_cast<float>(level);
    return rule->baseEffect + perLevel;
}

void StaticUnlimitedTowerData::InstallUnlimitedSkill(const TowerSkillLevels& learnt) {
    // Summed from zero in a local and stored at the end, so skills no longer learnt drop out and
    // repeated installs do not pile up.
    PlayerUTSkillData totals;
    for (const auto& [number, level] : learnt) {
        // Checked before the cast, so the switch, which has no default, sees known skills only.
        if (number < 1 || number > kTowerSkillCount) continue;
        const auto skill = static_cast<UnlimitedTowerSkill>(number);
        const float v = GetUnlimitedSkillValue(skill, learnt);
        switch (skill) {
            // The general skill counts for both kinds, on top of the special one: Attack and
            // MagicAttack at level 5 give 15 and 30, so MagicAttack totals 45 and MeleeAttack 15.
            // ReduceDamage works the same way.
            case UnlimitedTowerSkill::Attack:
                totals.MagicAttack += v;
                totals.MeleeAttack += v;
                break;
            case UnlimitedTowerSkill::ReduceDamage:
                totals.MagicReduceDamage += v;
                totals.MeleeReduceDamage += v;
                break;
            case UnlimitedTowerSkill::MagicAttack: totals.MagicAttack += v; break;
            case UnlimitedTowerSkill::MeleeAttack: totals.MeleeAttack += v; break;
            case UnlimitedTowerSkill::EnemyDamage: totals.EnemyDamage += v; break;
            case UnlimitedTowerSkill::BossDamage: totals.BossDamage += v; break;
            case UnlimitedTowerSkill::FireDamage: totals.FireDamage += v; break;
            case UnlimitedTowerSkill::ToxicDamage: totals.ToxicDamage += v; break;
            case UnlimitedTowerSkill::LightningDamage: totals.LightningDamage += v; break;
            case UnlimitedTowerSkill::Hp: totals.Hp += v; break;
            case UnlimitedTowerSkill::MagicReduceDamage: totals.MagicReduceDamage += v; break;
            case UnlimitedTowerSkill::MeleeReduceDamage: totals.MeleeReduceDamage += v; break;
            case UnlimitedTowerSkill::RedHeart: totals.RedHeart += v; break;
            case UnlimitedTowerSkill::ChangeHeroCD: totals.ChangeHeroCD += v; break;
            case UnlimitedTowerSkill::KillEnemyRestoreOtherHeroHp: totals.KillEnemyRestoreOtherHeroHp += v; break;
            case UnlimitedTowerSkill::ChangeHeroAddAttack: totals.ChangeHeroAddAttack += v; break;
            case UnlimitedTowerSkill::MainHeroHaveSubHeroPower: totals.MainHeroHaveSubHeroPower += v; break;
            case UnlimitedTowerSkill::ChangeHeroInvincible: totals.ChangeHeroInvincible += v; break;
            case UnlimitedTowerSkill::LevelLimited: totals.LevelLimited += v; break;
        }
    }
    Data().totals = totals;
}

std::optional<int> StaticUnlimitedTowerData::NextLevelCost(UnlimitedTowerSkill skill, int level) {
    const auto* rule = FindRule(skill);
    if (rule == nullptr || level < 0 || level >= rule->maxLv) return std::nullopt;
    // Each raise costs more than the one before: Attack takes 500 to learn, 100 from level 1 to 2
    // and 200 from 2 to 3.
    return level == 0 ? rule->unlockReq : rule->upgradeReq * level;
}

int64_t StaticUnlimitedTowerData::CoinsSpent(UnlimitedTowerSkill skill, int level) {
    const auto* rule = FindRule(skill);
    if (rule == nullptr || level <= 0) return 0;
    // The sum 1 + 2 + ... + (level - 1), matching the steps of NextLevelCost. Attack at level 4
    // has 6 raises: 500 + 100 x 6 = 1100. The level is widened before the product so that it
    // cannot overflow an int, and it is not capped at maxLv.
    const int64_t raises = static_cast<int64_t>(level) * (level - 1) / 2;
    return rule->unlockReq + rule->upgradeReq * raises;
}
