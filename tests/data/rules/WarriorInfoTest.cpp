/*
 * Checks the starting values of the fighter records and what Reset leaves behind. Reset does not
 * restore a new record: some fields get values of their own, two keep what they had, and the rest
 * return to their defaults.
 */
#include <gtest/gtest.h>

#include "data/rules/FighterRecords.h"
#include "data/rules/WarriorInfo.h"

namespace {

// Both a new record and a reset one hold RageCharge in all three slots.
const std::array<SkillTreeType, 3> kNoSkills = {SkillTreeType::RageCharge, SkillTreeType::RageCharge,
                                                SkillTreeType::RageCharge};

}  // namespace

TEST(WarriorInfo, NewRecordDefaults) {
    const WarriorInfo info;
    EXPECT_EQ(info.criticalChangeRate, 5.0f);
    EXPECT_EQ(info.criticalDamageRate, 30.0f);
    EXPECT_EQ(info.skillDamage, 25.0f);
    EXPECT_EQ(info.attackSpeed, 11.0f);
    EXPECT_EQ(info.dodgeEffectiveTime, 0.58f);
    EXPECT_EQ(info.hurtChance, 100.0f);
    EXPECT_EQ(info.hpPotionLimit, 1.0f);
    EXPECT_EQ(info.combatItemType, SubActionButtonMode::HpPotion);
    EXPECT_EQ(info.damageDPS, 1.0f);
    EXPECT_EQ(info.toughness, 1.0f);
    EXPECT_EQ(info.skillPower, 1.0f);
    EXPECT_EQ(info.power, 0.0f);
    EXPECT_EQ(info.criticalResist, 0.0f);
    EXPECT_EQ(info.combatSkillType, kNoSkills);
}

TEST(WarriorInfo, ResetClearsToItsOwnValuesAndKeepsTheMultipliers) {
    WarriorInfo info;
    // These fields are moved off their defaults first, so that a field Reset skips can be told
    // from one it sets.
    info.hpModify = 2;
    info.skillDamageAddOn = 7;
    info.hp = 900;
    info.attack = 40;
    info.runSpeed = 3;
    info.hpPotionLimit = 3;
    info.combatItemType = SubActionButtonMode::Turret;
    info.combatSkillType[1] = SkillTreeType::isGunFire;
    info.Reset();

    // Reset gives 0 here where a new record has 5, and further down skillDamage 10 instead of 25
    // and criticalResist 10 instead of 0.
    EXPECT_EQ(info.criticalChangeRate, 0.0f);
    EXPECT_EQ(info.criticalDamageRate, 0.0f);
    EXPECT_EQ(info.skillDamage, 10.0f);
    EXPECT_EQ(info.criticalResist, 10.0f);
    EXPECT_EQ(info.toughness, 0.0f);
    EXPECT_EQ(info.skillPower, 0.0f);
    EXPECT_EQ(info.damageDPS, 1.0f);
    // The only two changed fields that survive the reset.
    EXPECT_EQ(info.hpModify, 2.0f);
    EXPECT_EQ(info.skillDamageAddOn, 7.0f);
    EXPECT_EQ(info.combatSkillType, kNoSkills);

    // everything else reads as in a new record
    WarriorInfo expected;
    // Starts from a new record and changes just the fields where Reset differs. The comparison of
    // whole records then also covers hp, attack, runSpeed, the potion limit going from 3 back to 1
    // and the item going from Turret back to HpPotion.
    expected.toughness = 0;
    expected.skillPower = 0;
    expected.criticalChangeRate = 0;
    expected.criticalDamageRate = 0;
    expected.skillDamage = 10;
    expected.criticalResist = 10;
    expected.hpModify = 2;
    expected.skillDamageAddOn = 7;
    EXPECT_EQ(info, expected);
}

TEST(WarriorInfo, CompanionRecordDefaults) {
    // The two speeds start at 1 and not at 0 like the other values checked here.
    const ExtraAbilitiesData block;
    EXPECT_EQ(block.walkSpeed, 1.0f);
    EXPECT_EQ(block.FreezeSpd, 1.0f);
    EXPECT_EQ(block.hp, 0.0f);
    EXPECT_EQ(block.skillDamage, 0.0f);

    const AddonEffectClass effect;
    EXPECT_TRUE(effect.locked);
    EXPECT_EQ(effect.effectValue, 0.0f);
    EXPECT_EQ(effect.effectType, EffectType::None);
    EXPECT_EQ(effect.unLockRare, 0);

    const TempWarriorInfo temp;
    EXPECT_EQ(temp.weapon, nullptr);
    EXPECT_EQ(temp.legs, nullptr);
    EXPECT_EQ(temp.bombDamage, 0.0f);
}
