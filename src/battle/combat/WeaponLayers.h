#pragma once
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
