#pragma once
// The static meta-game rules: the main power and add-on effects of pieces, the hero's statistic
// totals and the filter of hits on the hero, and the passive talents.
#include <vector>

#include "data/content/GameItem.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_EffectType.h"
#include "data/rules/QV_PassiveType.h"

class QV_Formula {
public:
    // The slots whose pieces count toward the hero's totals, in the order they are summed; the
    // pet and the hero are not among them.
    static inline const std::vector<EquipSlot> AllEquipSlot{EquipSlot::Weapon, EquipSlot::Armor, EquipSlot::Bomb,
                                                            EquipSlot::Ring_1, EquipSlot::Staff, EquipSlot::Ring_2};
    // The talent count at which the wheel is full.
    static constexpr int kMaxPassiveUpgrades = 144;

    // ---- main power and add-on effects ----

    // The number a piece adds to its statistic, by kind, code, rarity and level, raised by the
    // equipment-power talent. 0 for no piece and for a kind or code with no table (logged once);
    // a rarity beyond the table reads the nearest row (NoRank as Worn, Heroic_1..3 as Heroic).
    static int Equip_MainPower(const GameItem* _gi);

    // Rebuilds the piece's main-statistic code and add-on list in place from the effect tables
    // and returns the same piece. Runes and items of no kind are left as they are.
    static GameItem* RefreshEffect(GameItem* _gi);

    // ---- hero statistics ----

    // Base values by hero id and level (level 0 reads as level 1); 0 for no hero.
    static int Hero_MeleeAttack(const GameItem* _gi);
    static int Hero_RangedAttack(const GameItem* _gi);
    static int Hero_Health(const GameItem* _gi);

    // Totals of the passed hero with the pieces worn on the current hero record; Total_Def is the
    // hit-point total.
    static int Total_MeleeAttack(const GameItem* _heroItem);
    static int Total_RangedAttack(const GameItem* _heroItem);
    static int Total_Def(const GameItem* _heroItem);
    // 1 is normal speed.
    static float Total_AtkSpd(const GameItem* _heroItem);
    // Percent points.
    static float Total_CritChance(const GameItem* _heroItem);
    static float Total_CritDmg(const GameItem* _heroItem);
    static float Total_CoinBonus(const GameItem* _heroItem);

    // The add-on effects of one kind over the owned heroes: each hero's entry i counts from hero
    // level Hero_SkillUnlockLv()[i]; the passed hero's entries all count, another hero's only the
    // first and third.
    static float LoopHeroStatus(QV_EffectType _ape, const GameItem* _heroItem);
    // The add-on effects of one kind over the worn pieces, each from its unlock rarity on.
    static float LoopEquipStatus(QV_EffectType _ape);
    static float Loop_HeroEquip(QV_EffectType _ape, const GameItem* _heroItem);
    static std::vector<int> Hero_SkillUnlockLv();

    // Lowers, in place, the damage of a hit on the player's hero from anything but the player's
    // own units by the hero's resistances; any other hit is returned unchanged.
    static DamageInfo& DamageFilterResist(DamageInfo& in_PointerDamageInfo, const CombatUnitView* in_detector,
                                          const CombatUnitView* in_attacker);

    // ---- passive talents ----

    static float PassiveEffect(QV_PassiveType _ask, int _lv);
    // The player's talent level, read from the current profile (0 without one).
    static int GetCurrentPassiveLv(QV_PassiveType _ask);
    static float GetCurrentPassiveEffect(QV_PassiveType _ask, int _adjust);
    // The sum of the levels of all talents (0 without a profile).
    static int GetTotalUpgradeTimes();
    static int Passive_TotalLv() { return GetTotalUpgradeTimes(); }
    // While fewer than 144 upgrades are done and fewer than 1.5 times the account level.
    static bool Passive_CanUpgrade();
    // The coin price of the next upgrade.
    static int Passive_UpgradeCost();

    // ---- upgrade, sale and refund prices, level caps, hero prices and shop coins ----

    // The highest level of any piece or hero, and the highest rarity with price tables.
    static constexpr int MAX_LV = 80;
    static constexpr int MAX_RARE = 6;

    // Coins of raising a piece from level _lv to the next, by the equipment, accessory and hero
    // curves; never below 0. The item form takes the accessory curve for an accessory and the
    // equipment curve for everything else, heroes included (the hero pages ask Hero_UpgradeCost).
    static int Equip_UpgradeCost(const GameItem* _gi);
    static int Equip_UpgradeCost(int _lv);
    static int Jewel_UpgradeCost(int _lv);
    static int Hero_UpgradeCost(int _lv);
    static int Hero_UpgradeCost(const GameItem* _gi);
    // Upgrade materials of the next level: a hero's own pieces for a hero, scrolls otherwise.
    static int Equip_UpgradeScroll(const GameItem* _gi);
    static int Equip_UpgradeScroll(int _lv);
    static int Hero_UpgradeScroll(const GameItem* _gi);
    // What the piece's upgrades cost (a hero returns the price of its next level only), and what
    // a sale gives: that plus an extra by rarity.
    static int Equip_SellCostOnlyUpgrade(const GameItem* _gi);
    static int Equip_RefundCost(const GameItem* _gi);
    static int Equip_SellCost(const GameItem* _gi);
    static int Equip_SellScrollOnlyUpgrade(const GameItem* _gi);
    static int Equip_RefundScroll(const GameItem* _gi);
    static int Equip_SellScroll(const GameItem* _gi);
    // Level caps: a hero's is the account level up to 80, a piece's its rarity's.
    static int Equip_CapLv(const GameItem* _gi);
    static int Hero_CapLv(const GameItem* _gi);
    static int Equip_RaraityLv(RarityType _rt);
    static int Equip_RaraityLv(const GameItem* _gi);

    // Acquisition currency codes of the hero pages.
    static constexpr int kBuyWithCoins = 0;
    static constexpr int kBuyWithGems = 1;
    static constexpr int kBuyWithProduct = 2;
    static constexpr int kBuyByArea = 3;
    static constexpr int kBuyWithPieces = 4;
    // Every hero is bought with 3 of its own pieces; an unknown id gets an unreachable gem price.
    static void Hero_BuyingCost(const GameItem* _gi, int& _coinType, int& _value);
    // The battle skills (MainSkillType values) a hero brings, in order; none for an unknown id.
    static std::vector<int> Hero_DefaultSkillId(const GameItem* _gi);
    static std::vector<int> Hero_DefaultSkillId(int heroId);
    // Coins of a timed coin offer of the shop, by the account level.
    static float Shop_GetCoinAmount(int _hours);
    // A luck grade 1..10, lower grades likelier.
    static int GetSkillRareLuck();
    static int CalCoinValue(int area, int stage);
};
