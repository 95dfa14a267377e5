/*
 * Checks how a unit's base values, buffs, runes and tower skills combine into its speed, hit
 * points and attack, and which of them count for the hero alone. Tests make a unit of a given
 * role, write its fields directly and read the derived values, which follow the fields at each
 * read. The later tests run the initialisers: an enemy from its table block, the hero with or
 * without healing, and the weapon slots with the bullet path.
 */
#include "battle/combat/AbilitiesData.h"

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "battle/skills/BattleSkillManager.h"
#include "platform/core/GameObject.h"

namespace {

using combat_testing::CombatTest;

class AbilitiesDataTest : public CombatTest {};

TEST_F(AbilitiesDataTest, RunSpeedStaysWithinItsRange) {
    auto* unit = MakeUnit<AbilitiesData>(RoleType::Player);
    unit->_baseRunSpeed = 1;
    // A FreezeSpd of 0 would stop the unit, but the speed is held at the lower limit of 0.6.
    // Further down a walkSpeed of 2 meets the upper limit of 1.5.
    unit->buffData.FreezeSpd = 0;
    EXPECT_FLOAT_EQ(unit->runSpeed(), 0.6f);
    unit->buffData.FreezeSpd = 1;
    unit->buffData.walkSpeed = 2;
    EXPECT_FLOAT_EQ(unit->runSpeed(), 1.5f);
}

TEST_F(AbilitiesDataTest, HpBarClampsCurrentHpAndSurvivesZeroMaximum) {
    auto* unit = MakeUnit<AbilitiesData>(RoleType::Player);
    unit->_baseHp = 100;
    unit->extraHp = 50;
    // 140 fits while the maximum is 100 + 50. Once the extra is gone, reading the bar also writes
    // the lowered 100 back to currentHp, so the read changes the unit.
    unit->currentHp = 140;
    unit->extraHp = 0;
    EXPECT_FLOAT_EQ(unit->HpBarValue(), 1.0f);
    EXPECT_FLOAT_EQ(unit->currentHp, 100.0f);
    // With a maximum of 0 the ratio has no meaning, and the bar has to give 0 instead of dividing.
    unit->_baseHp = 0;
    EXPECT_FLOAT_EQ(unit->HpBarValue(), 0.0f);
}

TEST_F(AbilitiesDataTest, DamagePowerOfTheHeroFollowsItsCombo) {
    auto* hero = MakeUnit<AbilitiesData>(RoleType::Player);
    hero->_comboAtk = 0.05f;
    // The combo lifts the hero's 1.2 to 1.4, yet 0.8 further down stays as set, and an enemy with
    // the same combo gets no lift at all.
    hero->SetDamagePower(1.2f);
    EXPECT_FLOAT_EQ(hero->damagePower(), 1.4f);
    hero->SetDamagePower(0.8f);
    EXPECT_FLOAT_EQ(hero->damagePower(), 0.8f);
    auto* enemy = MakeUnit<AbilitiesData>(RoleType::Enemy_Normal);
    enemy->_comboAtk = 0.05f;
    enemy->SetDamagePower(1.2f);
    EXPECT_FLOAT_EQ(enemy->damagePower(), 1.2f);
}

TEST_F(AbilitiesDataTest, RoleTests) {
    struct Case {
        RoleType role;
        ZombieType zombie;
        bool enemy, boss, object;
    };
    // Every role in the table except Player and Pet counts as an enemy, even None and Object. For
    // zombies the type decides about the boss: Tank and Boomer are bosses, Dog is not.
    const Case cases[] = {
        {RoleType::Player, ZombieType::None, false, false, false},
        {RoleType::Pet, ZombieType::None, false, false, false},
        {RoleType::Object, ZombieType::None, true, false, true},
        {RoleType::None, ZombieType::None, true, false, false},
        {RoleType::Enemy_Boss, ZombieType::None, true, true, false},
        {RoleType::Enemy_MiniBoss, ZombieType::None, true, true, false},
        {RoleType::Enemy_Zombie, ZombieType::Dog, true, false, false},
        {RoleType::Enemy_Zombie, ZombieType::Tank, true, true, false},
        {RoleType::Enemy_Zombie, ZombieType::Boomer, true, true, false},
    };
    // One unit is reused for all rows, so the role tests must read both fields anew at each call.
    auto* unit = MakeUnit<AbilitiesData>(RoleType::Player);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role) * 10 + static_cast<int>(c.zombie));
        unit->roleType_ = c.role;
        unit->zombieType = c.zombie;
        EXPECT_EQ(unit->IsGameEnemy(), c.enemy);
        EXPECT_EQ(unit->IsBossRole(), c.boss);
        EXPECT_EQ(unit->IsGameProtectedObject(), c.object);
    }
}

