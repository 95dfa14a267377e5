/*
 * Builds a starting hero record and works out body corrections from a record's body index. The
 * three attribute methods share BodyOffset, whose sign tells the side of the normal range, and
 * flip it as needed: outside the range vigor and resistance rise on both sides, while stamina
 * falls on both.
 */
#include "data/rules/CharacterDNAUtils.h"

#include <cmath>

#include "data/profile/CommonUtil.h"

namespace {

constexpr float kLeanestNormalBmi = 19.0f;
constexpr float kHeaviestNormalBmi = 25.0f;

// How far the body lies outside the normal range, in whole steps times the rank: negative or
// zero below it, positive above, 0 inside.
int BodyOffset(const UserWarrior& warrior) {
    const float b = warrior.warriorBMI;
    // Rounds towards zero: 16.5 at rank 2 gives ceil(-2.5) = -2, so -4. Less than one below the
    // range counts as 0.
    if (b < kLeanestNormalBmi) return static_cast<int>(std::ceil(b - kLeanestNormalBmi)) * warrior.warriorRank;
    // Rounds away from zero, so a started step counts whole: 27.5 at rank 2 gives 3 * 2 = 6.
    if (b > kHeaviestNormalBmi) return static_cast<int>(std::ceil(b - kHeaviestNormalBmi)) * warrior.warriorRank;
    return 0;
}

}  // namespace

UserWarrior CharacterDNAUtils::GenerateDNA(int rarity, int in_level) {
    UserWarrior warrior;
    warrior.warriorRank = rarity;
    warrior.warriorLv = in_level;
    warrior.warriorVigor = 600;
    warrior.warriorStamina = 0;
    warrior.warriorStrength = 10;
    warrior.warriorResistance = 0;
    warrior.warriorIntelligence = 0;
    warrior.warriorAccuracy = 0;
    warrior.warriorBMI = 20.0f;
    // Comes last because the derived values rest on the attributes set above.
    CommonUtil::RefreshAllAttributeByAbility(warrior);
    return warrior;
}

float CharacterDNAUtils::CalculateSpeed(float bmi) {
    if (bmi >= kLeanestNormalBmi && bmi <= kHeaviestNormalBmi) return 1.0f;
    // Falls as the index rises: 18 gives 0.55 * 0.5 + 0.78 = 1.055, and 30 gives 0.855.
    return (18.0f / bmi - 0.45f) * 0.5f + 0.78f;
}

int CharacterDNAUtils::CalculateInitialVigor(const UserWarrior& warrior) {
    const int offset = BodyOffset(warrior);
    return warrior.warriorBMI < kLeanestNormalBmi ? warrior.warriorVigor - offset : warrior.warriorVigor + offset;
}

int CharacterDNAUtils::CalculateInitialStamina(const UserWarrior& warrior) {
    const int offset = BodyOffset(warrior);
    return warrior.warriorBMI < kLeanestNormalBmi ? warrior.warriorStamina + offset
                                                  : warrior.warriorStamina - offset;
}

int CharacterDNAUtils::CalculateInitialResistance(const UserWarrior& warrior) {
    const int offset = BodyOffset(warrior);
    return warrior.warriorBMI < kLeanestNormalBmi ? warrior.warriorResistance - offset
                                                  : warrior.warriorResistance + offset;
}
