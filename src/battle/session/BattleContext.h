#pragma once
// What combat, the enemies, the skills, the effects and the hero's side read of the running
// battle, and the few things they ask of it. The battle hub provides it to the world while it
// stands and withdraws it when it goes. Callers ask `Current()` and, when it is null, answer as
// for no battle: no hero, no enemies, nothing paused; the `Current...` reads do exactly that.
#include <vector>

class DetectorHandler;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class BattleContext {
public:
    using Units = std::vector<DetectorHandler*>;

    virtual ~BattleContext() = default;

    // The context provided to the current world, or null when no battle stands.
    static BattleContext* Current();

    // The hero as a unit and as the transform the camera, the pets and the lock-on follow.
    virtual DetectorHandler* Hero() const = 0;
    virtual eng::Transform* HeroTransform() const = 0;
    // The living enemies, protected objects (pets included) and pets, each in the order they
    // joined; freed units are left out.
    virtual Units Enemies() const = 0;
    virtual Units ProtectedObjects() const = 0;
    virtual Units Pets() const = 0;
    // The breakable props of the room that the hero swings at when near.
    virtual std::vector<eng::GameObject*> BreakableItems() const = 0;
    virtual bool IsPauseBattle() const = 0;
    // The hero is dead or the battle is paused: no unit can be hurt.
    virtual bool HitsSuspended() const = 0;
    // The floor of the run; the ice floor's slide reads it.
    virtual int MissionFloorNumber() const = 0;
    // The battle skills' run-speed bonus as a fraction.
    virtual float RunSpeedRate() const = 0;
    // Whether the lock-on reaches further for the unit's body, and whether shots do it no harm
    // (the lock-on then picks it only within melee reach).
    virtual bool IsBoss(DetectorHandler* unit) const = 0;
    virtual bool NoShootDmg(DetectorHandler* unit) const = 0;

    // The hero is down with no revive left.
    virtual void GameOver() = 0;
    // The game-over page's revive with the hit points to give (-1: the page's own amount).
    virtual void Revive(int hp, bool bySkill) = 0;
    // A new pet or guarded unit joins the protected objects (a pet also joins the pets).
    virtual void AddPet(DetectorHandler* unit) = 0;
    // Every enemy takes the unit as its target; mini-bosses and bosses turn back to the hero
    // after `seconds`.
    virtual void TauntEnemies(DetectorHandler* unit, float seconds) = 0;
    // A boss fell.
    virtual void BossDefeated(DetectorHandler& boss) = 0;

    // The reads of the current context, or the answers of no battle.
    static DetectorHandler* CurrentHero();
    static eng::Transform* CurrentHeroTransform();
    static Units CurrentEnemies();
    static Units CurrentProtectedObjects();
    static Units CurrentPets();
    static std::vector<eng::GameObject*> CurrentBreakableItems();
    static bool CurrentIsPauseBattle();
    static bool CurrentHitsSuspended();
    static int CurrentMissionFloorNumber();
    static float CurrentRunSpeedRate();
};
