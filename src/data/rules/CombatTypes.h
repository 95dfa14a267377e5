#pragma once
// The combat kinds that the numeric rules read: unit roles, hit kinds and the hit packet, the
// kinds of the summed rune effects and the tower skills. The combat, rune and tower code use the
// same types.
#include "data/rules/SkillTreeType.h"
#include "data/stages/UnlimitedTowerSkill.h"
#include "data/types/RuneAffectType.h"

// Roles of damageable units.
enum class RoleType {
    Player = 0,
    Enemy_Normal = 1,
    Pet = 2,
    Enemy_Boss = 3,
    Enemy_Zombie = 5,
    Object = 11,
    Enemy_MiniBoss = 14,
    None = 16,
};

// Kinds of hits; they decide the damage text's colour, the critical roll and the reactions.
enum class DamageType {
    Normal = 0,
    Critical = 1,
    Skill = 2,
    Miss = 3,
    Burning = 4,
    Fristbite = 5,
    Electrified = 6,
    Poisoned = 7,
    Bleeding = 8,
    Healing = 9,
    StealHP = 10,
    Burning_Blue = 11,
    Defense = 12,
    Element_Fire = 13,
    Element_Ice = 14,
    Element_Light = 15,
    Shooting = 16,
    ThrowItem = 17,
    Block = 18,
    NormalWithoutElement = 19,
    ShotGun = 20,
    NoDamage = 21,
    AntiCritical = 22,
    SprintAttack = 23,
    Backstab = 24,
    Bounce = 25,
    ShieldBlock = 26,
    Follower = 27,
    HeadShot = 28,
    Satellite = 29,
    Trap = 30,
    Enemy_Freeze = 101,
};

// The damage packet of one hit, handed from whatever caused it to the unit that receives it.
class DamageInfo {
public:
    // 0 or less: the damage is worked out from the attacker
    int damage = 0;
    DamageType type = DamageType::Normal;
    int followerAttackType = 0;
    SkillTreeType skillType = SkillTreeType::None;
    bool hasEffect = true;

    DamageInfo() = default;
    explicit DamageInfo(SkillTreeType _skillType) : skillType(_skillType) {}
};

