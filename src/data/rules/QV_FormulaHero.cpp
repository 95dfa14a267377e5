// The hero's statistic totals and the filter of hits on the hero.
#include <array>
#include <iterator>

#include "data/content/GameEquip.h"
#include "data/rules/CurrentHero.h"
#include "data/rules/QV_Formula.h"
#include "data/profile/LogOnce.h"

namespace {

// The base is the value at level 1; the growth is added for each level above it.
struct StatGrowth {
    int base;
    int growth;
};

struct HeroBaseRow {
    int heroId;
    StatGrowth melee;
    StatGrowth ranged;
    StatGrowth health;
};

// Each row is the hero id, then base and growth of melee attack, ranged attack and health.
constexpr HeroBaseRow kHeroBaseRows[] = {
    {15001, {225, 18}, {150, 12}, {580, 25}},
    {15002, {240, 19}, {120, 12}, {600, 25}},
    {15003, {230, 19}, {160, 14}, {620, 26}},
    {15004, {250, 20}, {160, 14}, {635, 25}},
    {15005, {200, 18}, {200, 17}, {610, 25}},
    {15006, {250, 20}, {180, 15}, {630, 27}},
    {15007, {240, 20}, {240, 20}, {600, 25}},
    {15008, {220, 17}, {240, 20}, {615, 25}},
    {15009, {240, 19}, {220, 18}, {600, 25}},
    {15010, {240, 20}, {240, 20}, {600, 25}},
    {15011, {240, 20}, {240, 20}, {600, 25}},
};
// every other id
constexpr HeroBaseRow kOtherHeroRow = {0, {225, 12}, {150, 8}, {600, 25}};

// Hero level from which each of a hero's four add-on effects counts.
constexpr std::array<int, 4> kSkillUnlockLevels = {10, 30, 60, 70};

// Never fails: an id without a row gets the shared fallback row. The reference points into
// constant tables, so it stays valid.
const HeroBaseRow& HeroRow(int heroId) {
    for (const auto& row : kHeroBaseRows) {
        if (row.heroId == heroId) return row;
    }
    return kOtherHeroRow;
}

// The member pointer picks which of the row's three statistics is read. Hero 15001 at level 10 has
// melee 225 + 18 * 9 = 387; levels of 0 and below take no steps and give the base.
int BaseStat(const GameItem* hero, StatGrowth HeroBaseRow::*stat) {
    if (hero == nullptr) return 0;
    const StatGrowth& value = HeroRow(hero->itemId).*stat;
    const int steps = hero->itemMainLevel - 1 > 0 ? hero->itemMainLevel - 1 : 0;
    return value.base + value.growth * steps;
}

// A float turned into an int toward zero, as each addend of the totals is.
int Truncated(float value) { return static_cast<int>(value); }

// Returns a pointer to the list inside the piece, so it must not outlive the piece. The class is
// chosen by item kind first: a weapon kind whose cast fails goes on to the log and null, without
// being tried as other gear.
const std::vector<AddonEffectClass>* EffectsOf(const GameItem& piece) {
    const bool weapon = piece.qv_itemType == QV_ItemType::MeleeWeapon || piece.qv_itemType == QV_ItemType::ShootWeapon;
    if (weapon) {
        if (const auto* w = dynamic_cast<const GameWeapon*>(&piece)) return &w->addOnEffect;
    } else if (const auto* e = dynamic_cast<const GameEquip*>(&piece)) {
        return &e->addOnEffect;
    }
    LogOnce(eng::Format("effects-class-{0}", piece.itemId), eng::LogLevel::Error,
            eng::Format("QV_Formula: worn item {0} is not of the class its kind needs; its effects do not count",
                        piece.itemId));
    return nullptr;
}

// One hero total: the base, the main power of worn pieces of the codes, the talent, the flat
// add-on, rune and tower values, then the add-on and rune percentages.
struct TotalRecipe {
    // A function pointer for the base lets one summing routine serve melee, ranged and health
    // alike.
    int (*base)(const GameItem*);
    // A worn piece counts when its code equals either one; a statistic with a single code repeats
    // it.
    int codeA;
    int codeB;
    QV_PassiveType talent;
    QV_EffectType flatEffects[2];
    // How many of the two flat effects are read. Health fills both places with the same kind, so
    // its count must stay 1 or that bonus would be added twice.
    int flatEffectCount;
    RuneAffectType runeFlat;
    UnlimitedTowerSkill towerSkill;
    QV_EffectType percentEffect;
    // A fraction, unlike the add-on percentage, which is in percent points and is divided by 100.
    RuneAffectType runePercent;
};

// Adds up the flat parts first, then applies the two percentages one after the other. The pieces
// come from the current hero record whichever hero is passed, so a null hero has a base of 0 but
// still gets the worn pieces.
int Total(const TotalRecipe& recipe, const GameItem* hero) {
    int t = recipe.base(hero);
    for (EquipSlot slot : QV_Formula::AllEquipSlot) {
        const GameItem* piece = CurrentHero::Equipped(slot);
        // The main power already contains the equipment-power talent, so it must not be applied
        // again here.
        if (piece != nullptr && (piece->itemEffect == recipe.codeA || piece->itemEffect == recipe.codeB)) {
            t += QV_Formula::Equip_MainPower(piece);
        }
    }
    t += Truncated(QV_Formula::GetCurrentPassiveEffect(recipe.talent, 0));
    // The effects of one kind are summed over heroes and pieces before the cut, so two halves add
    // 1, while a lone 0.5 adds nothing.
    for (int i = 0; i < recipe.flatEffectCount; ++i) t += Truncated(QV_Formula::Loop_HeroEquip(recipe.flatEffects[i], hero));
    t += Truncated(BattleRulesView::RuneValue(recipe.runeFlat));
    t += Truncated(BattleRulesView::TowerSkillValue(recipe.towerSkill));
    // The percentages multiply rather than add: 1000 with 25 percent points here and a rune
    // fraction of 0.5 becomes 1250 and then 1875, not 1750. Flat values added after this step
    // would miss both.
    t = Truncated(static_cast<float>(t) * (1.0f + QV_Formula::Loop_HeroEquip(recipe.percentEffect, hero) / 100.0f));
    t = Truncated(static_cast<float>(t) * (1.0f + BattleRulesView::RuneValue(recipe.runePercent)));
    return t;
}

// Code 1 and the general attack effects, flat and percent, stand in both attack recipes, so such a
// piece or effect raises melee and ranged alike.
constexpr TotalRecipe kMeleeTotal = {
    QV_Formula::Hero_MeleeAttack, 1, 3, QV_PassiveType::MeleeAtk, {QV_EffectType::Attack, QV_EffectType::MeleeAttack}, 2,
    RuneAffectType::MeleeDamage, UnlimitedTowerSkill::MeleeAttack, QV_EffectType::Attack_P,
    RuneAffectType::MeleeDamage_Percent};
constexpr TotalRecipe kRangedTotal = {
    QV_Formula::Hero_RangedAttack, 1, 4, QV_PassiveType::RangeAtk, {QV_EffectType::Attack, QV_EffectType::RangedAttack}, 2,
    RuneAffectType::MagicDamage, UnlimitedTowerSkill::MagicAttack, QV_EffectType::Attack_P,
    RuneAffectType::MagicDamage_Percent};
constexpr TotalRecipe kHealthTotal = {
    QV_Formula::Hero_Health, 2, 2, QV_PassiveType::MaxHP, {QV_EffectType::MaxHP, QV_EffectType::MaxHP}, 1,
    RuneAffectType::Hp, UnlimitedTowerSkill::Hp, QV_EffectType::MaxHP_P, RuneAffectType::Hp_Percent};

// The hero whose own add-on effects count against a hit: the tower hero in the unlimited tower,
// the worn hero otherwise.
const GameItem* HeroUnderFire() {
    // The hero used in the tower can differ from the worn one, so it is looked up among the owned
    // heroes by id.
    if (BattleRulesView::GameMode() == MultiPlayMode::UnlimitedTower) {
        const auto* heroes = CurrentHero::HeroMap();
        if (heroes != nullptr) {
            const auto hero = heroes->find(BattleRulesView::TowerUsingId());
            if (hero != heroes->end()) return hero->second.get();
        }
        LogOnce(eng::Format("tower-hero-{0}", BattleRulesView::TowerUsingId()), eng::LogLevel::Error,
                eng::Format("QV_Formula: the tower hero {0} is not owned; only the worn pieces resist its hits",
                            BattleRulesView::TowerUsingId()));
        return nullptr;
    }
    return CurrentHero::Equipped(EquipSlot::Hero);
}

// Takes a fraction, not percent points, and cuts toward zero after each call: 75 with 0.25 gives
// 56.25, returned as 56.
int Scaled(int d, float fraction) { return Truncated(static_cast<float>(d) * (1.0f - fraction)); }

}  // namespace

