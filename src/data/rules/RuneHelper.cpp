/*
 * Works out what a rune is worth: the range and random draw of its main and sub values, the
 * weighted list that sub kinds are drawn from, its texts, its level cap, and the material and
 * coins it costs or gives back. A draw goes from the highest value to the lowest, which is half of
 * it, and then to a random number between them, with rounding to cents at each step. Questions
 * about a kind's text or flag go through the row tables of rune_rows. The refund counts are closed
 * forms of the one-level prices, so the two must change together.
 */
#include "data/rules/RuneHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/content/RuneData.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "data/rules/RuneHelperRows.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"

namespace {

// Two decimals, halves to the even neighbour: the float is widened first, so the cents of a
// value such as 45.575f (just above the half) go up, as the rune pages show them.
float RoundToCents(float value) {
    // Under the default rounding mode an exact half goes to the even cent: 0.125f becomes 12.5,
    // then 12, then 0.12, while 0.375f gives 0.38.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

// How many times a kind is entered in the draw list, which acts as its weight in a uniform pick
// from that list; the four kinds named here come up less often than the rest.
int RepeatsInDrawList(SubRuneType type) {
    switch (type) {
        case SubRuneType::AllAttack: return 3;
        case SubRuneType::AllAttack_Percent: return 4;
        case SubRuneType::MagicAttack: return 2;
        case SubRuneType::MagicAttack_Percent: return 1;
        default: return 5;
    }
}

// A count that cannot be held in an int is given as the largest int rather than wrapping.
int ClampToInt(int64_t value) {
    // The lower bound turns a negative total into 0, so no count below zero reaches an item.
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

GameItemPtr ItemWithCount(int itemId, int count) {
    GameItemPtr item = StaticWeaponData::CloneItem(itemId, 0, RarityType::NoRank);
    if (!item) {
        // the catalogue always holds coins and rune material; a plain item keeps the grant whole
        eng::Log::ErrorF("RuneHelper: item {0} is missing from the catalogue", itemId);
        item = std::make_shared<GameItem>();
        item->itemId = itemId;
    }
    item->carryNumber = count;
    return item;
}

}  // namespace

// ---- values. Every formula runs in single precision in the order written; products of the
// rarity with a whole number are whole-number products, converted afterwards.

float RuneHelper::GetHighestRandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    const auto l = static_cast<float>(lv);
    const auto r = static_cast<float>(rairty);
    // Level 10 with rarity 3 gives a = 2 + 12 = 14: kind 2 takes it whole, while kind 1, which
    // feeds two effects, takes half, 7.
    const float a = 0.2f * l + static_cast<float>(4 * rairty);
    float value = 0.0f;
    switch (mainRuneType) {
        case 1: value = a * 0.5f; break;
        case 5: value = (0.15f * l + static_cast<float>(5 * rairty)) * 0.5f; break;
        case 6:
        case 7: value = 0.15f * l + static_cast<float>(5 * rairty); break;
        case 8: value = 0.075f * l + 2.5f * r; break;
        case 12: value = 0.15f * l + static_cast<float>(3 * rairty); break;
        case 18: value = 0.075f * l + static_cast<float>(2 * rairty); break;
        case 20: value = 0.3f * l + static_cast<float>(5 * rairty); break;
        case 24: value = l * 6.23f * 0.2f + static_cast<float>(4 * rairty); break;
        default: value = mainRuneType >= 1 && mainRuneType <= 25 ? a : 0.0f; break;
    }
    return RoundToCents(value);
}

float RuneHelper::GetLowestRandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    // The half is taken from a highest value already on cents and is then rounded again: kind 8 at
    // level 10 and rarity 3 has 8.25, whose half 4.125 becomes 4.12.
    return RoundToCents(GetHighestRandomMainRuneValue(mainRuneType, lv, rairty) * 0.5f);
}

float RuneHelper::RandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    const float low = GetLowestRandomMainRuneValue(mainRuneType, lv, rairty);
    const float high = GetHighestRandomMainRuneValue(mainRuneType, lv, rairty);
    // Both bounds are on cents already, so rounding a draw that lies between them cannot push it
    // outside.
    return RoundToCents(eng::Random::Range(low, high));
}

float RuneHelper::RandomMainRuneValue(MainRuneType mainRuneType, int lv, RarityType rairty) {
    return RandomMainRuneValue(static_cast<int>(mainRuneType), lv, static_cast<int>(rairty));
}

float RuneHelper::RandomMainRuneValue(const RuneData& rune) {
    return RandomMainRuneValue(rune.MainRune, rune.Lv, rune.Rarity);
}

