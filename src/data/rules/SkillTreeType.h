#pragma once
// The skill-tree and attack kinds that name the move behind a hit and a fighter's combat skills.
// Only the members the rules and the hit packet test are listed; the skill pages add the rest.
enum class SkillTreeType {
    None = -1,
    RageCharge = 0,
    // the blast of an oil tank or bomb box
    Skill_OilTank = 110,
    // a shot from a gun or staff: the hit is a projectile hit
    isGunFire = 200,
    Miss = 205,
    Block = 206,
};
