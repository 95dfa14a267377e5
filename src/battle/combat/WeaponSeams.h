#pragma once
// What shooters and bullets read of subsystems that bring their parts later or elsewhere: the
// hero's lock-on target, the enemy AI's path target and saved aim point, the run's
// slow-projectile rate, the invading copy-hero's skills, and the physics layers of bullets and
// shields. Each hook has a default that answers from what is on the game's side today (the
// targeting singleton, the enemy controller, the battle skills) or as for no such part.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "data/types/MainSkillType.h"

namespace eng {
class Transform;
}
class DetectorHandler;

struct WeaponSeams {
    // The hero's lock-on target; default the targeting singleton's target.
    static std::function<DetectorHandler*()> lockOnTarget;
    // Where an enemy's path-finding agent is heading (the Christmas mode aims there); default its
    // controller's follow target.
    static std::function<eng::Transform*(DetectorHandler& owner)> aiMoveTarget;
    // The point an enemy AI saved to lob at without following its target; default its
    // controller's saved point, or the owner's own position without a controller.
    static std::function<eng::Vector3(DetectorHandler& owner)> aiSavedPosition;
    // The run's slow-projectile rate of the battle skills (BattleSkillManager's by default).
    static std::function<float()> slowProjectileRate;
    // The invading copy-hero's skills; default none.
    static std::function<std::vector<MainSkillType>()> copyManSkills;
    // The run's taken skills by kind, one entry per take; default the battle skills' list.
    static std::function<std::vector<MainSkillType>()> takenSkills;

    static void Reset();
};

// The physics layers of the weapons: bullets of the enemy side and of the hero's side, and the
// hero's shields. Bullets of one side never touch each other or the other side's bullets.
struct WeaponLayers {
    static constexpr int kEnemyBullet = 20;
    static constexpr int kPlayerBullet = 21;
    static constexpr const char* kPlayerShieldName = "PlayerShield";
    static constexpr int kPlayerShieldDefault = 22;
    // Names the layers in the current world and sets which of them touch; safe to call again.
    static void Ensure();
};
