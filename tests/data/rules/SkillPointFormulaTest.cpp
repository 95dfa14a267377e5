/*
 * Checks the points needed for the next level and the effect that a weapon type gains at a level.
 * The path rules hand out a reference to one shared record that the next rule call overwrites,
 * while the result of GetNextEffect has to outlast later calls.
 */
#include <gtest/gtest.h>

#include "data/rules/SkillPointFormula.h"

namespace {

WeaponGainEffect Gain(EffectType type, int value) { return WeaponGainEffect().AssignValue(type, value); }

}  // namespace

// The two points fit 100 + 50 * level: level 0 needs 100 and level 19 needs 100 + 950 = 1050.
TEST(SkillPointFormula, PointsNeededGrowByFiftyALevel) {
    EXPECT_EQ(SkillPointFormula::CalNextSkillPointLevel(0), 100.0f);
    EXPECT_EQ(SkillPointFormula::CalNextSkillPointLevel(19), 1050.0f);
}

TEST(SkillPointFormula, NextEffectFollowsThePathOfTheWeaponType) {
    struct Case {
        int level;
        WeaponType type;
        WeaponGainEffect expected;
    };
    // Levels 0 and 20 and the two-handed sword expect None with 0, the result where a path has no
    // effect to give.
    const Case cases[] = {
        {7, WeaponType::DaggerWeapon, Gain(EffectType::CriticalDamage, 2)},
        {19, WeaponType::SingleHandWeapon, Gain(EffectType::CriticalDamage, 5)},
        {16, WeaponType::Gun, Gain(EffectType::CriticalChance, 1)},
        {17, WeaponType::Punch, Gain(EffectType::AttackUp, 1)},
        {9, WeaponType::Gun, Gain(EffectType::CriticalDamage, 3)},
        {16, WeaponType::SingleHandWeapon, Gain(EffectType::CriticalChance, 3)},
        {1, WeaponType::Punch, Gain(EffectType::DefUp, 1)},
        {2, WeaponType::DaggerWeapon, Gain(EffectType::ApUp, 1)},
        {20, WeaponType::Gun, Gain(EffectType::None, 0)},
        {0, WeaponType::Punch, Gain(EffectType::None, 0)},
        {5, WeaponType::TwoHandSword, Gain(EffectType::None, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", weapon type " << static_cast<int>(c.type));
        EXPECT_EQ(SkillPointFormula::GetNextEffect(c.level, c.type), c.expected);
    }
}

TEST(SkillPointFormula, PathRulesShareOneRecordButNextEffectDoesNot) {
    WeaponGainEffect& first = SkillPointFormula::CalAttackTypeByLevel(19);
    EXPECT_EQ(first, Gain(EffectType::AttackUp, 3));
    WeaponGainEffect& second = SkillPointFormula::CalDefTypeByLevel(13);
    EXPECT_EQ(&first, &second);
    // Read through the first reference, yet it shows the result for level 13, because the second
    // call wrote over the AttackUp 3 of level 19.
    EXPECT_EQ(first, Gain(EffectType::CriticalDamage, 2));

    const WeaponGainEffect own = SkillPointFormula::GetNextEffect(19, WeaponType::DaggerWeapon);
    // Called only to change the shared record; own must still hold its earlier effect.
    SkillPointFormula::CalCriticalDamageUpByLevel(1);
    EXPECT_EQ(own, Gain(EffectType::AttackUp, 3));
}
