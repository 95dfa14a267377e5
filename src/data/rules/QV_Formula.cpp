/*
 * Turns the effect and power tables into the numbers of single pieces, and talent levels into
 * bonuses, upgrade limits and prices. RefreshEffect writes a piece's statistic code and add-on
 * list; the main power lookup and the hero totals read them later, so a stale code or list there
 * gives stale numbers. Talent levels are read from the current profile at each call, and a missing
 * profile counts as no talents.
 */
#include "data/rules/QV_Formula.h"

#include <algorithm>
#include <span>

#include "data/content/GameEquip.h"
#include "data/rules/CurrentHero.h"
#include "data/rules/EffectRows.h"
#include "data/profile/LogOnce.h"
#include "data/profile/ProfileView.h"
#include "data/profile/UserProfile.h"

namespace {

// The hero totals add pieces of code 3 to melee attack and of code 4 to ranged attack, so these
// values must agree with the recipes there.
constexpr int kMeleeCode = 3;
constexpr int kShootCode = 4;

// Accessories, pets and bombs need a row of their own code; for the other kinds the first row of
// the kind is taken whatever the code.
const MainPowerRow* FindMainPowerRow(QV_ItemType kind, int code) {
    const bool byCode = kind == QV_ItemType::Accessory || kind == QV_ItemType::Pet || kind == QV_ItemType::Bomb;
    for (const auto& row : kMainPowerRows) {
        if (row.kind == kind && (!byCode || row.code == code)) return &row;
    }
    return nullptr;
}

// Keeps the table order. LoopHeroStatus pairs a hero's entry i with unlock level i, so reordering
// a hero's rows changes when its effects start to count.
void AppendEffects(std::span<const EffectRow> rows, int itemId, std::vector<AddonEffectClass>& list) {
    for (const auto& row : rows) {
        if (row.itemId != itemId) continue;
        AddonEffectClass effect;
        effect.qv_EffectType = row.kind;
        effect.effectValue = row.value;
        effect.unLockRare = row.unLockRare;
        list.push_back(effect);
    }
}

// The cast comes before the clear, so an item of the wrong class keeps its old effects. Melee ids
// 11001 to 11005 get table effects; a weapon outside its range ends with an empty list.
bool RefreshWeapon(GameItem& item, int code, int firstId) {
    auto* weapon = dynamic_cast<GameWeapon*>(&item);
    if (weapon == nullptr) return false;
    weapon->addOnEffect.clear();
    weapon->itemEffect = code;
    if (item.itemId >= firstId && item.itemId <= firstId + 4) AppendEffects(kWeaponEffectRows, item.itemId, weapon->addOnEffect);
    return true;
}

bool RefreshGear(GameItem& item) {
    auto* equip = dynamic_cast<GameEquip*>(&item);
    if (equip == nullptr) return false;
    equip->addOnEffect.clear();
    // An item without a row here keeps the code it already had, while its add-on list is rebuilt
    // regardless.
    for (const auto& row : kGearCodeRows) {
        if (row.itemId == item.itemId) equip->itemEffect = row.code;
    }
    AppendEffects(kGearEffectRows, item.itemId, equip->addOnEffect);
    AppendEffects(kHeroEffectRows, item.itemId, equip->addOnEffect);
    return true;
}

}  // namespace

int QV_Formula::Equip_MainPower(const GameItem* _gi) {
    if (_gi == nullptr) return 0;
    const MainPowerRow* row = FindMainPowerRow(_gi->qv_itemType, _gi->itemEffect);
    if (row == nullptr) {
        LogOnce(eng::Format("main-power-{0}-{1}", static_cast<int>(_gi->qv_itemType), _gi->itemEffect),
                eng::LogLevel::Warning,
                eng::Format("QV_Formula: no main power for kind {0} with code {1}; counted as 0",
                            static_cast<int>(_gi->qv_itemType), _gi->itemEffect));
        return 0;
    }
    const int rarity = static_cast<int>(_gi->itemRarity);
    // The tables have six columns, read at r - 1, so a rarity outside 1..6 would index past them.
    const int r = std::clamp(rarity, 1, 6);
    if (r != rarity) {
        LogOnce(eng::Format("main-power-rarity-{0}", rarity), eng::LogLevel::Warning,
                eng::Format("QV_Formula: rarity {0} is beyond the main power table; rarity {1} is used", rarity, r));
    }
    // The talent percentage applies to base and growth together and the fraction is cut: 101 with
    // talent level 5 (15 percent) gives 116.15, counted as 116.
    const int v = row->base[r - 1] + row->growth[r - 1] * _gi->itemMainLevel;
    const float p = GetCurrentPassiveEffect(QV_PassiveType::EqPower, 0);
    return static_cast<int>(static_cast<float>(v) * (1.0f + p / 100.0f));
}

