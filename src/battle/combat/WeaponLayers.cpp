/*
 * Names the bullet and shield layers where their slots are free and turns off collisions among
 * bullets.
 */
#include "battle/combat/WeaponLayers.h"

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

void WeaponLayers::Ensure() {
    eng::LayerTable& layers = eng::World::Get().layers();
    if (layers.LayerToName(kEnemyBullet).empty()) layers.Define(kEnemyBullet, "EnemyBullet");
    if (layers.LayerToName(kPlayerBullet).empty()) layers.Define(kPlayerBullet, "PlayerBullet");
    // The name is looked up first: a world that already has it on another layer keeps that one,
    // and 22 stays untouched.
    if (layers.NameToLayer(kPlayerShieldName) < 0 && layers.LayerToName(kPlayerShieldDefault).empty())
        layers.Define(kPlayerShieldDefault, kPlayerShieldName);
    eng::Physics::IgnoreLayerCollision(kEnemyBullet, kEnemyBullet);
    eng::Physics::IgnoreLayerCollision(kPlayerBullet, kPlayerBullet);
    eng::Physics::IgnoreLayerCollision(kEnemyBullet, kPlayerBullet);
}