int QV_Formula::Hero_MeleeAttack(const GameItem* _gi) { return BaseStat(_gi, &HeroBaseRow::melee); }
int QV_Formula::Hero_RangedAttack(const GameItem* _gi) { return BaseStat(_gi, &HeroBaseRow::ranged); }
int QV_Formula::Hero_Health(const GameItem* _gi) { return BaseStat(_gi, &HeroBaseRow::health); }

int QV_Formula::Total_MeleeAttack(const GameItem* _heroItem) { return Total(kMeleeTotal, _heroItem); }
int QV_Formula::Total_RangedAttack(const GameItem* _heroItem) { return Total(kRangedTotal, _heroItem); }
int QV_Formula::Total_Def(const GameItem* _heroItem) { return Total(kHealthTotal, _heroItem); }

// Sums percent points before the one division: 8 from heroes, 4 from pieces and 3 from talent
// level 2 give 1.15.
float QV_Formula::Total_AtkSpd(const GameItem* _heroItem) {
    return 1.0f + (LoopHeroStatus(QV_EffectType::AttackSpeed_P, _heroItem) +
                   LoopEquipStatus(QV_EffectType::AttackSpeed_P) +
                   GetCurrentPassiveEffect(QV_PassiveType::AttackSpeed, 0)) /
                      100.0f;
}

