/*
 * Works out the rules for rune values, sub-effect slots and effect totals. For main and sub runes
 * alike, a formula on kind, level and rarity gives the highest value, half of it is the lowest,
 * and the random functions draw between the two. The enum and RuneData overloads end in the
 * integer versions, so the formulas exist once. The draw list and the slot rules stand apart from
 * the values, and the effect totals are the only state kept here.
 */
#include "skills/RuneHelper.h"

#include <cmath>

#include "content/RuneData.h"
#include "platform/core/Random.h"
#include "platform/core/StaticReset.h"

namespace {

// Two decimals, halves to the even neighbour, as the rune pages show them.
float RoundToCents(float value) {
    // Under the default rounding mode 0.125 becomes 12.5, then 12, and returns 0.12, while 0.375
    // becomes 37.5, then 38, and returns 0.38.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

// How many copies of a kind go into the draw list; more copies mean a likelier pick when the list
// is drawn from evenly.
int RepeatsInDrawList(SubRuneType type) {
    switch (type) {
        case SubRuneType::AllAttack: return 3;
        case SubRuneType::AllAttack_Percent: return 4;
        case SubRuneType::MagicAttack: return 2;
        case SubRuneType::MagicAttack_Percent: return 1;
        default: return 5;
    }
}

// The five numbered groups of sub kinds: [first, last] each, with no gaps inside a group.
struct SubRuneGroup {
    int first;
    int last;
};
// Must follow the numbering of SubRuneType: a kind outside these ranges never enters the draw
// list, and a gap inside one would add a number with no kind.
constexpr SubRuneGroup kSubRuneGroups[] = {{1, 29}, {1001, 1023}, {2001, 2015}, {3001, 3053}, {4001, 4025}};

}  // namespace

// The groups hold 29, 23, 15, 53 and 25 kinds, 145 in all. Five copies each would make 725
// entries; the four rarer kinds take away 10, leaving 715.
std::vector<SubRuneType> RuneHelper::RandomSubRuneList() {
    std::vector<SubRuneType> list;
    for (const auto& group : kSubRuneGroups) {
        for (int value = group.first; value <= group.last; ++value) {
            const auto type = static_cast<SubRuneType>(value);
            list.insert(list.end(), RepeatsInDrawList(type), type);
        }
    }
    return list;
}

float RuneHelper::GetHighestRandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    const auto l = static_cast<float>(lv);
    // The common formula, which many kinds use whole or halved. Level 10 and rarity 2 give 2 + 8 =
    // 10, so kind 1 ends at 5.
    const float a = 0.2f * l + static_cast<float>(4 * rairty);
    float value = 0.0f;
    switch (mainRuneType) {
        case 1: value = a * 0.5f; break;
        case 5: value = (0.15f * l + static_cast<float>(5 * rairty)) * 0.5f; break;
        case 6:
        case 7: value = 0.15f * l + static_cast<float>(5 * rairty); break;
        case 8: value = 0.075f * l + 2.5f * static_cast<float>(rairty); break;
        case 12: value = 0.15f * l + static_cast<float>(3 * rairty); break;
        case 18: value = 0.075f * l + static_cast<float>(2 * rairty); break;
        case 20: value = 0.3f * l + static_cast<float>(5 * rairty); break;
        case 24: value = l * 6.23f * 0.2f + static_cast<float>(4 * rairty); break;
        // Kinds from 1 to 25 without a case of their own take the common formula unchanged.
        default: value = mainRuneType >= 1 && mainRuneType <= 25 ? a : 0.0f; break;
    }
    return RoundToCents(value);
}

float RuneHelper::GetLowestRandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    // Halves the highest value after its rounding, then rounds again, so the lowest follows any
    // change to the formulas.
    return RoundToCents(GetHighestRandomMainRuneValue(mainRuneType, lv, rairty) * 0.5f);
}

float RuneHelper::RandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    const float low = GetLowestRandomMainRuneValue(mainRuneType, lv, rairty);
    const float high = GetHighestRandomMainRuneValue(mainRuneType, lv, rairty);
    // Rounding the draw cannot push it past either bound, as both are already at two decimals.
    return RoundToCents(eng::Random::Range(low, high));
}

float RuneHelper::RandomMainRuneValue(MainRuneType mainRuneType, int lv, RarityType rairty) {
    return RandomMainRuneValue(static_cast<int>(mainRuneType), lv, static_cast<int>(rairty));
}

float RuneHelper::RandomMainRuneValue(const RuneData& rune) {
    return RandomMainRuneValue(rune.MainRune, rune.Lv, rune.Rarity);
}