float RuneHelper::GetHighestRandomSubRuneValue(int subRuneType, int lv, int rairty) {
    const auto l = static_cast<float>(lv);
    const auto r = static_cast<float>(rairty);
    auto times = [rairty](int k) { return static_cast<float>(k * rairty); };
    const float a = 0.2f * l + times(4);
    // b is half of a: 1 + 6 = 7 at level 10 and rarity 3, so kind 1013 tops out at 7 / 2.5 = 2.8.
    const float b = 0.1f * l + times(2);
    const int t = subRuneType;
    auto in = [t](int lo, int hi) { return t >= lo && t <= hi; };
    // The branches below do not overlap, so their order carries no meaning; a number that is in
    // none of them, such as 30 or 1024, keeps this 0.
    float value = 0.0f;
    if (t == 1) {
        value = (6.23f * l + times(40)) * 0.5f;
    } else if (t == 2 || t == 1003) {
        // Halved twice because these kinds feed two effects at once: a = 14 yields 3.5 here,
        // against 7 for kinds 4 and 6, which feed one.
        value = a * 0.5f * 0.5f;
    } else if (t == 3 || t == 5 || t == 7 || t == 9) {
        value = 6.23f * l + times(40);
    } else if (t == 4 || t == 6 || t == 10 || t == 11 || t == 13 || t == 14 || t == 16 || t == 18 || t == 20 ||
               t == 1002 || t == 1005 || t == 1007 || t == 1012 || in(4001, 4003) || t == 4011 || t == 4012) {
        value = a * 0.5f;
    } else if (t == 8) {
        value = a / 2.5f * 1.5f;
    } else if (t == 12 || t == 28) {
        value = a;
    } else if (t == 15) {
        value = 2.23f * l + times(40);
    } else if (t == 17) {
        value = (2.23f * l + times(40)) * 0.5f;
    } else if (t == 19 || t == 2004) {
        value = (2.23f * l + times(40)) * 0.75f;
    } else if (in(21, 27)) {
        value = a / 1.5f;
    } else if (t == 29 || t == 4014) {
        value = 0.3f * l + times(5);
    } else if (t == 1001) {
        value = 10.23f * l + times(150);
    } else if (t == 1004) {
        value = (1.7f * l + times(13)) * 0.5f;
    } else if (t == 1006 || t == 1008) {
        value = 1.7f * l + times(13);
    } else if (t == 1009) {
        value = (0.075f * l + 2.5f * r) * 0.3f;
    } else if (t == 1010 || t == 1011) {
        value = a / 3.0f;
    } else if (t == 1013 || in(1015, 1023) || in(2001, 2003) || in(2005, 2013) || t == 2015 || t == 4025) {
        value = b / 2.5f;
    } else if (t == 1014) {
        value = (l * 2.23f * 0.1f + times(2)) / 2.5f;
    } else if (t == 2014 || t == 4024) {
        value = 3.23f * l + times(40);
    } else if (in(3001, 3053) || in(4004, 4010)) {
        value = a * 0.25f;
    } else if (t == 4013) {
        value = (0.1f * l + times(3)) * 0.25f;
    } else if (in(4015, 4018)) {
        value = (0.2f * l + times(5)) / 2.5f;
    } else if (t == 4019) {
        // Level and rarity play no part here: the highest is 100 and the lowest therefore 50.
        value = 100.0f;
    } else if (in(4020, 4023)) {
        value = a / 2.5f;
    }
    return RoundToCents(value);
}

float RuneHelper::GetLowestRandomSubRuneValue(int subRuneType, int lv, int rairty) {
    return RoundToCents(GetHighestRandomSubRuneValue(subRuneType, lv, rairty) * 0.5f);
}

float RuneHelper::RandomSubRuneValue(int subRuneType, int lv, int rairty) {
    const float low = GetLowestRandomSubRuneValue(subRuneType, lv, rairty);
    const float high = GetHighestRandomSubRuneValue(subRuneType, lv, rairty);
    return RoundToCents(eng::Random::Range(low, high));
}

float RuneHelper::RandomSubRuneValue(SubRuneType subRuneType, int lv, RarityType rairty) {
    return RandomSubRuneValue(static_cast<int>(subRuneType), lv, static_cast<int>(rairty));
}

// ---- slots and the draw list

int RuneHelper::GetUnlockedHowManySubRune(const RuneData& rune) {
    // The highest threshold is tested first, because level 50 passes the lower tests too. The
    // thresholds repeat those of GetUnlockSubSkillRequirement, so both must change together.
    if (rune.Lv >= 50) return 3;
    if (rune.Lv >= 30) return 2;
    if (rune.Lv >= 10) return 1;
    return 0;
}

int RuneHelper::GetUnlockSubSkillRequirement(int slotIndex) {
    switch (slotIndex) {
        case 0: return 10;
        case 1: return 30;
        case 2: return 50;
        default: return 70;
    }
}

std::vector<SubRuneType> RuneHelper::RandomSubRuneList() {
    std::vector<SubRuneType> list;
    // 141 kinds entered five times make 705, and 3 + 4 + 2 + 1 for the other four bring it to 715.
    // This sets the capacity only; the loop decides the real length.
    list.reserve(715);
    for (const auto& row : rune_rows::kSubRuneRows) list.insert(list.end(), RepeatsInDrawList(row.kind), row.kind);
    return list;
}

// ---- descriptions and percent flags

int RuneHelper::GetMainSkillDescId(int mainRuneType) {
    const auto* row = rune_rows::FindMainRow(mainRuneType);
    return row ? row->descId : 0;
}

int RuneHelper::GetSubSkillDescId(int subRuneType) {
    const auto* row = rune_rows::FindSubRow(subRuneType);
    return row ? row->descId : 0;
}

