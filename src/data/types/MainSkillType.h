/*
 * Defines the skill ids and, at compile time, a sorted list of the numbers that are in use.
 * IsMainSkillType searches that list, so a plain integer can be checked before it is cast to the
 * enum. The enum and the ranges in MemberIds are maintained separately and must be changed
 * together; the static assertions tie them at three points.
 */
#pragma once
// The battle skill ids. An id is also the key of the skill's texts (name 5000 + id, description
// 6000 + id) and of its icon, so the numbers never change; the gaps (61..80, 89, 97, 98) are ids
// no skill has.
#include <algorithm>
#include <array>

// A new member also needs its number in MemberIds and a larger array size, or IsMainSkillType will
// reject it.
enum class MainSkillType {
    None = 0,
    HP_UP = 1,
    ATK_UP = 2,
    ATK_UP_BIG = 3,
    Multishot = 4,
    Ricochet = 5,
    FrontArrow = 6,
    PiercingShot = 7,
    BouncyWall = 8,
    DiagonalArrows = 9,
    SideArrows = 10,
    RearArrow = 11,
    Bolt = 12,
    Freeze = 13,
    PoisonTouch = 14,
    Blaze = 15,
    ChillingBlast = 16,
    DeathBomb = 17,
    ShieldGuard = 18,
    BloodThirst = 19,
    FireStrike = 20,
    FrostStrike = 21,
    ToxicStrike = 22,
    BoltStrike = 23,
    CritMaster = 24,
    CritMaster_BIG = 25,
    DodgeMaster = 26,
    ExtraLife = 27,
    Headshot = 28,
    Heal = 29,
    Attack_Speed_Up = 30,
    Attack_Speed_Up_Big = 31,
    SlowProjectile = 32,
    Smart = 33,
    StrongHeart = 34,
    DeathNova = 35,
    TrapNoDamage = 36,
    RageSpeed = 37,
    RageAttack = 38,
    RageHeart = 39,
    RageMiss = 40,
    SwordWind = 41,
    PowerRangeUp = 42,
    RestoreMagicFast = 43,
    Hp1Revive = 44,
    NoGetHitGoNextRound_Hp = 45,
    NoGetHitGoNextRound_Attack = 46,
    NoGetHitGoNextRound_AttackSpeed = 47,
    NoGetHitGoNextRound_Critical = 48,
    GetHitRestoreHp = 49,
    MeleeKillAddAttack = 50,
    MagicKillAddAttack = 51,
    RunSpeed_Small = 52,
    RunSpeed_Big = 53,
    MeleeBolt = 54,
    MeleeFreeze = 55,
    MeleePoisonTouch = 56,
    MeleeBlaze = 57,
    JumpAttack = 58,
    SwordMaster = 59,
    Defend = 60,
    Small_MeleeBolt = 81,
    Small_MeleeFreeze = 82,
    Small_MeleePoisonTouch = 83,
    Small_MeleeBlaze = 84,
    Small_Bolt = 85,
    Small_Freeze = 86,
    Small_PoisonTouch = 87,
    Small_Blaze = 88,
    Optimistic = 90,
    Naturalinstincts = 91,
    PiratesEsteem = 92,
    ShadowCloning = 93,
    GoodAtMagic = 94,
    RandomMagic = 95,
    HealWhenFinish = 96,
};

namespace main_skill_detail {
// The three ranges hold 61, 8 and 7 ids, 76 in all. Too small a size would fail to compile, as a
// constant expression may not write past the array. Too large a size would leave zeros at the end
// and break the ascending order.
constexpr std::array<int, 76> MemberIds() {
    std::array<int, 76> ids{};
    int n = 0;
    for (int id = 0; id <= 60; ++id) ids[n++] = id;
    for (int id = 81; id <= 88; ++id) ids[n++] = id;
    for (int id = 90; id <= 96; ++id) ids[n++] = id;
    return ids;
}
}  // namespace main_skill_detail

// Every member's number in ascending order, None (0) first.
inline constexpr std::array<int, 76> kMainSkillTypeIds = main_skill_detail::MemberIds();
// The last slot proves that the array is filled exactly. The next two check where the ranges join:
// 0..60 fill slots 0 to 60, so id 81 is at 61, and eight ids later 90 is at 69.
static_assert(kMainSkillTypeIds.back() == static_cast<int>(MainSkillType::HealWhenFinish));
static_assert(kMainSkillTypeIds[61] == static_cast<int>(MainSkillType::Small_MeleeBolt));
static_assert(kMainSkillTypeIds[69] == static_cast<int>(MainSkillType::Optimistic));

// The number names a member of MainSkillType.
constexpr bool IsMainSkillType(int id) {
    // Binary search depends on the ascending order of the list. 0 counts as a member because None
    // is listed, while 61, 89 and negative numbers do not.
    return std::binary_search(kMainSkillTypeIds.begin(), kMainSkillTypeIds.end(), id);
}
