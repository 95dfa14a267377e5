#include "skills/RuneHelper.h"

#include <cmath>

#include "content/RuneData.h"
#include "platform/core/Random.h"

namespace {

// Two decimals, halves to the even neighbour, as the rune pages show them.
float RoundToCents(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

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
constexpr SubRuneGroup kSubRuneGroups[] = {{1, 29}, {1001, 1023}, {2001, 2015}, {3001, 3053}, {4001, 4025}};

}  // namespace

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
        default: value = mainRuneType >= 1 && mainRuneType <= 25 ? a : 0.0f; break;
    }
    return RoundToCents(value);
}

float RuneHelper::GetLowestRandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    return RoundToCents(GetHighestRandomMainRuneValue(mainRuneType, lv, rairty) * 0.5f);
}

float RuneHelper::RandomMainRuneValue(int mainRuneType, int lv, int rairty) {
    const float low = GetLowestRandomMainRuneValue(mainRuneType, lv, rairty);
    const float high = GetHighestRandomMainRuneValue(mainRuneType, lv, rairty);
    return RoundToCents(eng::Random::Range(low, high));
}

float RuneHelper::RandomMainRuneValue(MainRuneType mainRuneType, int lv, RarityType rairty) {
    return RandomMainRuneValue(static_cast<int>(mainRuneType), lv, static_cast<int>(rairty));
}

float RuneHelper::RandomMainRuneValue(const RuneData& rune) {
    return RandomMainRuneValue(rune.MainRune, rune.Lv, rune.Rarity);
}
