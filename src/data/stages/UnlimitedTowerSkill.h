#pragma once
// The skills the player buys for the unlimited tower with tower coins, and the learnt levels the
// profile keeps for them.
#include <map>

// Who asks for each skill's value (the numbers are saved in the profile):
enum class UnlimitedTowerSkill {
    Attack = 1,                       // nobody: it counts only in the totals record
    MagicAttack = 2,                  // the hero's ranged attack and a fighter's shoot attack
    MeleeAttack = 3,                  // the hero's melee attack and a fighter's melee attack
    EnemyDamage = 4,                  // the hit pipeline, on hits at mini-bosses
    BossDamage = 5,                   // the hit pipeline, on hits at bosses
    FireDamage = 6,                   // burning and chain-lightning damage
    ToxicDamage = 7,                  // poison damage
    LightningDamage = 8,              // the electrified buff
    Hp = 9,                           // the hero's total hit points
    ReduceDamage = 10,                // nobody: it counts only in the totals record
    MagicReduceDamage = 11,           // the hero's damage filter, projectile hits
    MeleeReduceDamage = 12,           // the hero's damage filter, other hits
    RedHeart = 13,                    // the red-heart pickup's heal
    ChangeHeroCD = 14,                // the tower battle's hero switch cooldown
    KillEnemyRestoreOtherHeroHp = 15, // an enemy's death in a tower battle
    ChangeHeroAddAttack = 16,         // nobody: it counts only in the totals record
    MainHeroHaveSubHeroPower = 17,    // the set-up of a tower battle
    ChangeHeroInvincible = 18,        // the tower battle's hero switch
    LevelLimited = 19,                // the battle level cap in the tower
};

inline constexpr int kTowerSkillCount = 19;

// The profile's learnt levels: skill number -> level (0: not learnt).
using TowerSkillLevels = std::map<int, int>;