// Each SubRuneType number matches exactly one branch, so the order of the branches does not affect
// the result. A new kind needs a branch here, or its value stays 0.
float RuneHelper::GetHighestRandomSubRuneValue(int subRuneType, int lv, int rairty) {
    const auto l = static_cast<float>(lv);
    const auto r = static_cast<float>(rairty);
    const float a = 0.2f * l + 4.0f * r;
    // Half of a: at level 10 and rarity 2, a is 10 and b is 5, so kind 2 gives 2.5 and kind 1013
    // gives 2.
    const float b = 0.1f * l + 2.0f * r;
    const int t = subRuneType;
    // Both ends belong to the range.
    auto in = [t](int lo, int hi) { return t >= lo && t <= hi; };
    float value = 0.0f;
    if (t == 1) {
        // At level 10 and rarity 2 this is (62.3 + 80) / 2 = 71.15; kinds 3, 5, 7 and 9 get the
        // full 142.3.
        value = (6.23f * l + 40.0f * r) * 0.5f;
    } else if (t == 2 || t == 1003) {
        value = a * 0.5f * 0.5f;
    } else if (t == 3 || t == 5 || t == 7 || t == 9) {
        value = 6.23f * l + 40.0f * r;
    } else if (t == 4 || t == 6 || t == 10 || t == 11 || t == 13 || t == 14 || t == 16 || t == 18 || t == 20 ||
               t == 1002 || t == 1005 || t == 1007 || t == 1012 || in(4001, 4003) || t == 4011 || t == 4012) {
        value = a * 0.5f;
    } else if (t == 8) {
        value = a / 2.5f * 1.5f;
    } else if (t == 12 || t == 28) {
        value = a;
    } else if (t == 15) {
        value = 2.23f * l + 40.0f * r;
    } else if (t == 17) {
        value = (2.23f * l + 40.0f * r) * 0.5f;
    } else if (t == 19 || t == 2004) {
        value = (2.23f * l + 40.0f * r) * 0.75f;
    } else if (in(21, 27)) {
        value = a / 1.5f;
    } else if (t == 29 || t == 4014) {
        value = 0.3f * l + 5.0f * r;
    } else if (t == 1001) {
        value = 10.23f * l + 150.0f * r;
    } else if (t == 1004) {
        value = (1.7f * l + 13.0f * r) * 0.5f;
    } else if (t == 1006 || t == 1008) {
        value = 1.7f * l + 13.0f * r;
    } else if (t == 1009) {
        value = (0.075f * l + 2.5f * r) * 0.3f;
    } else if (t == 1010 || t == 1011) {
        value = a / 3.0f;
    } else if (t == 1013 || in(1015, 1023) || in(2001, 2003) || in(2005, 2013) || t == 2015 || t == 4025) {
        value = b / 2.5f;
    } else if (t == 1014) {
        value = (l * 2.23f * 0.1f + 2.0f * r) / 2.5f;
    } else if (t == 2014 || t == 4024) {
        value = 3.23f * l + 40.0f * r;
    } else if (in(3001, 3053) || in(4004, 4010)) {
        value = a * 0.25f;
    } else if (t == 4013) {
        value = (0.1f * l + 3.0f * r) * 0.25f;
    } else if (in(4015, 4018)) {
        value = (0.2f * l + 5.0f * r) / 2.5f;
    } else if (t == 4019) {
        // Ignores level and rarity, yet the lowest value is still half, so a draw runs from 50 to
        // 100.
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

// Tests the highest threshold first, since a level of 50 also passes the lower ones. Level 29
// gives 1 and level 30 gives 2.
int RuneHelper::GetUnlockedHowManySubRune(const RuneData& rune) {
    if (rune.Lv >= 50) return 3;
    if (rune.Lv >= 30) return 2;
    if (rune.Lv >= 10) return 1;
    return 0;
}

// The inverse view of GetUnlockedHowManySubRune(), with slots counted from 0; the levels 10, 30
// and 50 must stay equal in both. Any other index gives 70.
int RuneHelper::GetUnlockSubSkillRequirement(int slotIndex) {
    switch (slotIndex) {
        case 0: return 10;
        case 1: return 30;
        case 2: return 50;
        default: return 70;
    }
}

std::map<RuneAffectType, float> RuneHelper::runeAffectTotals;

namespace {
const bool kRuneTotalsReset = eng::StaticReset::Add([] { RuneHelper::runeAffectTotals.clear(); });
}

float RuneHelper::GetRuneAffectValue(RuneAffectType kind) {
    // Looks up with find because operator[] would add a zero entry for each kind asked about.
    auto it = runeAffectTotals.find(kind);
    return it == runeAffectTotals.end() ? 0.0f : it->second;
}

void RuneHelper::InstallRuneEffectToPlayer() {}
