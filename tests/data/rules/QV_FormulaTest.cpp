/*
 * Checks QV_Formula's rules for equipment power, effect lists and talent upgrades against fixed
 * expected results. The power tests build throwaway items with Piece and pass them as raw
 * pointers, while the refresh tests look at how an item's itemEffect and addOnEffect are rewritten
 * in place. The passive tests first write talent levels or the account level into the profile,
 * because the upgrade rules take no arguments and read the current one. That profile lasts for a
 * whole test, so a table loop has to set again, for each row, the values it depends on.
 */
#include <gtest/gtest.h>

#include "data/content/GameEquip.h"
#include "data/content/StaticWeaponData.h"
#include "data/rules/QV_Formula.h"
#include "data/rules/RulesFixture.h"

namespace {

// Builds an item with just the fields these tests vary; itemId is not set here. The two weapon
// kinds become GameWeapon and other kinds, Hero included, become GameEquip, which is what lets a
// test cast a ShootWeapon piece back to GameWeapon.
GameItemPtr Piece(QV_ItemType kind, RarityType rarity, int level, int code = 0) {
    GameItemPtr piece = kind == QV_ItemType::MeleeWeapon || kind == QV_ItemType::ShootWeapon
                            ? GameItemPtr(std::make_shared<GameWeapon>())
                            : GameItemPtr(std::make_shared<GameEquip>());
    piece->qv_itemType = kind;
    piece->itemRarity = rarity;
    piece->itemMainLevel = level;
    piece->itemEffect = code;
    return piece;
}

}  // namespace

using QVFormula = rules_testing::RulesTest;

TEST_F(QVFormula, MainPowerByKindRarityAndLevel) {
    struct Case {
        const char* name;
        QV_ItemType kind;
        RarityType rarity;
        int level;
        int code;
        int talentLevel;
        // Expected power after the talent bonus, truncated. Worn melee rises from 87 to 195 over
        // nine levels, 12 a level. Talent level 5 is worth 15 percent, so 190 x 1.15 = 218.5 gives
        // 218 for the rare ranged weapon.
        int power;
    };
    const Case cases[] = {
        {"worn melee level 1", QV_ItemType::MeleeWeapon, RarityType::Worn, 1, 3, 0, 87},
        {"worn melee level 10", QV_ItemType::MeleeWeapon, RarityType::Worn, 10, 3, 0, 195},
        {"rare ranged with 15 percent talent", QV_ItemType::ShootWeapon, RarityType::Rare, 10, 4, 5, 218},
        {"legendary accessory code 2", QV_ItemType::Accessory, RarityType::Legendary, 20, 2, 0, 260},
        {"legendary accessory code 1", QV_ItemType::Accessory, RarityType::Legendary, 20, 1, 0, 130},
        {"heroic armour", QV_ItemType::Armor, RarityType::Heroic, 2, 2, 0, 920},
        {"superior bomb code 1", QV_ItemType::Bomb, RarityType::Superior, 4, 1, 0, 30},
        // 150 x 1.06 and 170 x 1.3 are whole numbers, but not in single precision: 158.99998
        // and 220.99998 truncate one lower
        {"rare melee with 6 percent talent", QV_ItemType::MeleeWeapon, RarityType::Rare, 1, 3, 2, 158},
        {"uncommon melee with 30 percent talent", QV_ItemType::MeleeWeapon, RarityType::Uncommon, 5, 3, 10, 220},
        {"worn armour with 3 percent talent", QV_ItemType::Armor, RarityType::Worn, 4, 2, 1, 309},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for level 0 as well: the third row leaves level 5 behind, which would otherwise
        // raise the accessory rows after it.
        SetTalent(QV_PassiveType::EqPower, c.talentLevel);
        EXPECT_EQ(QV_Formula::Equip_MainPower(Piece(c.kind, c.rarity, c.level, c.code).get()), c.power);
    }
}

TEST_F(QVFormula, MainPowerOutsideTheTablesIsSoundAndLoggedOnce) {
    EXPECT_EQ(QV_Formula::Equip_MainPower(nullptr), 0);
    // no table for heroes or for an accessory code other than 1 and 2
    EXPECT_EQ(QV_Formula::Equip_MainPower(Piece(QV_ItemType::Hero, RarityType::Worn, 1).get()), 0);
    EXPECT_EQ(QV_Formula::Equip_MainPower(Piece(QV_ItemType::Accessory, RarityType::Worn, 1, 3).get()), 0);
    EXPECT_TRUE(tw.log().Contains("no main power for kind 5", eng::LogLevel::Warning));

    // rarities beyond the table read its nearest row rather than outside it
    EXPECT_EQ(QV_Formula::Equip_MainPower(Piece(QV_ItemType::MeleeWeapon, RarityType::NoRank, 1).get()), 87);
    EXPECT_EQ(QV_Formula::Equip_MainPower(Piece(QV_ItemType::MeleeWeapon, RarityType::Heroic_3, 1).get()),
              QV_Formula::Equip_MainPower(Piece(QV_ItemType::MeleeWeapon, RarityType::Heroic, 1).get()));
    // Repeats the Heroic_3 lookup at another level. The total of 4 below fits one warning each for
    // the hero, accessory code 3, NoRank and Heroic_3, so this call must add none.
    QV_Formula::Equip_MainPower(Piece(QV_ItemType::MeleeWeapon, RarityType::Heroic_3, 2).get());
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Warning), 4);
}