std::string RuneHelper::GetMainSkillDesc(int mainRuneType) {
    const int id = GetMainSkillDescId(mainRuneType);
    // Id 0 means no text, so the language manager is not asked for it.
    return id ? GameLanguageManager::GetStringById(id) : std::string();
}

std::string RuneHelper::GetSubSkillDesc(int subRuneType) {
    const int id = GetSubSkillDescId(subRuneType);
    return id ? GameLanguageManager::GetStringById(id) : std::string();
}

// The argument is ignored: every main value reads as a percentage.
bool RuneHelper::CheckMainRuneIsPercent(int) { return true; }

bool RuneHelper::CheckSubRuneIsPercent(int subRuneType) {
    // a number that is no kind reads as a percentage, as the pages have always shown it
    const auto* row = rune_rows::FindSubRow(subRuneType);
    return row ? row->percent : true;
}

// ---- caps and prices

int RuneHelper::GetRuneLevelCap(int rairty) { return rairty >= 0 && rairty <= 6 ? 10 * rairty + 10 : 100; }

// The integer division comes first, so the price moves in steps of five levels: 1 for levels 0 to
// 4, 2 for 5 to 9, 4 for 10 to 14. RefundMaterialCount sums these same prices.
int RuneHelper::GetRuneUpgradeMaterial(int lv) { return std::max(1, (lv / 5) * 2); }

// Widened before the multiplication, since an int product would overflow above level 10737418.
int RuneHelper::GetRuneUpgradeCoins(int lv) { return ClampToInt(static_cast<int64_t>(lv) * 200); }

// The refunds are the sums of the prices of every level below the rune's, in closed form so that
// a rune with a damaged level neither stalls the page nor wraps the count; above the bound every
// count is past the largest int anyway.
namespace {
// A negative level counts as 0, and the upper bound keeps the squares in the refund formulas far
// inside 64 bits.
int64_t PaidLevels(const RuneData& rune) { return std::clamp<int64_t>(rune.Lv, 0, 1 << 20); }
}  // namespace

int RuneHelper::RefundMaterialCount(const RuneData& rune) {
    // levels 0..4 cost 1 each; level i from 5 on costs 2 * (i / 5)
    const int64_t n = PaidLevels(rune);
    // q is the number of full groups of five levels and r the levels left over. Groups after the
    // first cost 10, 20, 30 and so on, which sums to 5 * q * (q - 1), and each leftover level
    // costs 2 * q. For n = 12, q and r are both 2 and the total is 5 + 10 + 8 = 23.
    const int64_t q = n / 5, r = n % 5;
    return ClampToInt(std::min<int64_t>(n, 5) + 5 * q * (q - 1) + 2 * r * q);
}

// Selling adds 3 for each step of rarity above 1: a level 12 rune gives 23 at rarity 1 and 29 at
// rarity 3.
int RuneHelper::SellMaterialCount(const RuneData& rune) {
    // a rune without rarity would otherwise take material away (1 + 3 * 0 - 3 at level 1)
    return ClampToInt(static_cast<int64_t>(RefundMaterialCount(rune)) + 3 * static_cast<int64_t>(rune.Rarity) - 3);
}

int RuneHelper::RefundCoinsCount(const RuneData& rune) {
    const int64_t n = PaidLevels(rune);
    // Level i costs 200 * i, so the paid levels sum to 200 * n * (n - 1) / 2, on top of a flat
    // 200. One of n and n - 1 is even, so the halving is exact. Level 3 gives 200 + 600 = 800, and
    // level 0 still gives 200.
    return ClampToInt(200 + 200 * (n * (n - 1) / 2));
}

int RuneHelper::SellCoinsCount(const RuneData& rune) {
    // Widened because the refund may already sit at the largest int, where adding the rarity bonus
    // would overflow.
    return ClampToInt(static_cast<int64_t>(RefundCoinsCount(rune)) + 200 * static_cast<int64_t>(rune.Rarity));
}

GameItemPtr RuneHelper::ReturnRefundMaterial(const RuneData& rune) {
    return ItemWithCount(kRuneMaterialItemId, RefundMaterialCount(rune));
}

GameItemPtr RuneHelper::ReturnSellMaterial(const RuneData& rune) {
    return ItemWithCount(kRuneMaterialItemId, SellMaterialCount(rune));
}

GameItemPtr RuneHelper::ReturnRefundCoins(const RuneData& rune) { return ItemWithCount(kCoinItemId, RefundCoinsCount(rune)); }

GameItemPtr RuneHelper::ReturnSellCoins(const RuneData& rune) { return ItemWithCount(kCoinItemId, SellCoinsCount(rune)); }

// ---- worn test

bool RuneHelper::haveEquiped(int bagId) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return false;
    // Only keys 0 to 3 are looked at here, whereas ReturnPlayerRuneClass sums each entry of the
    // map it is given.
    for (int slot = 0; slot < 4; ++slot) {
        const auto it = profile->myEquipRune.find(slot);
        if (it != profile->myEquipRune.end() && it->second.bagId == bagId) return true;
    }
    return false;
}