float QV_Formula::Total_CritChance(const GameItem* _heroItem) {
    return LoopHeroStatus(QV_EffectType::CritChance_P, _heroItem) + LoopEquipStatus(QV_EffectType::CritChance_P);
}

float QV_Formula::Total_CritDmg(const GameItem* _heroItem) {
    return LoopHeroStatus(QV_EffectType::CritDmg_P, _heroItem) + LoopEquipStatus(QV_EffectType::CritDmg_P);
}

// Coin gain is read from the heroes alone; the same effect on a worn piece does not enter here.
float QV_Formula::Total_CoinBonus(const GameItem* _heroItem) { return LoopHeroStatus(QV_EffectType::CoinGain, _heroItem); }

// Walks all owned heroes, not just the passed one, and tests each entry against that hero's own
// level. A hero at level 60 has its first three entries unlocked: all three count if it is the
// passed hero, otherwise the first and third. With a null hero, each owned hero is treated as
// another hero.
float QV_Formula::LoopHeroStatus(QV_EffectType _ape, const GameItem* _heroItem) {
    float s = 0.0f;
    const auto* heroes = CurrentHero::HeroMap();
    if (heroes == nullptr) return s;
    for (const auto& [key, item] : *heroes) {
        const auto* hero = dynamic_cast<const GameEquip*>(item.get());
        if (hero == nullptr) continue;
        // The map key is compared with the item id, so the passed item need not be the same object
        // as the map's.
        const bool own = _heroItem != nullptr && key == _heroItem->itemId;
        // a hero's list has one entry per unlock level; anything beyond never unlocks
        const std::size_t count = std::min(hero->addOnEffect.size(), kSkillUnlockLevels.size());
        for (std::size_t i = 0; i < count; ++i) {
            const AddonEffectClass& effect = hero->addOnEffect[i];
            if (hero->itemMainLevel < kSkillUnlockLevels[i] || effect.qv_EffectType != _ape) continue;
            if (own || i % 2 == 0) s += effect.effectValue;
        }
    }
    return s;
}

