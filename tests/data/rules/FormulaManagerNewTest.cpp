/*
 * Tests how the player's WarriorInfo is computed from the hero record, its worn items and their
 * add-on effects, and how the power ratings are derived. The fixture gives a plain level 1 hero; a
 * test changes that record or puts on items, then calls Build or Rate, which compute everything
 * afresh. Equipment is reached through the slot map into the bag, so an item counts while a slot
 * points at it. The potion value also depends on the static table that the fixture loads through
 * EquipGrowth::Init.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/rules/CurrentHero.h"
#include "data/rules/EquipGrowth.h"
#include "data/rules/FormulaManagerNew.h"
#include "data/rules/RulesFixture.h"
#include "data/profile/CommonUtil.h"

namespace {

// Sets effectType, the field the calculation reads, and leaves qv_EffectType at its default.
AddonEffectClass Stat(EffectType effect, float value) {
    AddonEffectClass addOn;
    addOn.effectType = effect;
    addOn.effectValue = value;
    return addOn;
}

}  // namespace

// The profile's hero record as a new player's: vigor 600, strength 10, the other attributes 0,
// combat item level 1; it wears nothing.
class FormulaManagerNewTest : public rules_testing::RulesTest {
protected:
    FormulaManagerNewTest() {
        hero().warriorLv = 1;
        hero().warriorVigor = 600;
        hero().warriorStrength = 10;
        hero().warriorStamina = 0;
        hero().warriorResistance = 0;
        hero().warriorIntelligence = 0;
        // Build looks up the potion effect in this table, so it must be loaded before the first
        // calculation.
        EquipGrowth::Init();
    }

    // Reads the hero record as it stands at the call, so a test can change the hero or a worn item
    // and build again to see the difference.
    WarriorInfo Build() { return FormulaManagerNew::CalculatePlayerAbilitiesValue(hero(), 4, nullptr); }

    // A worn helmet without a trait whose stored defence is `def`; its add-on list as given.
    std::shared_ptr<GameEquip> WearHelmet(float def, std::vector<AddonEffectClass> addOns = {}) {
        auto helmet = Equip(13999, QV_ItemType::Armor, EquipmentType::Helmet, RarityType::Worn, 1, 2);
        helmet->equipDef = def;
        helmet->addOnEffect = std::move(addOns);
        // The returned pointer is the worn item itself, so later changes through it show up in the
        // next Build.
        return Wear(EquipSlot::Armor, helmet);
    }
};

TEST_F(FormulaManagerNewTest, AHeroWithoutEquipment) {
    const WarriorInfo info = Build();
    EXPECT_EQ(info.basicHp, 600.0f);
    EXPECT_EQ(info.hp, 600.0f);
    EXPECT_EQ(info.attack, 10.0f);
    EXPECT_EQ(info.defense, 0.0f);
    EXPECT_EQ(info.fp, 100.0f);
    EXPECT_EQ(info.criticalChangeRate, 5.0f);
    EXPECT_EQ(info.criticalDamageRate, 30.0f);
    EXPECT_EQ(info.skillDamage, 100.0f);  // 5 x (intelligence 0 + 20)
    EXPECT_EQ(info.fireDamage + info.iceDamage + info.thunderDamage, 0.0f);
    EXPECT_EQ(info.fireResist + info.iceResist + info.thunderResist, 0.0f);
    EXPECT_EQ(info.fasterReloadSpeed, 10.0f);
    EXPECT_EQ(info.weaponReduceEnergy, 5.0f);
    EXPECT_EQ(info.hpPotionLimit, 3.0f);
    EXPECT_EQ(info.combatItemCarryLimit, 5.0f);
    EXPECT_EQ(info.attackSpeed, 11.0f);
    EXPECT_EQ(info.runSpeed, 1.0f);
    EXPECT_EQ(info.weaponAtk, 1.0f);
    EXPECT_EQ(info.combatItemEffect, 62.0f);  // the potion of combat item level 1
    EXPECT_EQ(info.combatItemFinalEffect, 62.0f);
    // A second build must give the same record, which shows that nothing adds up from one call to
    // the next.
    EXPECT_EQ(info, Build());
}

TEST_F(FormulaManagerNewTest, LevelRaisesTheBaseValues) {
    hero().warriorLv = 11;
    hero().warriorResistance = 2;
    const WarriorInfo info = Build();
    // The hero is ten levels above level 1, which adds 10 to the attack of 10 that comes from
    // strength.
    EXPECT_EQ(info.attack, 10.0f + 10.0f);
    // Ten levels give one 10; the resistance of 2 gives the other, at 5 a point.
    EXPECT_EQ(info.defense, 10.0f + 10.0f);
    EXPECT_EQ(info.basicHp, 600.0f + 10.0f * CommonUtil::DEF_TO_HP_Ratio_For_Equip);
}

TEST_F(FormulaManagerNewTest, ThePotionFollowsTheProfilesHeroRecord) {
    hero().combatItemlevel = 2;
    // The copy must be made while the profile exists, because hero() refers to the profile's
    // record and cannot be used once the profile is dropped below.
    UserWarrior other = hero();
    other.combatItemlevel = 50;
    // The profile's level 2 wins over the 50 in the record passed in. Once there is no profile,
    // the passed record's level is used and gives 731.
    EXPECT_EQ(FormulaManagerNew::CalculatePlayerAbilitiesValue(other).combatItemEffect, 74.0f);
    SaveDataManager::UpdateUserProfile(nullptr);
    EXPECT_EQ(FormulaManagerNew::CalculatePlayerAbilitiesValue(other).combatItemEffect, 731.0f);
}

TEST_F(FormulaManagerNewTest, ElementalAttackPerStepOf75Attack) {
    // AddFireAtk 8 scales to 2 per step
    WearHelmet(0, {Stat(EffectType::AddFireAtk, 8)});
    struct Case {
        int strength;
        float fire;
    };
    // The scaled value is counted once, and once more for each full 75 attack. Without a weapon at
    // level 1 attack equals strength, so 149 gives 2 x (1 + 1) = 4 and 150 gives 2 x (1 + 2) = 6.
    for (const auto& c : {Case{74, 2}, Case{75, 4}, Case{149, 4}, Case{150, 6}}) {
        SCOPED_TRACE(c.strength);
        hero().warriorStrength = c.strength;
        EXPECT_EQ(Build().fireDamage, c.fire);
    }
}

TEST_F(FormulaManagerNewTest, ElementalResistancePerStepOf150HitPoints) {
    WearHelmet(0, {Stat(EffectType::AddIceDef, 5)});
    struct Case {
        int vigor;
        float ice;
    };
    // The same pattern with hit points: 299 holds one full step of 150 and gives 5 x (1 + 1) = 10,
    // and 300 holds two and gives 15. The helmet's defence is 0 so that it cannot shift the steps.
    for (const auto& c : {Case{149, 5}, Case{150, 10}, Case{299, 10}, Case{300, 15}}) {
        SCOPED_TRACE(c.vigor);
        hero().warriorVigor = c.vigor;
        EXPECT_EQ(Build().iceResist, c.ice);
    }
}

TEST_F(FormulaManagerNewTest, CriticalResistanceIsCappedAt100) {
    WearHelmet(0, {Stat(EffectType::CritDef, 40), Stat(EffectType::CritDef, 25)});
    EXPECT_EQ(Build().criticalResist, 100.0f);  // 80 + 50
    // Emptying the slot map takes the first helmet off. It stays in the bag, where its add-ons no
    // longer count.
    hero().warriorEquipSlot.clear();
    WearHelmet(0, {Stat(EffectType::CritDef, 49.5f)});
    // Critical resistance add-ons count double, so 49.5 gives 99, just below the cap.
    EXPECT_EQ(Build().criticalResist, 99.0f);
}

TEST_F(FormulaManagerNewTest, AddOnValueScaling) {
    struct Case {
        EffectType effect;
        float value;
        int scaled;
    };
    // The value is multiplied by a factor for its kind and then rounded up: a quarter for
    // AttackUp, a half for CounterAttackUp, double for BackstabAttackUp and CritDef. So AttackUp
    // 10 becomes 2.5 and then 3, while 8 gives exactly 2 and 8.04 goes up to 3. Rounding up moves
    // towards positive infinity, so -1.5 becomes -1.
    const Case cases[] = {
        {EffectType::AttackUp, 10, 3},        {EffectType::CounterAttackUp, 5, 3}, {EffectType::BackstabAttackUp, 1.2f, 3},
        {EffectType::CritDef, 0.4f, 1},       {EffectType::AddIceAtk, 1, 1},       {EffectType::BombDamage, 3, 2},
        {EffectType::HpUp, 7.2f, 8},          {EffectType::AttackUp, 8, 2},        {EffectType::AttackUp, 8.04f, 3},
        {EffectType::CritDef, 2.5f, 5},       {EffectType::None, -1.5f, -1},       {EffectType::RunSpeed, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EffectTypeName(c.effect) << " " << c.value);
        EXPECT_EQ(FormulaManagerNew::CalAddOnValue(c.effect, 500, 30, c.value, EquipmentType::Helmet), c.scaled);
    }
}

TEST_F(FormulaManagerNewTest, PercentKinds) {
    for (EffectType flat : {EffectType::HpUp, EffectType::AttackUp, EffectType::DefUp, EffectType::ApUp,
                            EffectType::AddFireDef, EffectType::AddLightAtk, EffectType::BombDamage}) {
        EXPECT_FALSE(FormulaManagerNew::IsAddOnPercent(flat)) << EffectTypeName(flat);
    }
    // None and the raw number 77 are included to show that a kind outside the flat ones is treated
    // as a percentage.
    for (EffectType percent : {EffectType::CriticalChance, EffectType::PickCoinUp, EffectType::CritDef,
                               EffectType::None, static_cast<EffectType>(77)}) {
        EXPECT_TRUE(FormulaManagerNew::IsAddOnPercent(percent)) << static_cast<int>(percent);
    }
}

TEST_F(FormulaManagerNewTest, OneEffectRaisesItsField) {
    // One record takes all the calls in turn, so each check looks at a field that the earlier
    // effects left alone.
    WarriorInfo info;
    FormulaManagerNew::AddAbilityToWarriorInfo(info, EffectType::CounterAttackUp, 5, 100, 1, false, EquipmentType::Ring);
    // The 5 is first scaled to 3, as in the scaling table, and then stored as a fraction, 0.03.
    EXPECT_FLOAT_EQ(info.comboAtk, 0.03f);
    FormulaManagerNew::AddAbilityToWarriorInfo(info, EffectType::PickCoinUp, 12, 100, 1, false, EquipmentType::Ring);
    EXPECT_FLOAT_EQ(info.coinBonus, 0.12f);
    FormulaManagerNew::AddAbilityToWarriorInfo(info, EffectType::RunSpeed, 50, 100, 1, false, EquipmentType::Ring);
    EXPECT_EQ(info.runSpeed, 1.0f);
    // a stone adds the rounded-up percent of the piece's main value, or its value as it is
    FormulaManagerNew::AddAbilityToWarriorInfo(info, EffectType::HpUp, 2.5f, 41, 1, true, EquipmentType::Ring);
    EXPECT_FLOAT_EQ(info.hpFromEquip, 1.03f);  // ceiling of 102.5, times 0.01
    FormulaManagerNew::AddAbilityToWarriorInfo(info, EffectType::DashAttackUp, 30, 41, 1, true, EquipmentType::Ring);
    // The 30 is added as 0.3 on top of 1, and the piece's main value of 41 plays no part.
    EXPECT_FLOAT_EQ(info.sprintAttackDamage, 1.3f);
    FormulaManagerNew::AddAbilityToWarriorInfo(info, EffectType::CriticalChance, 2.5f, 41, 1, true, EquipmentType::Ring);
    // Critical chance is kept in percent points, so 2.5 is neither rounded nor divided by 100.
    EXPECT_FLOAT_EQ(info.criticalChangeRateFromEquip, 2.5f);
}

TEST_F(FormulaManagerNewTest, MainValueGoesToHitPointsOnlyWithAnEffectType) {
    auto helmet = WearHelmet(12);
    EXPECT_EQ(Build().defense, 16.0f);  // 12 x 4 / 3 for a body piece without a trait
    EXPECT_EQ(Build().hp, 600.0f);
    // Giving the piece an effect type moves its main value from defence to hit points; the checks
    // on both fields show that it is not counted twice.
    helmet->effectType = EffectType::HpUp;
    EXPECT_EQ(Build().defense, 0.0f);
    EXPECT_EQ(Build().hp, 600.0f + 48.0f);
}

TEST_F(FormulaManagerNewTest, AddOnsCountWhateverTheirLockAndRarity) {
    AddonEffectClass locked = Stat(EffectType::DodgeUp, 4);
    locked.locked = true;
    locked.unLockRare = 9;
    AddonEffectClass tableEntry;  // as the effect tables build them: no builder effect
    // With effectType left at its default this entry adds nothing, so attack stays at 10 despite
    // the value of 50.
    tableEntry.qv_EffectType = QV_EffectType::Attack_P;
    tableEntry.effectValue = 50;
    WearHelmet(0, {locked, tableEntry});
    const WarriorInfo info = Build();
    EXPECT_EQ(info.dodgeChangeRate, 4.0f);
    EXPECT_EQ(info.attack, 10.0f);
}

TEST_F(FormulaManagerNewTest, FindsWhatTheSlotNumbersHold) {
    // the game fills the slot map by slot number; armour, both rings, the bomb and the hero count
    auto ring1 = Equip(14999, QV_ItemType::Accessory, EquipmentType::Ring, RarityType::Worn, 1, 1);
    ring1->equipSkillDamage = 11;
    auto ring2 = Equip(14998, QV_ItemType::Accessory, EquipmentType::Ring, RarityType::Worn, 1, 1);
    ring2->equipSkillDamage = 21;
    // Both rings have the same EquipmentType, so a map keyed by type could hold just one of them.
    // Keys made from slot numbers keep them apart.
    Wear(EquipSlot::Ring_1, ring1);
    Wear(EquipSlot::Ring_2, ring2);
    auto bomb = Equip(16999, QV_ItemType::Bomb, EquipmentType::Glasses, RarityType::Worn, 1, 1);
    bomb->equipDef = 3;
    Wear(EquipSlot::Bomb, bomb);
    WearHelmet(12);
    auto heroItem = OwnHero(15001, 1, true);
    heroItem->equipDef = 1;
    heroItem->addOnEffect = {Stat(EffectType::XPPlus, 20)};
    hero().warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Pet)] = CurrentHero::kEmptySlot;

    const WarriorInfo info = Build();
    EXPECT_EQ(info.skillDamage, 100.0f + 11.0f + 21.0f);
    // The helmet's 12 is scaled to 16, while the bomb's 3 and the hero item's 1 enter as they are,
    // for a total of 20.
    EXPECT_EQ(info.defense, 16.0f + 3.0f + 1.0f);
    EXPECT_FLOAT_EQ(info.expBonus, 0.2f);

    // an empty slot is skipped
    hero().warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Ring_2)] = CurrentHero::kEmptySlot;
    EXPECT_EQ(Build().skillDamage, 111.0f);
}

TEST_F(FormulaManagerNewTest, ARecordKeyedByEquipmentTypeIsReadUnderThoseKeys) {
    auto helmet = Equip(13999, QV_ItemType::Armor, EquipmentType::Helmet, RarityType::Worn, 1, 2);
    helmet->equipDef = 6;
    // The bag and the slot map are filled by hand because Wear takes a slot number, and this test
    // needs the equipment type as the key.
    hero().warriorGearSlot[40] = helmet;
    hero().warriorEquipSlot[EquipmentType::Helmet] = 40;
    // The stored 6 becomes 6 x 4 / 3 = 8, the same scaling as for a helmet worn under its slot
    // number.
    EXPECT_EQ(Build().defense, 8.0f);
}

TEST_F(FormulaManagerNewTest, AWeaponInAnEquipmentSlotIsLoggedAndSkipped) {
    Wear(EquipSlot::Ring_1, Weapon(12001, QV_ItemType::ShootWeapon, WeaponType::Gun, RarityType::Worn, 1, 4));
    auto ring = Equip(14999, QV_ItemType::Accessory, EquipmentType::Ring, RarityType::Worn, 1, 1);
    ring->equipSkillDamage = 9;
    Wear(EquipSlot::Ring_2, ring);
    // A bag entry holding a null pointer must be passed over without an error; the count of one
    // below belongs to the weapon alone.
    hero().warriorGearSlot[77] = nullptr;
    hero().warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Armor)] = 77;
    // The ring after the rejected weapon still adds its 9 to the base of 100, so one bad slot does
    // not stop the loop.
    EXPECT_EQ(Build().skillDamage, 109.0f);
    EXPECT_TRUE(tw.log().Contains("[WRONG TYPE]1 wrong 12001", eng::LogLevel::Error));
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 1);
}

TEST_F(FormulaManagerNewTest, WeaponTables) {
    struct Case {
        WeaponType type;
        int energy;
        float balance;
    };
    const Case cases[] = {
        {WeaponType::Punch, 5, 10},          {WeaponType::Gun, 0, 12},          {WeaponType::DaggerWeapon, 5, 4},
        {WeaponType::SingleHandWeapon, 8, 5}, {WeaponType::TwoHandSword, 12, 8}, {WeaponType::SingleHandAxe, 8, 6},
        {WeaponType::KatarWeapon, 5, 4},     {WeaponType::HeavyToolWeapon, 15, 9}, {WeaponType::SamuraiSword, 8, 5},
        {WeaponType::SpearWeapon, 9, 6},     {WeaponType::TwoHandHammer, 12, 8}, {WeaponType::TwoHandAxe, 12, 8},
        {WeaponType::TwoHandRifle, 0, 12},   {static_cast<WeaponType>(13), 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(FormulaManagerNew::getUseWeaponEnergy(c.type), c.energy);
        EXPECT_EQ(FormulaManagerNew::CalValanceByWeaponType(c.type), c.balance);
    }
}

class FormulaManagerNewRatings : public FormulaManagerNewTest {
protected:
    // Raising lastMaxItemSlotId gives each weapon a fresh bag number, so arming a slot does not
    // overwrite an item already in the bag. The weapons differ in type alone, which leaves the
    // type's factor as the one thing that changes the rating.
    void ArmSlot(int slot, WeaponType type) {
        auto weapon = Weapon(12999, QV_ItemType::ShootWeapon, type, RarityType::Worn, 1, 4);
        const int bagId = ++hero().lastMaxItemSlotId;
        hero().warriorGearSlot[bagId] = weapon;
        hero().warriorWeaponSlot[slot] = bagId;
    }

    // Starts from an empty record because the rating is worked out from the hero and written into
    // the record passed in.
    WarriorInfo Rate() {
        WarriorInfo rated;
        FormulaManagerNew::CalculateTotalPower(rated, hero(), nullptr);
        return rated;
    }
};

TEST_F(FormulaManagerNewRatings, UnarmedSlotsRateWithTheBareHandsFactor) {
    // attack 10, crit 5 and 30, hit points 600, potion 62, fp 100, skill damage 100; every slot's
    // weapon factor is the square root of 19.4 / 40
    WarriorInfo rated;
    // These values disagree with the hero's 600 and 10 on purpose: the rating must ignore them and
    // must also leave them in place.
    rated.hp = 123;
    rated.attack = 45;
    FormulaManagerNew::CalculateTotalPower(rated, hero(), nullptr);
    EXPECT_FLOAT_EQ(rated.damageDPS, 10.0f * 1.0075f * 1.1f * std::sqrt(19.4f / 40.0f));
    EXPECT_FLOAT_EQ(rated.damageDPS, 7.718069f);
    EXPECT_FLOAT_EQ(rated.toughness, 196.5f);
    EXPECT_FLOAT_EQ(rated.skillPower, 102.15436f);
    EXPECT_FLOAT_EQ(rated.power, rated.damageDPS + rated.toughness + rated.skillPower);
    // nothing else of the record changes
    EXPECT_EQ(rated.hp, 123.0f);
    EXPECT_EQ(rated.attack, 45.0f);
}

TEST_F(FormulaManagerNewRatings, FourEqualSlotsRateAsOne) {
    for (int slot = 0; slot < 4; ++slot) ArmSlot(slot, WeaponType::Gun);
    const WarriorInfo rated = Rate();
    EXPECT_FLOAT_EQ(rated.damageDPS, 13.538388f);  // weapon factor the square root of 19.4 / 13
    // With equal slots the mean is the single-weapon value, 10 x 1.0075 x 1.1 x sqrt(19.4 / 13).
    // Toughness matches the unarmed hero's, so weapons do not enter it, while skill power rises
    // slightly.
    EXPECT_FLOAT_EQ(rated.toughness, 196.5f);
    EXPECT_FLOAT_EQ(rated.skillPower, 102.27077f);
}

TEST_F(FormulaManagerNewRatings, MixedSlotsRateAsTheirMean) {
    // slots 0 to 2 hold hammers, slot 3 a gun: three times the hammer value less twice the gun
    // value would be negative; the mean lies between the two
    for (int slot = 0; slot < 3; ++slot) ArmSlot(slot, WeaponType::TwoHandHammer);
    ArmSlot(3, WeaponType::Gun);
    const WarriorInfo rated = Rate();
    // The mean is (24.07 + 13.54) / 4, about 9.40, nearer the hammer value because three of the
    // four slots hold hammers.
    EXPECT_FLOAT_EQ(rated.damageDPS, (3 * 8.024866f + 13.538388f) / 4);
    EXPECT_GT(rated.damageDPS, 8.024866f);
    EXPECT_LT(rated.damageDPS, 13.538388f);
    EXPECT_FLOAT_EQ(rated.toughness, 196.5f);
}
