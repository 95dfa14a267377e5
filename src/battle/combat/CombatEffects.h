#pragma once
// The effect templates of a kill and a chain lightning: the fire nova whose shooter fires a ring
// of fire bullets, and the lightning's trail. Registered on first use in each world, unless the
// world already has templates of those names.
namespace combat_effects {

inline constexpr const char* kDeathNova = "DeathNova";
inline constexpr const char* kLightningTrail = "LineRend_Electrified_Trail";
// The fire bullet of the nova's ring.
inline constexpr const char* kNovaBullet = "Prefabs/PlayerBall/Player15001_Ball_1";

void EnsureTemplates();

}  // namespace combat_effects