float QV_Formula::LoopEquipStatus(QV_EffectType _ape) {
    float s = 0.0f;
    for (EquipSlot slot : AllEquipSlot) {
        const GameItem* piece = CurrentHero::Equipped(slot);
        if (piece == nullptr) continue;
        const auto* effects = EffectsOf(*piece);
        if (effects == nullptr) continue;
        for (const AddonEffectClass& effect : *effects) {
            // A piece of rarity 3 counts its effects with an unlock rarity of 3 or lower; higher
            // ones stay in the list without effect.
            if (effect.qv_EffectType == _ape && effect.unLockRare <= static_cast<int>(piece->itemRarity)) {
                s += effect.effectValue;
            }
        }
    }
    return s;
}

float QV_Formula::Loop_HeroEquip(QV_EffectType _ape, const GameItem* _heroItem) {
    return LoopHeroStatus(_ape, _heroItem) + LoopEquipStatus(_ape);
}

std::vector<int> QV_Formula::Hero_SkillUnlockLv() { return {kSkillUnlockLevels.begin(), kSkillUnlockLevels.end()}; }

// Applies the reductions in a fixed order: general resistance, flat values by hit type, the rune
// against the source, resistance by hit type, then the skill defence. The record is changed in
// place, so a second call on the same hit would reduce it again.
DamageInfo& QV_Formula::DamageFilterResist(DamageInfo& in_PointerDamageInfo, const CombatUnitView* in_detector,
                                           const CombatUnitView* in_attacker) {
    if (in_detector == nullptr || in_detector->roleType() != RoleType::Player) return in_PointerDamageInfo;
    // A null attacker passes this test on purpose of the trap branch below, which needs such hits
    // to reach it.
    if (in_attacker != nullptr && in_attacker->roleType() == RoleType::Player) return in_PointerDamageInfo;

    const GameItem* hero = HeroUnderFire();
    int d = in_PointerDamageInfo.damage;
    // Comes before the flat values: a contact hit of 200 with 25 percent resistance and 20 flat
    // gives 150 - 20 = 130, where the other order would give 135.
    d = Scaled(d, Loop_HeroEquip(QV_EffectType::DmgResist_P, hero) / 100.0f);

    // Any skill type other than gun fire takes the contact values, both for the flat part and for
    // the later percentage.
    const bool projectile = in_PointerDamageInfo.skillType == SkillTreeType::isGunFire;
    if (projectile) {
        d -= Truncated(GetCurrentPassiveEffect(QV_PassiveType::ProjResist, 0));
        d -= Truncated(BattleRulesView::RuneValue(RuneAffectType::ReduceMagicDamage));
        d -= Truncated(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MagicReduceDamage));
    } else {
        d -= Truncated(GetCurrentPassiveEffect(QV_PassiveType::CollResist, 0));
        d -= Truncated(BattleRulesView::RuneValue(RuneAffectType::ReduceMeleeDamage));
        d -= Truncated(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MeleeReduceDamage));
    }

    // A hit without an attacker counts as a trap. An attacker that is neither boss nor mini-boss
    // gets no reduction in this step.
    if (in_attacker == nullptr) {
        d = Scaled(d, BattleRulesView::RuneValue(RuneAffectType::AntiTrap_Percent));
    } else if (in_attacker->roleType() == RoleType::Enemy_Boss) {
        d = Scaled(d, BattleRulesView::RuneValue(RuneAffectType::ReduceDamageFromBoss_Percent));
    } else if (in_attacker->roleType() == RoleType::Enemy_MiniBoss) {
        const float reduce = BattleRulesView::RuneValue(RuneAffectType::ReduceDamageFromEnemy_Percent);
        d = Scaled(d, reduce);
        // The dark buff applies the same fraction a second time to the lowered damage: 100 with
        // 0.25 becomes 75 and then 56.
        if (in_attacker->HasDarkBuff()) d = Scaled(d, reduce);
    }

    const QV_EffectType resist = projectile ? QV_EffectType::ProjResist_P : QV_EffectType::CollResist_P;
    d = Scaled(d, Loop_HeroEquip(resist, hero) / 100.0f);
    d = Scaled(d, BattleRulesView::SkillDamageDefend());
    in_PointerDamageInfo.damage = d;
    return in_PointerDamageInfo;
}
