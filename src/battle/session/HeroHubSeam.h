#pragma once
// What the hero's side reads of the battle hub and its neighbours until those land: whether the
// battle is paused, which transform is the hero, the map manager's object that owns the camera's
// look object, the hub's enemies, protected objects and breakable props, and of a unit whether
// it is a boss and whether its AI makes it immune to shots, the floor number, and the
// hub's pet list and the enemies' taunt, and two things of a unit not yet on the unit (its
// counter-ready effect and whether it may be targeted) and the battle interface's main-menu
// sprites. Each is a settable hook; unset, it
// answers as a running, unpaused battle without a hero or enemies.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"

class DetectorHandler;

class HeroHubSeam {
public:
    using Units = std::vector<DetectorHandler*>;
    static inline std::function<bool()> isPauseBattle;
    static inline std::function<eng::Transform*()> player;
    static inline std::function<eng::Transform*()> mapManagerTransform;
    static inline std::function<Units()> enemys;
    static inline std::function<Units()> protectedObjects;
    static inline std::function<std::vector<eng::GameObject*>()> breakableItems;
    static inline std::function<bool(DetectorHandler*)> isBoss;
    static inline std::function<bool(DetectorHandler*)> noShootDmg;
    static inline std::function<int()> missionFloorNumber;
    // The hub enters a new pet into its protected objects and pets.
    static inline std::function<void(DetectorHandler*)> addPet;
    // Every enemy's AI takes the unit as its target; mini-bosses choose again after `seconds`.
    static inline std::function<void(DetectorHandler*, float seconds)> tauntEnemies;
    // The unit's counter-ready effect object, shown until its counter attack starts; default none.
    static inline std::function<eng::GameObject*(DetectorHandler*)> counterReadyParticle;
    // Whether the lock-on may pick the unit (enemy AI clears it to shake the hero off); default yes.
    static inline std::function<bool(DetectorHandler*)> canTarget;
    // The battle interface's main-menu sprite of that name (an asset path), or empty when the
    // sheet has none; default: a sprite registered or found under "MainMenu/".
    static inline std::function<std::string(const std::string&)> getMainMenuSprite;

    static bool IsPauseBattle() { return isPauseBattle && isPauseBattle(); }
    static eng::Transform* Player() { return player ? player() : nullptr; }
    static eng::Transform* MapManagerTransform() { return mapManagerTransform ? mapManagerTransform() : nullptr; }
    static Units Enemys() { return enemys ? enemys() : Units{}; }
    static Units ProtectedObjects() { return protectedObjects ? protectedObjects() : Units{}; }
    static std::vector<eng::GameObject*> BreakableItems() {
        return breakableItems ? breakableItems() : std::vector<eng::GameObject*>{};
    }
    static bool IsBoss(DetectorHandler* unit) { return isBoss && isBoss(unit); }
    static bool NoShootDmg(DetectorHandler* unit) { return noShootDmg && noShootDmg(unit); }
    static int MissionFloorNumber() { return missionFloorNumber ? missionFloorNumber() : 0; }
    static eng::GameObject* CounterReadyParticle(DetectorHandler* unit) {
        return counterReadyParticle ? counterReadyParticle(unit) : nullptr;
    }
    static bool CanTarget(DetectorHandler* unit) { return !canTarget || canTarget(unit); }
    static std::string MainMenuSprite(const std::string& name) {
        if (getMainMenuSprite) return getMainMenuSprite(name);
        std::string path = kMainMenuSheet + name;
        return eng::Sprites::Load(path) ? path : std::string();
    }
    static constexpr const char* kMainMenuSheet = "MainMenu/";

private:
    static inline bool reset_ = eng::StaticReset::Add([] {
        isPauseBattle = nullptr;
        player = nullptr;
        mapManagerTransform = nullptr;
        enemys = nullptr;
        protectedObjects = nullptr;
        breakableItems = nullptr;
        isBoss = nullptr;
        noShootDmg = nullptr;
        missionFloorNumber = nullptr;
        addPet = nullptr;
        tauntEnemies = nullptr;
        counterReadyParticle = nullptr;
        canTarget = nullptr;
        getMainMenuSprite = nullptr;
    });
};
