#pragma once
// What the combat units read of services that other subsystems bring later: the animator
// wrapper's float parameters, the battle skills' shooting multiplier, the saved hero record and
// the equipped pieces. Each hook has a harmless default so that units work in a bare world; the
// owning subsystem installs the real one.
#include <functional>
#include <string>
#include <vector>

#include "content/GameItem.h"
#include "content/ItemEnums.h"

namespace eng {
class GameObject;
}
class UserWarrior;
class DetectorHandler;

// The run's battle-skill values the hit rules read, until the battle skills bring theirs.
struct CombatSkillState {
    std::vector<int> listOfSkillInt;
    float dodgeMaster = 0;
    float criticalChance = 0;
    float criticalDamage = 0;
    float extraLife = 0;
    bool haveHp1Revive = false;
    float headShot = 0;
    bool GetHitRestoreHp = false;
    bool MeleeKillAddAttack = false;
    bool MagicKillAddAttack = false;
    bool bloodThirst = false;
    bool deathBomb = false;
    bool chillingBlast = false;
    float staticMaxHp = 0;
};

struct CombatSeams {
    static CombatSkillState skills;
    // The game-over page's revive with the hit points to give (-1: the page's own amount).
    static std::function<void(int hp, bool bySkill)> revive;
    // The tower page switches to its other living hero; false when neither lives.
    static std::function<bool()> towerSwitchHero;
    // The battle hub's game over.
    static std::function<void()> gameOver;

    // The animator wrapper's SetAnimatorParameter on that object; default does nothing.
    static std::function<void(eng::GameObject&, const std::string&, float)> setAnimatorFloat;
    // The battle skills' shooting multiplier; it starts at 1 with no skill taken.
    static std::function<float()> shootDmgPercent;
    // The battle skills' run-speed rate; 0 with no skill taken.
    static std::function<float()> runSpeedRate;
    // The hero record of the current profile; default none.
    static std::function<UserWarrior*()> currentWarrior;
    // The piece equipped in that slot; default none.
    static std::function<GameItemPtr(EquipSlot)> currentEq;

    // The battle hub's living enemy list, in its order; default empty.
    static std::function<std::vector<DetectorHandler*>()> battleEnemies;
    // The battle hub's hero; default none.
    static std::function<DetectorHandler*()> battlePlayer;
    // The graphics quality setting; burn and poison visuals show from 1 on.
    static std::function<int()> qualitySettingNum;
    // The map is loading, so buffs stand still.
    static std::function<bool()> mapLoading;

    // The battle hub's hero is dead or the battle is paused: no unit can be hurt.
    static std::function<bool()> hitsSuspended;
    // A mode that turns a hit on the hero into something else (the time-attack penalty, the
    // Christmas hit count); true when it took the hit.
    static std::function<bool(DetectorHandler& hero, DetectorHandler* attacker)> modeTakesHeroHit;

    // Puts every hook back to its default (tests and world teardown).
    static void Reset();
};
