#pragma once
// What the combat units read of services that other subsystems bring later: the animator
// wrapper's float parameters, the battle skills' shooting multiplier, the saved hero record and
// the equipped pieces. Each hook has a harmless default so that units work in a bare world; the
// owning subsystem installs the real one.
#include <functional>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"

namespace eng {
class GameObject;
class Graphic;
}
class UserWarrior;
class DetectorHandler;
class WeaponHandler;
class ProjectileDetector;

// The run's battle-skill values the hit and death rules read. The battle skills set them: these
// are the very variables BattleSkillManager names (headShot, extraLife, bloodThirst, ...).
struct CombatSkillState {
    float dodgeMaster = 0;
    float extraLife = 0;
    bool haveHp1Revive = false;
    float headShot = 0;
    bool GetHitRestoreHp = false;
    bool MeleeKillAddAttack = false;
    bool MagicKillAddAttack = false;
    bool bloodThirst = false;
    bool deathBomb = false;
    bool chillingBlast = false;
    bool deathNova = false;
    bool restoreMagicFast = false;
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

    // The battle hub's pets, first pet first; default none.
    static std::function<std::vector<DetectorHandler*>()> battlePets;
    // Arms (on) or disarms a weapon's hit node; the default switches the colliders of the
    // weapon's object, where its node sits.
    static std::function<void(WeaponHandler&, bool on)> weaponDetection;

    // What the combat layer asks of the enemy controller of a unit (defaults: no controller).
    // A hit wakes it: detection range 1000, and, for a melee hit, it counts as attacking.
    static std::function<void(DetectorHandler&, bool isAttacking)> enemyAINoticeHit;
    // The controller stops for good at the unit's death.
    static std::function<void(DetectorHandler&)> enemyAIStartDead;
    // A mini-boss or boss controller is in a direction attack; false for other controllers.
    static std::function<bool(DetectorHandler&)> enemyAIIsDirectionAttack;
    // A dark-mode enemy that splits on death spawns its two copies; its healing link is cut.
    static std::function<void(DetectorHandler&)> darkModeDeath;

    // The time-attack run has ended; a hit on the hero then costs nothing.
    static std::function<bool()> timeAttackEnded;
    // Takes seconds off the time-attack countdown (lowers the handler's total pause time).
    static std::function<void(float seconds)> timeAttackTakeTime;
    // The battle meter's timer widgets the penalty flashes; any may be absent.
    struct TimerWidgets {
        eng::Graphic* timerLabel = nullptr;
        eng::Graphic* timerIcon = nullptr;
        eng::GameObject* enemyLabel = nullptr;
    };
    static std::function<TimerWidgets()> battleTimerWidgets;
    // The Christmas mode counts hits on the hero, moves a fallen snowman on, and opens its
    // result page when the boss snowman falls.
    static std::function<void(int hits)> merryXMasHitCount;
    static std::function<void(DetectorHandler& snowman)> merryXMasSnowManDie;
    static std::function<void(int exp)> merryXMasResult;
    // The fish game's count of living players drops by one.
    static std::function<void()> fishGamePlayerDied;
    // A boss fell: the battle meter shows again and the boss bar hides.
    static std::function<void()> bossDefeatedDisplays;
    // The tower's hero not in use gains hit points (when it still has some).
    static std::function<void(int hp)> towerRestoreOtherHero;
    // Gives a shooter its owner before it fires (the death nova's volley is the hero's).
    static std::function<void(ProjectileDetector&, DetectorHandler* owner)> shooterOwner;

    // Puts every hook back to its default (tests and world teardown).
    static void Reset();
};
