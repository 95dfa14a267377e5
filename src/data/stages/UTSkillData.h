#pragma once
// The records of the tower skill table: the rule of one skill, and the totals of the skills the
// player has learnt.

// Prices in tower coins and the value rule of one tower skill.
struct UTSkillData {
    int maxLv = 1;
    int unlockReq = 1;       // learning the skill (level 0 to 1)
    int upgradeReq = 1;      // per current level, raising it by one
    float baseEffect = 1;    // the value's constant part
    float upgradeEffect = 1; // the value's part per level
};

// The learnt skills summed into one record; `Attack` counts into both attacks and
// `ReduceDamage` into both reductions, so neither has a field of its own.
struct PlayerUTSkillData {
    float MagicAttack = 0;
    float MeleeAttack = 0;
    float EnemyDamage = 0;
    float BossDamage = 0;
    float FireDamage = 0;
    float ToxicDamage = 0;
    float LightningDamage = 0;
    float Hp = 0;
    float MagicReduceDamage = 0;
    float MeleeReduceDamage = 0;
    float RedHeart = 0;
    float ChangeHeroCD = 0;
    float KillEnemyRestoreOtherHeroHp = 0;
    float ChangeHeroAddAttack = 0;
    float MainHeroHaveSubHeroPower = 0;
    float ChangeHeroInvincible = 0;
    float LevelLimited = 0;

    friend bool operator==(const PlayerUTSkillData&, const PlayerUTSkillData&) = default;
};