TEST_F(QVFormula, RefreshBuildsTheWeaponTableEntries) {
    auto weapon = Piece(QV_ItemType::ShootWeapon, RarityType::Worn, 1);
    weapon->itemId = 12004;
    QV_Formula::RefreshEffect(weapon.get());
    // The cast returns a temporary shared_ptr, but the reference stays valid because weapon still
    // owns the object.
    const auto& effects = std::static_pointer_cast<GameWeapon>(weapon)->addOnEffect;
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(weapon->itemEffect, 4);
    EXPECT_EQ(effects[0].qv_EffectType, QV_EffectType::Small_Bolt);
    EXPECT_EQ(effects[2].qv_EffectType, QV_EffectType::CritDmg_P);
    EXPECT_EQ(effects[2].effectValue, 30.0f);
    EXPECT_EQ(effects[2].unLockRare, 3);
    EXPECT_TRUE(effects[2].locked);
    EXPECT_EQ(effects[2].effectType, EffectType::None);
}

TEST_F(QVFormula, RefreshOfAnUnknownMeleeWeaponEmptiesItsListAndSetsItsCode) {
    auto weapon = std::make_shared<GameWeapon>(11999, WeaponType::SingleHandWeapon);
    weapon->qv_itemType = QV_ItemType::MeleeWeapon;
    // Two leftover entries, so that an empty list afterwards proves the refresh cleared it. An id
    // without a table entry still gets the melee code 3.
    weapon->addOnEffect.resize(2);
    QV_Formula::RefreshEffect(weapon.get());
    EXPECT_TRUE(weapon->addOnEffect.empty());
    EXPECT_EQ(weapon->itemEffect, 3);
}

TEST_F(QVFormula, RefreshIsRepeatableAndSetsGearCodes) {
    auto ring = std::make_shared<GameEquip>(14002, EquipmentType::Ring);
    ring->qv_itemType = QV_ItemType::Accessory;
    QV_Formula::RefreshEffect(ring.get());
    // A copy, not a reference, since the second refresh rewrites the ring's own list. Three
    // entries both times show that refreshing replaces the list; appending would leave six.
    const auto once = ring->addOnEffect;
    QV_Formula::RefreshEffect(ring.get());
    EXPECT_EQ(ring->addOnEffect, once);
    EXPECT_EQ(once.size(), 3u);
    EXPECT_EQ(ring->itemEffect, 1);
}

TEST_F(QVFormula, RefreshLeavesRunesAndHeroCodesAlone) {
    auto rune = std::make_shared<GameItem>();
    rune->itemId = 20001;
    rune->qv_itemType = QV_ItemType::Rune;
    rune->itemEffect = 42;
    QV_Formula::RefreshEffect(rune.get());
    EXPECT_EQ(rune->itemEffect, 42);
    auto unknown = std::make_shared<GameEquip>(13001, EquipmentType::Helmet);
    unknown->qv_itemType = QV_ItemType::NotAvailable;
    // An item of kind NotAvailable must keep this entry and its code of 0, so the refresh touches
    // neither field.
    unknown->addOnEffect.resize(1);
    QV_Formula::RefreshEffect(unknown.get());
    EXPECT_EQ(unknown->addOnEffect.size(), 1u);
    EXPECT_EQ(unknown->itemEffect, 0);

    auto heroes = std::vector<std::shared_ptr<GameEquip>>{};
    for (int id : {15007, 15008, 15010}) {
        auto hero = std::make_shared<GameEquip>(id, EquipmentType::Skin);
        hero->qv_itemType = QV_ItemType::Hero;
        // Heroes are treated differently from gear: the list is filled with four entries, yet the
        // code already on the item, 7 here, stays.
        hero->itemEffect = 7;
        QV_Formula::RefreshEffect(hero.get());
        EXPECT_EQ(hero->itemEffect, 7);
        EXPECT_EQ(hero->addOnEffect.size(), 4u);
        heroes.push_back(hero);
    }
    EXPECT_EQ(heroes[0]->addOnEffect, heroes[1]->addOnEffect);
    EXPECT_EQ(heroes[0]->addOnEffect, heroes[2]->addOnEffect);
}