TEST_F(AbilitiesDataTest, HeroRunesAndTowerSkillsRaiseOnlyTheHerosSide) {
    battle->runes[RuneAffectType::MeleeDamage] = 5;
    battle->runes[RuneAffectType::MagicDamage] = 3;
    battle->runes[RuneAffectType::AttackSpeed_Percent] = 0.5f;
    battle->towerSkills[UnlimitedTowerSkill::MeleeAttack] = 10;
    BattleSkillManager::shootDmgPercent = 1.5f;
    for (RoleType role : {RoleType::Player, RoleType::Enemy_Normal}) {
        SCOPED_TRACE(static_cast<int>(role));
        auto* unit = MakeUnit<AbilitiesData>(role);
        unit->_baseAttack = 100;
        unit->_baseShootAttack = 100;
        unit->buffData.attack = 0.1f;
        unit->buffData.rageAttack = 1;
        unit->buffData.ShootAttack = 0.5f;
        const bool hero = role == RoleType::Player;
        // The rune's 5 and the tower skill's 10 are added before the factors: 115 * 1.1 * 2 = 253
        // for the hero, against 220 for the enemy.
        EXPECT_FLOAT_EQ(unit->currentAttack(), (hero ? 115.0f : 100.0f) * 1.1f * 2);
        // For the hero the buff's 0.5 and the skill's 1.5 sum to a factor of 2 instead of
        // multiplying: 103 * 2 * 2 = 412. The enemy gets 100 * 1.5 * 2 = 300.
        EXPECT_FLOAT_EQ(unit->currentShootAttack(), hero ? 103.0f * 2.0f * 2 : 100.0f * 1.5f * 2);
        EXPECT_FLOAT_EQ(unit->currentAttackSpeed(), hero ? 1.5f : 1.0f);
    }
}

TEST_F(AbilitiesDataTest, EnemyStatisticsComeFromItsTableBlock) {
    auto* enemy = MakeUnit<AbilitiesData>(RoleType::Enemy_Normal);
    eng::Animator* animator = AddAnimator(enemy)->getAnimator();
    // No run speed is negative, so the match at the end shows that the initialiser wrote this
    // parameter.
    animator->SetFloat("RunMultiplier", -1);
    // The coin bonus and the buff stand for leftovers of earlier use, which the initialiser must
    // clear.
    enemy->coinBonus = 3;
    enemy->buffData.attack = 2;
    ExtraAbilitiesData block;
    block.hp = 500;
    block.attack = 40;
    enemy->InitEnemyAbilitiesData(block, true);
    EXPECT_GT(enemy->MaxHp(), 0.0f);
    EXPECT_FLOAT_EQ(enemy->currentHp, enemy->MaxHp());
    EXPECT_FLOAT_EQ(enemy->baseShootAttack(), enemy->baseAttack());
    EXPECT_FLOAT_EQ(enemy->coinBonus, 0.0f);
    EXPECT_FLOAT_EQ(enemy->buffData.attack, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunMultiplier"), enemy->runSpeed()) << "the run speed reaches the animator";
}

TEST_F(AbilitiesDataTest, HeroKeepsItsHitPointRatioUnlessHealed) {
    auto* hero = MakeUnit<AbilitiesData>(RoleType::Player);
    hero->InitAbilitiesData(nullptr, false);
    hero->extraHp = 200;
    // The hero is at half its hit points here. Without healing the share is carried over to the
    // new maximum, not the number 100; with healing it is filled up.
    hero->currentHp = 100;
    hero->InitAbilitiesData(nullptr, false);
    EXPECT_FLOAT_EQ(hero->currentHp, hero->MaxHp() / 2);
    hero->InitAbilitiesData(nullptr, true);
    EXPECT_FLOAT_EQ(hero->currentHp, hero->MaxHp());
}

TEST_F(AbilitiesDataTest, EmptyWeaponSlotsHoldPunchesAndNoStaffGivesBulletZero) {
    auto* hero = MakeUnit<AbilitiesData>(RoleType::Player);
    // An empty slot receives a real item with id 0 and the punch type, so the list holds no null
    // entries.
    hero->InitPlayerWeaponAndEquipment();
    for (const auto& weapon : hero->weaponList) {
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->itemId, 0);
        EXPECT_EQ(weapon->weaponType, WeaponType::Punch);
    }
    EXPECT_EQ(hero->magicBulletPath, "Prefabs/PlayerBall/Player15001_Ball_0");
    auto staff = std::make_shared<GameItem>();
    // The staff's id selects the bullet: 12003 gives the path ending in 3, and no staff gives 0.
    // The path is read after RefreshWeaponElement, which follows the change of equipment.
    staff->itemId = 12003;
    Equip(EquipSlot::Staff, staff);
    hero->RefreshWeaponElement();
    EXPECT_EQ(hero->magicBulletPath, "Prefabs/PlayerBall/Player15001_Ball_3");
}

}  // namespace
