#pragma once
// The enemy templates "Prefabs/Enemy/<id>" for every enemy id the wave and boss tables use, built
// from one table row per id: the kind, the controller and animator families, the body's shape,
// colour and size, the controller settings, the weapon and shot pattern and a few traits. The
// controllers that decide (the action, boss, zombie and boomer controllers) install themselves
// as the makers of their family; until one does, the family's enemies carry the common
// controller, which stands and returns to idle. Also the summons, effect circles and the warning
// mark the enemies' actions load.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "data/content/ItemEnums.h"
#include "battle/enemies/EnemyAnimators.h"
#include "data/rules/CombatTypes.h"

namespace eng {
class GameObject;
}
class EnemyAIController;
enum class ShootType;

enum class EnemyKind { Soldier, Gunner, MiniBoss, Boss, Zombie, Boomer, ZombieTank, ZombieDog };

// Which controller class decides for the enemy; the controller's animator vocabulary follows.
enum class EnemyControllerKind { Action = 0, Boss = 1, Zombie = 2, Boomer = 3 };
inline constexpr int kEnemyControllerKindCount = 4;

// What sits on the body besides the capsule: horns, shoulder plates, a hood, a crest, spikes, or
// a round body for the hovering kinds.
enum class EnemyBodyShape { Humanoid, Horned, Armoured, Hooded, Crested, Round, Spiky };

namespace enemy_traits {
inline constexpr unsigned None = 0;
inline constexpr unsigned Drone = 1 << 0;        // carries a free-flying gun that roams the arena
inline constexpr unsigned Thrown = 1 << 1;       // thrown away by a push when it appears
inline constexpr unsigned Turn = 1 << 2;         // its moves turn it to the target at their start
inline constexpr unsigned HalfHpSkill = 1 << 3;  // a skill at three quarters of its hit points
inline constexpr unsigned Lob = 1 << 4;          // its bullets fly in an arc
inline constexpr unsigned Turrets = 1 << 5;      // the turret skill of its half-health move
inline constexpr unsigned ModeSwitch = 1 << 6;   // its animations switch it between modes
}  // namespace enemy_traits

struct EnemyTemplateRow {
    int id;
    EnemyKind kind;
    EnemyControllerKind controller;
    EnemyAnimFamily family;
    EnemyBodyShape shape;
    unsigned colour;  // 0xRRGGBB
    float size;       // height scale of the body
    float walkSpeed, runSpeed;
    float detectRange;  // `_detectClosestRange`
    float idleMax;      // `_idleMaxTime`
    float stopDistance, stopDistanceGun;
    WeaponType weapon;
    ShootType shot;
    int volley;  // shots of one burst
    int maxAttackIndex, maxShootingIndex, maxOtherActionIndex;
    float attackRate, shootingRate, otherActionRate;
    unsigned traits;

    bool Has(unsigned trait) const { return (traits & trait) != 0; }
};

namespace enemy_templates {

inline constexpr const char* kTemplatePrefix = "Prefabs/Enemy/";
inline constexpr int kFallbackEnemyId = 60001;
// The invading copy-hero: its volleys fire in the directions of the invader's drawn skills.
inline constexpr int kCopyHeroId = 63101;
inline constexpr const char* kWarningMark = "Prefabs/Effect/VerticalIconExclamationMark3D";
inline constexpr const char* kFireBall = "Summon/Ball_2";
inline constexpr const char* kSmallBall = "Summon/Ball_1";
inline constexpr const char* kFireTrail = "Summon/Drop_1";
inline constexpr const char* kTotem = "Summon/Totem";
inline constexpr const char* kWarningCircle = "Prefabs/Effects/RFW_Circle_Warning";
inline constexpr const char* kBlastCircle = "Prefabs/Effects/RFW_Circle_Blast";

std::span<const EnemyTemplateRow> Rows();
// The row of an id, or nothing.
const EnemyTemplateRow* Row(int id);
std::string TemplatePath(int id);
RoleType RoleOf(EnemyKind kind);

// Adds the deciding controller of a family to a new enemy and fills its own settings from the
// row; the common settings are filled afterwards.
using ControllerMaker = std::function<EnemyAIController*(eng::GameObject& root, const EnemyTemplateRow& row)>;
void SetControllerMaker(EnemyControllerKind kind, ControllerMaker maker);
// Back to the common controller for every family.
void ResetControllerMakers();

// The states and parameters the controllers of a family rely on in the family's animator.
std::span<const char* const> RequiredStates(EnemyControllerKind kind);
std::span<const char* const> RequiredParameters(EnemyControllerKind kind);

// Builds an enemy of the row on `root` (what the template does).
void BuildEnemy(eng::GameObject& root, const EnemyTemplateRow& row);
// Every row's template, the summons, circles and the warning mark; registering again replaces them.
void RegisterTemplates();

}  // namespace enemy_templates
