/*
 * Builds the weapons' bullets and effects from primitives and registers each builder under its
 * path. RegisterTemplates puts in the effects first, then the hero's, the sword's and the enemies'
 * bullets, whose builders look the effects up by path. BuildGlowingBullet extends BuildBullet, and
 * both may be called directly on an empty object. ArmHeroShooters gives a hero its two shooters
 * and registers the templates itself when the wanted bullet is not there yet.
 */
#include "battle/combat/WeaponTemplates.h"

#include <memory>

#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/destroyMe.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

using namespace eng;

namespace weapon_templates {
namespace {

constexpr float kSolidShare = 0.5f;  // the solid ball that meets walls, inside the trigger

// Colours of the staff elements: none, then staffs 12001 to 12005.
constexpr Color kElementColors[kStaffElements] = {
    {0.95f, 0.95f, 0.6f, 1}, {1.0f, 0.45f, 0.15f, 1}, {0.4f, 0.8f, 1.0f, 1},
    {0.95f, 0.9f, 0.2f, 1},  {0.45f, 0.9f, 0.3f, 1},  {0.8f, 0.4f, 0.95f, 1},
};

void ParticleBurst(GameObject& root, Color color, float seconds, int count) {
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->main.duration = seconds;
    ps->main.loop = false;
    ps->main.startLifetime = seconds;
    ps->main.startSpeed = 2.0f;
    ps->main.startSize = 0.15f;
    ps->main.startColor = color;
    // No steady stream; only the burst below emits.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0.0f, count}};
    ps->shape.shape = ParticleShape::Sphere;
    ps->shape.radius = 0.1f;
}

void Flat(GameObject& root, Color color, float size, float seconds) {
    GameObject* disc = CreatePrimitive(PrimitiveType::Cylinder, "Disc");
    disc->transform()->SetParent(root.transform(), false);
    disc->transform()->SetLocalScale({size, 0.02f, size});
    disc->GetComponent<MeshRenderer>()->material()->set_color(color);
    root.AddComponent<destroyMe>()->deathtimer = seconds;
}

void RegisterEffects() {
    Resources::RegisterTemplate(kHeroHitEffect,
                                [](GameObject& root) { ParticleBurst(root, {1.0f, 0.9f, 0.5f, 1}, 0.4f, 12); });
    Resources::RegisterTemplate(kHeroFlashEffect,
                                [](GameObject& root) { ParticleBurst(root, {1.0f, 1.0f, 0.8f, 1}, 0.2f, 6); });
    Resources::RegisterTemplate(kEnemyFlashEffect,
                                [](GameObject& root) { ParticleBurst(root, {1.0f, 0.7f, 0.3f, 1}, 0.2f, 6); });
    Resources::RegisterTemplate(kEnemyHitEffect,
                                [](GameObject& root) { ParticleBurst(root, {1.0f, 0.3f, 0.3f, 1}, 0.4f, 12); });
    Resources::RegisterTemplate(ProjectileDetector::kCrossHairTemplate,
                                [](GameObject& root) { Flat(root, {1.0f, 0.2f, 0.2f, 0.8f}, 0.8f, 10.0f); });
    // The two circles look the same and differ only in how long they last, 10 seconds against 3.
    Resources::RegisterTemplate(ProjectileDetector::kCircleTemplate,
                                [](GameObject& root) { Flat(root, {1.0f, 0.4f, 0.1f, 0.6f}, 1.0f, 10.0f); });
    Resources::RegisterTemplate(ProjectileDetector::kCircleTemplate3S,
                                [](GameObject& root) { Flat(root, {1.0f, 0.4f, 0.1f, 0.6f}, 1.0f, 3.0f); });
}

}  // namespace

// Puts two spheres on one body: the trigger notices units at the full radius, and the solid one
// inside meets walls at half of it. A radius of 0.3 gives a solid ball of 0.15, so a bullet can
// pass close to a wall without hitting it.
void BuildBullet(GameObject& root, Color color, float radius, const char* hitEffect) {
    auto* body = root.AddComponent<Rigidbody>();
    body->set_useGravity(false);
    // Nearly weightless, so that the solid ball hardly shoves what it strikes.
    body->set_mass(0.01f);
    body->set_constraints(RigidbodyConstraints::FreezeRotation);
    // A fast bullet could otherwise step over a thin wall between two physics steps.
    body->set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    auto* trigger = root.AddComponent<SphereCollider>();
    trigger->set_radius(radius);
    trigger->set_isTrigger(true);
    root.AddComponent<SphereCollider>()->set_radius(radius * kSolidShare);
    GameObject* look = CreatePrimitive(PrimitiveType::Sphere, "Ball");
    look->transform()->SetParent(root.transform(), false);
    // The ball mesh has a radius of 0.5, so the scale is the diameter: 0.6 for a radius of 0.3.
    look->transform()->SetLocalScale(Vector3::one() * radius * 2);
    look->GetComponent<MeshRenderer>()->material()->set_color(color);
    auto* mover = root.AddComponent<ProjectileMover>();
    mover->rb = body;
    mover->hit = Resources::LoadTemplate(hitEffect);
}

void BuildGlowingBullet(GameObject& root, Color color, float radius, const char* hitEffect) {
    BuildBullet(root, color, radius, hitEffect);
    // a shot of light: drawn in its own colour whatever the room's light, a short tail behind it
    GameObject* ballObject = root.transform()->Find("Ball")->gameObject();
    // a ball of one flat colour shows only its outline, and a few dozen of them fly at once: a
    // coarse sphere looks the same and costs the rasteriser a fifth of the triangles
    static const std::shared_ptr<Mesh> coarse = [] {
        auto mesh = Mesh::Sphere(0.5f, kGlowingBallSegments, kGlowingBallRings);
        mesh->name = "GlowingBall";
        return mesh;
    }();
    ballObject->GetComponent<MeshFilter>()->set_sharedMesh(coarse);
    Material* ball = ballObject->GetComponent<MeshRenderer>()->material();
    ball->SetShader("Unlit/Color");
    ball->set_color(color);
    auto* tail = root.AddComponent<TrailRenderer>();
    auto look = std::make_shared<Material>("Unlit/Color");
    look->set_color(Color::white());
    tail->set_sharedMaterial(look);
    tail->time = kBulletTailSeconds;
    tail->minVertexDistance = 0.05f;
    // The tail starts a little narrower than the ball, 0.48 against 0.6 for a radius of 0.3, and
    // runs to a point.
    tail->startWidth = radius * 1.6f;
    tail->endWidth = 0.0f;
    tail->startColor = color;
    // Keeps the bullet's colour and drops only the alpha, so the tail fades without changing hue.
    tail->endColor = {color.r, color.g, color.b, 0.0f};
}

void RegisterTemplates() {
    // Effects go first, so that they are there whenever a bullet builder loads them.
    RegisterEffects();
    for (int n = 0; n < kStaffElements; ++n) {
        const Color color = kElementColors[n];
        // The builder is stored and may run after this loop has ended, so it takes its colour by
        // value.
        Resources::RegisterTemplate(kHeroBulletPrefix + std::to_string(n), [color](GameObject& root) {
            BuildGlowingBullet(root, color, kBulletRadius, kHeroHitEffect);
            root.GetComponent<ProjectileMover>()->flash = Resources::LoadTemplate(kHeroFlashEffect);
        });
    }
    for (int n = 0; n < kSwordWinds; ++n) {
        // For winds 0, 1 and 2 the radius factor is 1.5, 2 and 2.5, which gives triggers of 0.45,
        // 0.6 and 0.75.
        Resources::RegisterTemplate(kSwordWindPrefix + std::to_string(n), [n](GameObject& root) {
            // a wide flat crescent; later winds reach wider
            BuildGlowingBullet(root, {0.7f, 0.9f, 1.0f, 1}, kBulletRadius * (1.5f + 0.5f * static_cast<float>(n)),
                               kHeroHitEffect);
            // Replaces the round scale from BuildBullet with widths of 1.2, 1.6 and 2. Only the
            // look changes, as the colliders sit on the root.
            root.transform()->Find("Ball")->SetLocalScale({1.2f + 0.4f * static_cast<float>(n), 0.1f, 0.3f});
        });
    }
    Resources::RegisterTemplate(kEnemyBullet, [](GameObject& root) {
        BuildGlowingBullet(root, {1.0f, 0.25f, 0.3f, 1}, kBulletRadius, kEnemyHitEffect);
        // the gunner's muzzle flashes as the shot leaves
        root.GetComponent<ProjectileMover>()->flash = Resources::LoadTemplate(kEnemyFlashEffect);
    });
    // Uses the plain builder: a dark ball a third larger, with no tail and no muzzle flash.
    Resources::RegisterTemplate(kEnemyLobBullet, [](GameObject& root) {
        BuildBullet(root, {0.3f, 0.3f, 0.3f, 1}, kBulletRadius * 1.3f, kEnemyHitEffect);
    });
}

namespace {
ProjectileDetector* Shooter(BodyNode& body, const char* name, ShootType type) {
    GameObject* go = GameObject::Create(name, body.transform());
    // Switched off before the component is added, so that the shooter does not run with its muzzle
    // and type unset. It is still off when returned.
    go->SetActive(false);
    go->transform()->SetLocalPosition({0, 1.0f, 0.4f});
    GameObject* muzzle = GameObject::Create("ShootPt", go->transform());
    auto* shooter = go->AddComponent<ProjectileDetector>();
    shooter->shootPt = muzzle->transform();
    // Remembers the muzzle's resting place, here the shooter's own origin.
    shooter->OriPos = muzzle->transform()->localPosition();
    shooter->shootType = type;
    return shooter;
}
}  // namespace

// Takes the given path, else the unit's `magicBulletPath`, else bullet 0. Each call creates two
// new shooter objects and points the body at them, so it is meant to be called once per body.
ProjectileDetector* ArmHeroShooters(BodyNode& body, std::string bulletPath) {
    if (bulletPath.empty())
        if (auto* unit = body.gameObject()->GetComponent<DetectorHandler>()) bulletPath = unit->magicBulletPath;
    if (bulletPath.empty()) bulletPath = std::string(kHeroBulletPrefix) + "0";
    // A missing template is the sign that nothing has been registered yet. If the path is still
    // unknown afterwards, the hero falls back to bullet 0 instead of having nothing to shoot.
    if (!Resources::LoadTemplate(bulletPath).valid()) RegisterTemplates();
    if (!Resources::LoadTemplate(bulletPath).valid()) {
        Log::WarningF("no bullet template '{0}'; the hero shoots the plain bullet", bulletPath);
        bulletPath = std::string(kHeroBulletPrefix) + "0";
    }
    ProjectileDetector* shooter = Shooter(body, "Projectile", ShootType::Player);
    shooter->Templates = {Resources::LoadTemplate(bulletPath)};
    body.projectileDetector = shooter;
    ProjectileDetector* sword = Shooter(body, "SwordWind", ShootType::PlayerSwordWind);
    // The place in the list is the wind's number, so the order from 0 upward has to stay.
    for (int n = 0; n < kSwordWinds; ++n)
        sword->Templates.push_back(Resources::LoadTemplate(kSwordWindPrefix + std::to_string(n)));
    body.swordDetector = sword;
    return shooter;
}

}  // namespace weapon_templates
