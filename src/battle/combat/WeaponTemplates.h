#pragma once
// The templates of the weapons' side, made in code: the hero's magic bullets of each staff
// element, sword winds, the enemy bullets, their hit and muzzle effects, the cross-hair and the
// landing circles. Also the hero's shooters, so that a test room or a scene can arm a hero with
// its bow in one call.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}
class BodyNode;
class ProjectileDetector;

namespace weapon_templates {

inline constexpr const char* kHeroBulletPrefix = "Prefabs/PlayerBall/Player15001_Ball_";
inline constexpr int kStaffElements = 6;  // staffs 12001-12005 and no staff
inline constexpr const char* kSwordWindPrefix = "Prefabs/PlayerBall/SwordWind_";
inline constexpr int kSwordWinds = 3;
inline constexpr const char* kEnemyBullet = "Prefabs/EnemyBall/EnemyBall_0";
inline constexpr const char* kEnemyLobBullet = "Prefabs/EnemyBall/EnemyBall_Lob";
inline constexpr const char* kHeroHitEffect = "Prefabs/Effects/PlayerBall_Hit";
inline constexpr const char* kHeroFlashEffect = "Prefabs/Effects/PlayerBall_Flash";
inline constexpr const char* kEnemyFlashEffect = "Prefabs/Effects/EnemyBall_Flash";
inline constexpr const char* kEnemyHitEffect = "Prefabs/Effects/EnemyBall_Hit";
// The trigger radius of every bullet template.
inline constexpr float kBulletRadius = 0.3f;

// Every template above; registering again replaces them.
void RegisterTemplates();

// Gives the hero's body its shooter (the hero volley) and its sword-wind shooter, both switched
// off under the hero. The shooter fires `bulletPath`, or, when empty, the magic bullet of the
// hero's staff (its unit's `magicBulletPath`), or the plain one. Returns the shooter.
ProjectileDetector* ArmHeroShooters(BodyNode& body, std::string bulletPath = {});

// A bullet object made the way the templates make them: a kinematic-free body without gravity, a
// trigger and a smaller solid ball, a glowing ball to see, and its hit effect.
void BuildBullet(eng::GameObject& root, eng::Color color, float radius, const char* hitEffect);
// A bullet of light: unlit, with a short fading tail.
void BuildGlowingBullet(eng::GameObject& root, eng::Color color, float radius, const char* hitEffect);
inline constexpr float kBulletTailSeconds = 0.12f;
// how finely a bullet of light's ball is cut: around, and from pole to pole
inline constexpr int kGlowingBallSegments = 8;
inline constexpr int kGlowingBallRings = 5;

}  // namespace weapon_templates
