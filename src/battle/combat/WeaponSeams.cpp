/*
 * Supplies the functions through which weapons read the lock-on target, an enemy's AI state and
 * the battle skills without holding those objects themselves. Reset installs defaults that look up
 * the live objects at each call. It runs once at program start and again on every static reset, so
 * a replacement put in by other code lasts only until the next reset.
 */
#include "battle/combat/WeaponSeams.h"

#include "battle/session/EnemyTargetHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/Layers.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "battle/skills/BattleSkillManager.h"

std::function<DetectorHandler*()> WeaponSeams::lockOnTarget;
std::function<eng::Transform*(DetectorHandler&)> WeaponSeams::aiMoveTarget;
std::function<eng::Vector3(DetectorHandler&)> WeaponSeams::aiSavedPosition;
std::function<float()> WeaponSeams::slowProjectileRate;
std::function<std::vector<MainSkillType>()> WeaponSeams::copyManSkills;
std::function<std::vector<MainSkillType>()> WeaponSeams::takenSkills;

void WeaponSeams::Reset() {
    lockOnTarget = []() -> DetectorHandler* {
        return EnemyTargetHandler::instance ? EnemyTargetHandler::instance->target.get() : nullptr;
    };
    aiMoveTarget = [](DetectorHandler& owner) -> eng::Transform* {
        auto* ai = owner.GetComponent<EnemyAIController>();
        return ai ? ai->target.get() : nullptr;
    };
    aiSavedPosition = [](DetectorHandler& owner) {
        auto* ai = owner.GetComponent<EnemyAIController>();
        // An owner without an AI answers with its own position, so callers need no null case.
        return ai ? ai->saveNotFollowPos : owner.transform()->position();
    };
    slowProjectileRate = [] { return BattleSkillManager::slowProjectileRate; };
    copyManSkills = [] { return std::vector<MainSkillType>{}; };
    // Kinds come in list order, and a kind held twice appears twice.
    takenSkills = [] {
        std::vector<MainSkillType> kinds;
        for (const BattleSkill& skill : BattleSkillManager::listOfSkill) kinds.push_back(skill.mainSkillType);
        return kinds;
    };
}

namespace {
// Statics of one file are initialised from top to bottom, so this must stay below the function
// objects that Reset assigns.
const bool kDefaults = [] {
    WeaponSeams::Reset();
    return eng::StaticReset::Add([] { WeaponSeams::Reset(); });
}();
}  // namespace

// Each name is given only to a free slot, so names a world already defines are kept and a second
// call defines nothing new.
void WeaponLayers::Ensure() {
    eng::LayerTable& layers = eng::World::Get().layers();
    if (layers.LayerToName(kEnemyBullet).empty()) layers.Define(kEnemyBullet, "EnemyBullet");
    if (layers.LayerToName(kPlayerBullet).empty()) layers.Define(kPlayerBullet, "PlayerBullet");
    if (layers.NameToLayer(kPlayerShieldName) < 0 && layers.LayerToName(kPlayerShieldDefault).empty())
        layers.Define(kPlayerShieldDefault, kPlayerShieldName);
    eng::Physics::IgnoreLayerCollision(kEnemyBullet, kEnemyBullet);
    eng::Physics::IgnoreLayerCollision(kPlayerBullet, kPlayerBullet);
    eng::Physics::IgnoreLayerCollision(kEnemyBullet, kPlayerBullet);
}