GameItem* QV_Formula::RefreshEffect(GameItem* _gi) {
    if (_gi == nullptr) return nullptr;
    bool refreshed = true;
    switch (_gi->qv_itemType) {
        case QV_ItemType::MeleeWeapon: refreshed = RefreshWeapon(*_gi, kMeleeCode, 11001); break;
        case QV_ItemType::ShootWeapon: refreshed = RefreshWeapon(*_gi, kShootCode, 12001); break;
        case QV_ItemType::Armor:
        case QV_ItemType::Accessory:
        case QV_ItemType::Pet:
        case QV_ItemType::Hero:
        case QV_ItemType::Bomb: refreshed = RefreshGear(*_gi); break;
        default: break;
    }
    if (!refreshed) {
        LogOnce(eng::Format("refresh-class-{0}", _gi->itemId), eng::LogLevel::Error,
                eng::Format("QV_Formula: item {0} is not of the class its kind needs; its effects are kept",
                            _gi->itemId));
    }
    return _gi;
}

// Several curves have a fixed part, so level 0 must leave early: the hit-point curve would
// otherwise give 100 without the talent. Its level 1 gives 200 and level 2 gives 300.
float QV_Formula::PassiveEffect(QV_PassiveType _ask, int _lv) {
    if (_lv <= 0) return 0.0f;
    const auto lv = static_cast<float>(_lv);
    switch (_ask) {
        case QV_PassiveType::MaxHP: return 100.0f * lv + 100.0f;
        case QV_PassiveType::MeleeAtk: return 30.0f * lv;
        case QV_PassiveType::RangeAtk: return 25.0f * lv;
        case QV_PassiveType::AttackSpeed: return lv + 1.0f;
        case QV_PassiveType::RedHeart: return 10.0f * lv;
        case QV_PassiveType::CollResist:
        case QV_PassiveType::ProjResist: return 10.0f * lv + 10.0f;
        case QV_PassiveType::HealLvUp: return 50.0f * lv;
        case QV_PassiveType::EqPower: return 3.0f * lv;
    }
    return 0.0f;
}

int QV_Formula::GetCurrentPassiveLv(QV_PassiveType _ask) {
    const ProfileView* profile = ProfileView::Current();
    return profile ? profile->GetCurrentPassiveLv(_ask) : 0;
}

// An _adjust of 1 gives the effect one level above the present one; a sum of 0 or less gives 0.
float QV_Formula::GetCurrentPassiveEffect(QV_PassiveType _ask, int _adjust) {
    return PassiveEffect(_ask, GetCurrentPassiveLv(_ask) + _adjust);
}

namespace {

struct PassivePriceBand {
    int base;
    int step;
};

// by ten upgrades done; the last band repeats for every count from 70 on
constexpr PassivePriceBand kPassivePriceBands[] = {
    {300, 200}, {2500, 500}, {7500, 500}, {15000, 1000}, {30000, 2000}, {70000, 5000}, {160000, 20000}, {450000, 50000},
};

}  // namespace

int QV_Formula::GetTotalUpgradeTimes() {
    const UserProfile* profile = CurrentHero::Profile();
    if (profile == nullptr) return 0;
    int total = 0;
    for (const auto& [kind, level] : profile->userPassiveAbilityMap) total += level;
    return total;
}

// Account level 10 allows 15, so the fifteenth upgrade (n = 14) passes and the sixteenth does not.
// Without a profile 0 > 0 fails, so nothing can be upgraded.
bool QV_Formula::Passive_CanUpgrade() {
    const int n = GetTotalUpgradeTimes();
    if (n >= kMaxPassiveUpgrades) return false;
    const UserProfile* profile = CurrentHero::Profile();
    const int userLv = profile ? profile->userLv : 0;
    return static_cast<float>(userLv) * 1.5f > static_cast<float>(n);
}

int QV_Formula::Passive_UpgradeCost() {
    // a damaged save with negative levels prices as no upgrades done
    const int n = std::max(GetTotalUpgradeTimes(), 0);
    // The limit of 7 keeps the index inside the eight bands. With 23 upgrades done, band 2 gives
    // 7500 + 500 * 3 = 9000.
    const int band = std::min(static_cast<int>(static_cast<float>(n) / 10.0f), 7);
    const PassivePriceBand& price = kPassivePriceBands[band];
    return price.base + price.step * (n % 10);
}