TEST_F(QVFormula, RefreshOfTheWrongClassKeepsTheItemAndIsLogged) {
    // A plain GameItem that claims to be a melee weapon, so its class does not fit its kind. The
    // refresh must hand back the same pointer and leave the code at 0, where a GameWeapon would
    // get 3.
    GameItem plain;
    plain.itemId = 11001;
    plain.qv_itemType = QV_ItemType::MeleeWeapon;
    EXPECT_EQ(QV_Formula::RefreshEffect(&plain), &plain);
    EXPECT_EQ(plain.itemEffect, 0);
    EXPECT_TRUE(tw.log().Contains("not of the class", eng::LogLevel::Error));
    EXPECT_EQ(QV_Formula::RefreshEffect(nullptr), nullptr);
}

TEST_F(QVFormula, PassiveUpgradePriceByUpgradesDone) {
    struct Case {
        int done;
        int price;
    };
    // the top band starts over every ten upgrades from 70 on: its price is kept as the wheel's
    // page shows it
    const Case cases[] = {{0, 300},      {9, 2100},     {10, 2500},    {19, 7000},    {29, 12000},
                          {30, 15000},   {49, 48000},   {50, 70000},   {69, 340000},  {70, 450000},
                          {79, 900000},  {80, 450000},  {143, 600000}};
    // The row with 143 shows the repeating band: prices climb 50000 a step from 450000, and 143 is
    // three past a multiple of ten, so it costs 450000 + 3 x 50000 = 600000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        // the count is the sum over every talent
        SetTalent(QV_PassiveType::MaxHP, c.done / 2);
        // Takes the remainder, so an odd count still adds up: 143 splits into 71 and 72.
        SetTalent(QV_PassiveType::EqPower, c.done - c.done / 2);
        EXPECT_EQ(QV_Formula::GetTotalUpgradeTimes(), c.done);
        EXPECT_EQ(QV_Formula::Passive_TotalLv(), c.done);
        EXPECT_EQ(QV_Formula::Passive_UpgradeCost(), c.price);
    }
}

TEST_F(QVFormula, PassiveUpgradesAllowedBelowOneAndAHalfAccountLevels) {
    struct Case {
        int accountLevel;
        int done;
        bool allowed;
    };
    // Level 10 allows counts below 15, so 14 passes and 15 does not. Level 100 would allow up to
    // 149 by that factor, so the refusal at 144 comes from a separate upper limit.
    const Case cases[] = {
        {1, 0, true},   {1, 1, true},    {1, 2, false},   {10, 14, true},
        {10, 15, false}, {100, 143, true}, {100, 144, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.accountLevel << ", " << c.done << " done");
        profile->userLv = c.accountLevel;
        SetTalent(QV_PassiveType::RedHeart, c.done);
        EXPECT_EQ(QV_Formula::Passive_CanUpgrade(), c.allowed);
    }
}

TEST_F(QVFormula, PassiveRulesWithoutAProfile) {
    SaveDataManager::UpdateUserProfile(nullptr);
    EXPECT_EQ(QV_Formula::GetTotalUpgradeTimes(), 0);
    EXPECT_FALSE(QV_Formula::Passive_CanUpgrade());
    // A total of 0 still quotes the first upgrade's price, although no upgrade is allowed without
    // a profile.
    EXPECT_EQ(QV_Formula::Passive_UpgradeCost(), 300);
}

TEST_F(QVFormula, PassiveEffects) {
    EXPECT_EQ(QV_Formula::PassiveEffect(QV_PassiveType::MaxHP, 0), 0.0f);
    EXPECT_EQ(QV_Formula::PassiveEffect(QV_PassiveType::AttackSpeed, 1), 2.0f);
    EXPECT_EQ(QV_Formula::PassiveEffect(QV_PassiveType::CollResist, 1), 20.0f);
    EXPECT_EQ(QV_Formula::PassiveEffect(QV_PassiveType::ProjResist, 1), 20.0f);
    EXPECT_EQ(QV_Formula::PassiveEffect(QV_PassiveType::EqPower, 5), 15.0f);
    EXPECT_EQ(QV_Formula::PassiveEffect(QV_PassiveType::MeleeAtk, -2), 0.0f);
    EXPECT_EQ(QV_Formula::PassiveEffect(static_cast<QV_PassiveType>(42), 3), 0.0f);
    SetTalent(QV_PassiveType::MaxHP, 2);
    EXPECT_EQ(QV_Formula::GetCurrentPassiveEffect(QV_PassiveType::MaxHP, 1), 400.0f);
    // MaxHP was just set to 2, so the 0 expected next comes from the absent profile.
    ProfileView::SetCurrent(nullptr);
    EXPECT_EQ(QV_Formula::GetCurrentPassiveLv(QV_PassiveType::MaxHP), 0);
}
