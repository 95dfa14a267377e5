/*
 * Checks the hero side of the combat formulas: base statistics, totals over all sources, effect
 * unlocking and the reduction of incoming hits. Each test sets up heroes, worn pieces, talents,
 * runes and tower skills through the shared fixture, then compares the formula with numbers worked
 * out by hand. Steps within a test build on the state left by earlier ones, so moving or removing
 * one shifts the later expectations. Many values carry fractions on purpose, because the point
 * where a formula truncates is part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/content/GameEquip.h"
#include "data/rules/CurrentHero.h"
#include "data/rules/QV_Formula.h"
#include "data/rules/RulesFixture.h"

using QVFormula = rules_testing::RulesTest;
using rules_testing::FakeUnit;

namespace {

// With the default unLockRare of 0 the entry already counts on a Worn piece; a higher value holds
// it back until the piece reaches that rarity.
AddonEffectClass Effect(QV_EffectType kind, float value, int unLockRare = 0) {
    AddonEffectClass effect;
    effect.qv_EffectType = kind;
    effect.effectValue = value;
    effect.unLockRare = unLockRare;
    return effect;
}

// Only id and level are set, which is all the base statistics need; the item is neither owned nor
// worn.
GameItem HeroItem(int id, int level) {
    GameItem hero;
    hero.itemId = id;
    hero.itemMainLevel = level;
    return hero;
}

}  // namespace

TEST_F(QVFormula, HeroBaseStatisticsByIdAndLevel) {
    struct Case {
        int heroId;
        int level;
        int melee;
        int ranged;
        int health;
    };
    // For 15001 the nine steps from level 1 to 10 add 18 melee, 12 ranged and 25 health each: 225
    // + 9 x 18 = 387. Level 0 gives the same as level 1, not one step less.
    const Case cases[] = {
        {15001, 1, 225, 150, 580}, {15001, 10, 387, 258, 805}, {15001, 0, 225, 150, 580},
        {15006, 3, 290, 210, 684}, {15011, 2, 260, 260, 625}, {20000, 5, 273, 182, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroId << " at level " << c.level);
        const GameItem hero = HeroItem(c.heroId, c.level);
        EXPECT_EQ(QV_Formula::Hero_MeleeAttack(&hero), c.melee);
        EXPECT_EQ(QV_Formula::Hero_RangedAttack(&hero), c.ranged);
        EXPECT_EQ(QV_Formula::Hero_Health(&hero), c.health);
    }
    EXPECT_EQ(QV_Formula::Hero_Health(nullptr), 0);
}

TEST_F(QVFormula, SkillUnlockLevelsAreANewListEachCall) {
    auto levels = QV_Formula::Hero_SkillUnlockLv();
    // The positions matter: entry i of a hero's own effect list opens at level i of this list.
    EXPECT_EQ(levels, (std::vector<int>{10, 30, 60, 70}));
    levels[0] = 99;
    EXPECT_EQ(QV_Formula::Hero_SkillUnlockLv()[0], 10);
}

// A worn hero at level 1 (no effect of its own unlocked) with one piece of every main-statistic
// code and a pet; each case adds one more source to the totals.
class QVFormulaTotals : public QVFormula {
protected:
    // Members are initialised in this order, so the hero is there before the pieces are put on.
    // The pointers share the worn objects, which is why a test can change a piece here and see the
    // totals move. The last argument of each piece is its main-statistic code: 1 feeds both
    // attacks, 2 hit points, 3 melee and 4 ranged.
    std::shared_ptr<GameEquip> heroItem = OwnHero(15001, 1, true);
    std::shared_ptr<GameWeapon> melee =
        Wear(EquipSlot::Weapon, Weapon(11999, QV_ItemType::MeleeWeapon, WeaponType::SingleHandWeapon, RarityType::Worn, 1, 3));
    std::shared_ptr<GameWeapon> staff =
        Wear(EquipSlot::Staff, Weapon(12999, QV_ItemType::ShootWeapon, WeaponType::Gun, RarityType::Worn, 1, 4));
    std::shared_ptr<GameEquip> armour =
        Wear(EquipSlot::Armor, Equip(13999, QV_ItemType::Armor, EquipmentType::Helmet, RarityType::Worn, 1, 2));
    std::shared_ptr<GameEquip> ring =
        Wear(EquipSlot::Ring_1, Equip(14999, QV_ItemType::Accessory, EquipmentType::Ring, RarityType::Worn, 1, 1));
    std::shared_ptr<GameEquip> pet =
        Wear(EquipSlot::Pet, Equip(17999, QV_ItemType::Pet, EquipmentType::Pet, RarityType::Worn, 1, 1));
};

TEST_F(QVFormulaTotals, EachSourceAddsInItsStep) {
    // 225 + melee 87 + ring 22; ranged 150 + staff 58 + ring 22; hit points 580 + armour 225.
    // The pet's code-1 piece never counts.
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 334);
    EXPECT_EQ(QV_Formula::Total_RangedAttack(heroItem.get()), 230);
    EXPECT_EQ(QV_Formula::Total_Def(heroItem.get()), 805);

    // Rank 1 adds a flat 30 melee, 25 ranged and 200 hit points.
    SetTalent(QV_PassiveType::MeleeAtk, 1);
    SetTalent(QV_PassiveType::RangeAtk, 1);
    SetTalent(QV_PassiveType::MaxHP, 1);
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 364);
    EXPECT_EQ(QV_Formula::Total_RangedAttack(heroItem.get()), 255);
    EXPECT_EQ(QV_Formula::Total_Def(heroItem.get()), 1005);

    // each addend is truncated by itself: 7.9 + 3.6 adds 10, not 11
    melee->addOnEffect = {Effect(QV_EffectType::Attack, 7.9f, 1)};
    // Attack feeds both attacks while MeleeAttack feeds one, so ranged gains only the 7 of the
    // weapon's 7.9: 255 + 7 = 262.
    ring->addOnEffect = {Effect(QV_EffectType::MeleeAttack, 3.6f)};
    armour->addOnEffect = {Effect(QV_EffectType::MaxHP, 50.5f)};
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 374);
    EXPECT_EQ(QV_Formula::Total_RangedAttack(heroItem.get()), 262);
    EXPECT_EQ(QV_Formula::Total_Def(heroItem.get()), 1055);

    // These are truncated one by one as well: melee gains 5 + 2 = 7, ranged 4 and hit points 10.
    // The melee rune and the melee tower skill leave ranged alone.
    battle->runes[RuneAffectType::MeleeDamage] = 5.7f;
    battle->runes[RuneAffectType::Hp] = 10.0f;
    battle->towerSkills[UnlimitedTowerSkill::MeleeAttack] = 2.9f;
    battle->towerSkills[UnlimitedTowerSkill::MagicAttack] = 4.0f;
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 381);
    EXPECT_EQ(QV_Formula::Total_RangedAttack(heroItem.get()), 266);
    EXPECT_EQ(QV_Formula::Total_Def(heroItem.get()), 1065);

    // 381 x 1.1 = 419.1; then 419 x 1.05 = 439.95; hit points 1065 x 1.2
    armour->addOnEffect.push_back(Effect(QV_EffectType::Attack_P, 10));
    armour->addOnEffect.push_back(Effect(QV_EffectType::MaxHP_P, 20));
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 419);
    // Rune percentages are fractions, while effect values are whole percents. The gear step is cut
    // to 419 before this one; carrying 419.1 on would give 440.055 and so 440.
    battle->runes[RuneAffectType::MeleeDamage_Percent] = 0.05f;
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 439);
    EXPECT_EQ(QV_Formula::Total_Def(heroItem.get()), 1278);
}

TEST_F(QVFormulaTotals, PercentStepsTruncateInSinglePrecision) {
    // 225 x 1.04 is 234 in decimals but 233.99998 in single precision
    hero().warriorEquipSlot.clear();
    // With the slots emptied, the fixture's weapon and ring no longer add their 87 and 22, and the
    // base of 225 stands alone.
    const GameItem bare = HeroItem(20000, 1);
    // Code 2 keeps this piece's main power out of melee, so only its percent effect acts.
    auto piece = Wear(EquipSlot::Armor, Equip(13999, QV_ItemType::Armor, EquipmentType::Helmet, RarityType::Worn, 1, 2));
    piece->addOnEffect = {Effect(QV_EffectType::Attack_P, 4)};
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(&bare), 233);
}

TEST_F(QVFormulaTotals, OnlyPiecesOfTheRightCodeAddTheirMainPower) {
    armour->itemEffect = 1;  // now counts for both attacks and no longer for hit points
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 334 + 225);
    EXPECT_EQ(QV_Formula::Total_RangedAttack(heroItem.get()), 230 + 225);
    EXPECT_EQ(QV_Formula::Total_Def(heroItem.get()), 580);
    // An emptied slot keeps its key and holds the marker value, and the totals must skip it. The
    // slot map is keyed by EquipmentType, hence the cast from the slot's own enum.
    hero().warriorEquipSlot[static_cast<EquipmentType>(EquipSlot::Armor)] = CurrentHero::kEmptySlot;
    EXPECT_EQ(QV_Formula::Total_MeleeAttack(heroItem.get()), 334);
}

TEST_F(QVFormulaTotals, SpeedCriticalAndCoinTotals) {
    SetTalent(QV_PassiveType::AttackSpeed, 1);
    // Rare opens the entries with unlock rarity 3 and leaves the one with 4 shut.
    melee->itemRarity = RarityType::Rare;
    melee->addOnEffect = {Effect(QV_EffectType::AttackSpeed_P, 10, 3), Effect(QV_EffectType::CritChance_P, 4, 3),
                          Effect(QV_EffectType::CritDmg_P, 30, 4)};
    pet->addOnEffect = {Effect(QV_EffectType::AttackSpeed_P, 50)};
    ring->addOnEffect = {Effect(QV_EffectType::CoinGain, 10)};
    // The weapon's 10 percent and the talent make up 1.12; the pet's 50 percent stays out.
    EXPECT_FLOAT_EQ(QV_Formula::Total_AtkSpd(heroItem.get()), 1.12f);
    EXPECT_FLOAT_EQ(QV_Formula::Total_CritChance(heroItem.get()), 4.0f);
    // an entry whose unlock rarity is above the piece's adds nothing
    EXPECT_FLOAT_EQ(QV_Formula::Total_CritDmg(heroItem.get()), 0.0f);
    // the heroes' table has no coin gain, and the pieces' coin gain is not part of the bonus
    OwnHero(15007, 80);
    EXPECT_FLOAT_EQ(QV_Formula::Total_CoinBonus(heroItem.get()), 0.0f);
    // The plain sum over the pieces still finds the ring's 10, so the zero above comes from the
    // bonus formula and not from a missing effect.
    EXPECT_FLOAT_EQ(QV_Formula::LoopEquipStatus(QV_EffectType::CoinGain), 10.0f);
}

TEST_F(QVFormulaTotals, WeaponEffectsCountFromTheirUnlockRarity) {
    // The id has to be set before the refresh, which fills the effect list from it.
    melee->itemId = 11001;
    QV_Formula::RefreshEffect(melee.get());  // Attack_P 5 (Worn), 5 (Uncommon), 10 (Rare)
    struct Case {
        RarityType rarity;
        float sum;
    };
    // Unlocked entries add up rather than replace each other: 5, then 5 + 5 = 10, then 10 + 10 =
    // 20. Rarities above the last unlock keep that sum.
    for (const auto& c : {Case{RarityType::NoRank, 0}, Case{RarityType::Worn, 5}, Case{RarityType::Uncommon, 10},
                          Case{RarityType::Rare, 20}, Case{RarityType::Heroic_3, 20}}) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        melee->itemRarity = c.rarity;
        EXPECT_FLOAT_EQ(QV_Formula::LoopEquipStatus(QV_EffectType::Attack_P), c.sum);
    }
}

TEST_F(QVFormula, HeroEffectsAreSharedByPositionAndLevel) {
    // 15001: MaxHP 100, Attack_P 5, MaxHP_P 8, AttackSpeed_P 10
    // 15006: Attack 100, MaxHP 200, Attack_P 15, MaxHP_P 15
    struct Case {
        const char* name;
        int ownLevel;
        int otherLevel;
        QV_EffectType kind;
        float sum;
    };
    // The hero passed in counts all four entries, at levels 10, 30, 60 and 70. Any other owned
    // hero shares only its first and third, at 10 and 60. The rows sit on both sides of these
    // limits, and the kinds are picked so that a wrongly shared entry would show in the sum.
    const Case cases[] = {
        {"another hero's first entry from level 10", 1, 10, QV_EffectType::Attack, 100},
        {"not before", 1, 9, QV_EffectType::Attack, 0},
        {"another hero's second entry never", 1, 80, QV_EffectType::MaxHP, 0},
        {"another hero's third entry from level 60", 1, 60, QV_EffectType::Attack_P, 15},
        {"not at 59", 1, 59, QV_EffectType::Attack_P, 0},
        {"another hero's fourth entry never", 1, 80, QV_EffectType::MaxHP_P, 0},
        {"own first entry from 10, with the other's", 10, 1, QV_EffectType::MaxHP, 100},
        {"own second entry from 30", 30, 1, QV_EffectType::Attack_P, 5},
        {"own second not at 29", 29, 1, QV_EffectType::Attack_P, 0},
        {"own third from 60", 60, 80, QV_EffectType::MaxHP_P, 8},
        {"own fourth from 70", 70, 1, QV_EffectType::AttackSpeed_P, 10},
        {"own fourth not at 69", 69, 1, QV_EffectType::AttackSpeed_P, 0},
        {"own and other's together", 30, 60, QV_EffectType::Attack_P, 20},
        {"a hero at level 0 adds nothing", 0, 0, QV_EffectType::Attack, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all rows, so both heroes are set again each time; otherwise a level
        // from the row before would leak into the sum.
        const auto own = OwnHero(15001, c.ownLevel, true);
        OwnHero(15006, c.otherLevel);
        EXPECT_FLOAT_EQ(QV_Formula::LoopHeroStatus(c.kind, own.get()), c.sum);
    }
}

TEST_F(QVFormula, AHeroListLongerThanItsUnlockLevelsCountsOnlyFour) {
    const auto own = OwnHero(15001, 80, true);
    // A fifth entry has no unlock level to match. Counting it would give 1100, and looking up its
    // level would read past the list of four.
    own->addOnEffect.push_back(Effect(QV_EffectType::MaxHP, 1000));
    EXPECT_FLOAT_EQ(QV_Formula::LoopHeroStatus(QV_EffectType::MaxHP, own.get()), 100);
}

namespace {

// One hit on the hero. Tests that call Filter directly compare the result themselves and leave
// filtered at 0.
struct FilterCase {
    const char* name;
    RoleType attacker;  // None: no attacker (a trap or the map)
    bool darkBuff;
    bool projectile;
    int damage;
    int filtered;
};

// Lets a failing case be reported by its name instead of its raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// The fixture base already is a gtest Test, so only the parameter interface is added. Tests
// written with TEST_F on this class have no parameter and must not call GetParam.
class QVFormulaFilter : public QVFormula, public testing::WithParamInterface<FilterCase> {
protected:
    // At level 1 the hero has no effect unlocked, so each reduction comes from what a test adds.
    // The armour starts without resistances and is there to carry them.
    void SetUp() override {
        OwnHero(15001, 1, true);
        armour_ = Wear(EquipSlot::Armor, Equip(13999, QV_ItemType::Armor, EquipmentType::Helmet, RarityType::Worn, 1, 2));
    }

    // Sends one hit through the filter and returns the damage left. The skill type decides whether
    // it counts as a projectile or as contact, which selects the resistances that apply. The
    // filter changes the packet in place and returns the same object, which is checked on each
    // call.
    int Filter(const FilterCase& c) {
        DamageInfo packet(c.projectile ? SkillTreeType::isGunFire : SkillTreeType::RageCharge);
        packet.damage = c.damage;
        FakeUnit heroUnit(RoleType::Player);
        FakeUnit attacker(c.attacker);
        attacker.darkBuff = c.darkBuff;
        DamageInfo& result =
            QV_Formula::DamageFilterResist(packet, &heroUnit, c.attacker == RoleType::None ? nullptr : &attacker);
        EXPECT_EQ(&result, &packet);
        return packet.damage;
    }

    std::shared_ptr<GameEquip> armour_;
};

// A class of its own for the parameterised test, so that the case table is not tied to the TEST_F
// tests of the base.
class QVFormulaFilterPlain : public QVFormulaFilter {};

TEST_P(QVFormulaFilterPlain, ByAttacker) {
    // All three runes are active in every row, so a row also shows that the others stay out: the
    // boss hit ends at 80 although it is dark and a projectile. The dark mini-boss is reduced
    // twice, 100 to 90 to 81.
    battle->runes[RuneAffectType::ReduceDamageFromEnemy_Percent] = 0.1f;
    battle->runes[RuneAffectType::ReduceDamageFromBoss_Percent] = 0.2f;
    battle->runes[RuneAffectType::AntiTrap_Percent] = 0.5f;
    EXPECT_EQ(Filter(GetParam()), GetParam().filtered);
}

// The enemy rune reduces only mini-boss hits, twice when the mini-boss carries a dark buff; kept
// as the rune's text and balance have it.
INSTANTIATE_TEST_SUITE_P(
    QVFormula, QVFormulaFilterPlain,
    testing::Values(FilterCase{"normal enemy", RoleType::Enemy_Normal, false, false, 100, 100},
                    FilterCase{"zombie", RoleType::Enemy_Zombie, true, false, 100, 100},
                    FilterCase{"mini boss", RoleType::Enemy_MiniBoss, false, false, 100, 90},
                    FilterCase{"dark mini boss", RoleType::Enemy_MiniBoss, true, false, 100, 81},
                    FilterCase{"boss", RoleType::Enemy_Boss, true, true, 100, 80},
                    FilterCase{"trap", RoleType::None, false, false, 100, 50},
                    FilterCase{"player's own unit", RoleType::Player, false, false, 100, 100},
                    FilterCase{"pet", RoleType::Pet, false, false, 37, 37}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "player's own unit" becomes
        // "players_own_unit".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::erase(name, '\'');
        return name;
    });

TEST_F(QVFormulaFilter, ResistancesInTheirOrder) {
    const FilterCase contact{"contact", RoleType::Enemy_Normal, false, false, 100, 0};
    const FilterCase shot{"shot", RoleType::Enemy_Normal, false, true, 100, 0};
    EXPECT_EQ(Filter(contact), 100);

    armour_->addOnEffect = {Effect(QV_EffectType::DmgResist_P, 10)};
    EXPECT_EQ(Filter(contact), 90);
    armour_->addOnEffect.clear();

    // This talent touches projectiles only. It goes back to rank 0 below so that the later numbers
    // start from 100 again.
    SetTalent(QV_PassiveType::ProjResist, 1);
    EXPECT_EQ(Filter(shot), 80);
    EXPECT_EQ(Filter(contact), 100);
    SetTalent(QV_PassiveType::ProjResist, 0);

    // Flat reductions lose their fraction first: 5.5 takes 5 from contact hits and 3.9 takes 3
    // from projectiles. Each acts on its own kind of hit.
    battle->runes[RuneAffectType::ReduceMeleeDamage] = 5.5f;
    battle->towerSkills[UnlimitedTowerSkill::MagicReduceDamage] = 3.9f;
    EXPECT_EQ(Filter(contact), 95);
    EXPECT_EQ(Filter(shot), 97);

    // 95 x 0.8 = 76, then x (1 - 0.25) = 57
    armour_->addOnEffect = {Effect(QV_EffectType::CollResist_P, 20), Effect(QV_EffectType::ProjResist_P, 50)};
    // The flat reductions come before the percent steps. In the other order the contact hit would
    // be 100 x 0.8 x 0.75 - 5 = 55 instead of 57.
    battle->defend = 0.25f;
    EXPECT_EQ(Filter(contact), 57);
    // 97 x 0.5 = 48.5 -> 48, x 0.75 = 36
    EXPECT_EQ(Filter(shot), 36);
}

TEST_F(QVFormulaFilter, NoLowerBoundHere) {
    // Rank 1 takes a flat 20 off a contact hit, so a hit of 10 ends at -10. Code that needs damage
    // of zero or more has to clamp the result itself.
    SetTalent(QV_PassiveType::CollResist, 1);
    EXPECT_EQ(Filter({"weak", RoleType::Enemy_Normal, false, false, 10, 0}), -10);
}

TEST_F(QVFormulaFilter, HitsOnOtherUnitsAreUnchanged) {
    // A talent that would change a contact hit on the hero, so an unchanged 100 shows that the
    // target was what stopped it.
    SetTalent(QV_PassiveType::CollResist, 3);
    DamageInfo packet;
    packet.damage = 100;
    FakeUnit pet(RoleType::Pet);
    FakeUnit enemy(RoleType::Enemy_Normal);
    QV_Formula::DamageFilterResist(packet, &pet, &enemy);
    // The same packet goes through again without a target, which must leave it as it is too.
    QV_Formula::DamageFilterResist(packet, nullptr, &enemy);
    EXPECT_EQ(packet.damage, 100);
}

TEST_F(QVFormulaFilter, TheTowerHeroResistsInTheTower) {
    // a custom list: the tower hero's own second entry resists half of each hit
    auto towerHero = OwnHero(15003, 30);
    // Position 1 opens at level 30, the level this hero is given, and only for the hero the
    // formula treats as its own.
    towerHero->addOnEffect[1] = Effect(QV_EffectType::DmgResist_P, 50);
    const FilterCase contact{"contact", RoleType::Enemy_Normal, false, false, 100, 0};
    EXPECT_EQ(Filter(contact), 100);  // the worn hero 15001 does not own that entry
    // In this mode the hero named by towerHero takes the place of the worn one, so the same hit is
    // now halved.
    battle->mode = MultiPlayMode::UnlimitedTower;
    battle->towerHero = 15003;
    EXPECT_EQ(Filter(contact), 50);
    // An id with no owned hero behind it is logged as an error and the hit passes unreduced; it
    // does not fall back to the previous tower hero.
    battle->towerHero = 15099;
    EXPECT_EQ(Filter(contact), 100);
    EXPECT_TRUE(tw.log().Contains("tower hero 15099 is not owned", eng::LogLevel::Error));
}
