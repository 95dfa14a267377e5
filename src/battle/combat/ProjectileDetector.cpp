/*
 * Aims a shooter and prepares its bullets. FindOwner settles which unit the shooter belongs to,
 * and that unit then decides the target and the bullet's tag, layer, damage and speed. Enabling
 * the object picks a target and calls Shoot; Update then keeps the shooter turned towards the
 * target. GetProjectile hands out a bullet with all of this set, and AssignBaseOneDistance moves a
 * bullet along an arc to a landing point, where it explodes.
 */
#include "battle/combat/ProjectileDetector.h"

#include <algorithm>
#include <cmath>

#include "battle/session/BodyNode.h"
#include "data/types/MultiPlayMode.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/session/BattleContext.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/WeaponLayers.h"
#include "platform/core/TemplateStock.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "data/profile/Debug.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
constexpr int kNoDamageOwner = 10;
constexpr float kSwordWindShare = 0.333f;
constexpr float kLobReferenceSpeed = 20.0f;
constexpr float kLobMerryXMasSeconds = 3.0f;
constexpr float kLobArcDivisor = 9.0f;

DetectorHandler* Hero() { return BattleContext::CurrentHero(); }

}  // namespace

DetectorHandler* ProjectileDetector::LockOnTarget() {
    return EnemyTargetHandler::instance ? EnemyTargetHandler::instance->target.get() : nullptr;
}

eng::Transform* ProjectileDetector::AiMoveTarget(DetectorHandler& owner) {
    auto* ai = owner.GetComponent<EnemyAIController>();
    return ai ? ai->target.get() : nullptr;
}

eng::Vector3 ProjectileDetector::AiSavedPosition(DetectorHandler& owner) {
    auto* ai = owner.GetComponent<EnemyAIController>();
    return ai ? ai->saveNotFollowPos : owner.transform()->position();
}

bool ProjectileDetector::IsMerryXMas() { return BattleRulesView::GameMode() == MultiPlayMode::MerryXMas; }

bool ProjectileDetector::IsHero(const DetectorHandler* unit) {
    return unit != nullptr && unit->roleType() == RoleType::Player;
}

void ProjectileDetector::Awake() {
    if (shootPt) OriPos = shootPt->localPosition();
}

void ProjectileDetector::FindOwner() {
    // An owner that is already set is kept, even if the shooter is mounted on another unit.
    if (owner) return;
    // A shooter's owner is the unit it is mounted on. One mounted on none stays without an
    // owner (its bullets deal the fixed ownerless damage), rather than borrowing a stranger's.
    if (eng::Transform* parent = transform()->parent())
        if (auto* unit = parent->gameObject()->GetComponentInParent<DetectorHandler>()) owner = unit;
}

// Picks the aim in this order: the hero's own transform for a leg shot, the owner's AI target in
// MerryXMas, then the hero's lockPoint, or the hero's transform if there is none. It may return
// null, and the callers then keep the target they had.
eng::Transform* ProjectileDetector::EnemyAim(bool withLeg) {
    DetectorHandler* hero = Hero();
    if (withLeg && isTargetPlayerLeg) return hero ? hero->transform() : nullptr;
    if (IsMerryXMas() && owner) return AiMoveTarget(*owner);
    if (hero == nullptr) return nullptr;
    auto* body = hero->GetComponent<BodyNode>();
    return body && body->lockPoint ? body->lockPoint.get() : hero->transform();
}

void ProjectileDetector::Start() {
    if (isTrap) return;
    FindOwner();
    // IsHero is false for null too, so a shooter without an owner also aims at the hero.
    if (!IsHero(owner.get())) {
        if (eng::Transform* aim = EnemyAim(true)) target = aim;
    }
}

void ProjectileDetector::OnEnable() {
    if (!isTrap && !isPet) FindOwner();
    if (isPet) {
        auto* pet = dynamic_cast<QV_PetHandler*>(owner.get());
        eng::Transform* aim = pet ? pet->myAttackTarget.get() : nullptr;
        // The pet's own attack target comes first and the locked-on enemy is the fallback.
        if (aim == nullptr)
            if (DetectorHandler* locked = LockOnTarget()) aim = locked->transform();
        // A pet with nothing to attack leaves here, before Shoot.
        if (aim == nullptr) return;
        target = aim;
    } else {
        if (!isTrap) {
            if (!IsHero(owner.get())) {
                if (eng::Transform* aim = EnemyAim(false)) target = aim;
            } else if (DetectorHandler* locked = LockOnTarget()) {
                target = locked->transform();
            }
        }
        if (target) RotateToMouseDirection(gameObject(), target->position());
    }
    // Unlike a pet, any other shooter gets here without a target too and keeps the rotation it
    // has.
    Shoot();
    delayToDisable = 1;
}

void ProjectileDetector::Update() {
    // The hero's shooter follows the lock-on from frame to frame; when the lock is lost, the last
    // target stays.
    if (IsHero(owner.get()))
        if (DetectorHandler* locked = LockOnTarget()) target = locked->transform();
    if (target) RotateToMouseDirection(gameObject(), target->position());
}

void ProjectileDetector::OnDestroy() {
    crossHair = nullptr;
    owner = nullptr;
}

void ProjectileDetector::RotateToMouseDirection(eng::GameObject* obj, Vector3 destination) {
    if (notFollowTarget || obj == nullptr) return;
    direction = destination - obj->transform()->position();
    // Two points that almost coincide give no usable direction, so the present rotation stays. The
    // limit is on the squared length: 1e-8 means a distance of 0.0001.
    if (direction.sqrMagnitude() < 1e-8f) return;
    rotation = Quaternion::LookRotation(direction);
    // Clearing one component leaves a quaternion that is no longer of unit length, which is why it
    // is normalized before use.
    if (IsHero(owner.get())) rotation.x = 0;
    obj->transform()->SetRotation(rotation.normalized());
}

float ProjectileDetector::BulletSpeed() const {
    // only the enemy side's bullets slow down: the hero's skill and rune do not reach pet shots
    if (owner && owner->IsGameEnemy())
        return speedOfShoot / (1 + BattleSkillManager::slowProjectileRate +
                               BattleRulesView::RuneValue(RuneAffectType::ProjectileSlow_Percent));
    return speedOfShoot;
}

// Makes bullets and their flash and hit effects ahead of need, for every shooter under the unit,
// sub-balls included. The hero's shooters of type Player get their own, separate count.
void ProjectileDetector::StockShots(DetectorHandler& unit) {
    const bool hero = IsHero(&unit);
    for (ProjectileDetector* shooter : unit.gameObject()->GetComponentsInChildren<ProjectileDetector>(true)) {
        const int count = hero && shooter->shootType == ShootType::Player ? kHeroShotsAhead : kShotsAhead;
        std::vector<eng::Prefab> bullets = shooter->Templates;
        bullets.insert(bullets.end(), shooter->subBalls.begin(), shooter->subBalls.end());
        for (const eng::Prefab& bullet : bullets) {
            // The bullet is stocked before Peek, because its flash and hit templates are read from
            // a stocked copy.
            eng::TemplateStock::Warm(bullet, count);
            auto* stock = eng::World::Get().FindSystem<eng::TemplateStock>();
            const eng::GameObject* one = stock ? stock->Peek(bullet) : nullptr;
            if (const ProjectileMover* mover = one ? one->GetComponent<ProjectileMover>() : nullptr) {
                eng::TemplateStock::Warm(mover->flash, count);
                eng::TemplateStock::Warm(mover->hit, count);
            }
        }
    }
}

ProjectileMover* ProjectileDetector::GetProjectile() { return GetProjectile(transform()->position()); }

// Returns null when TemplateIndex is out of range, its slot is empty or the template has no
// ProjectileMover, so callers must check. AssignDamage and AssignBaseOneDistance accept that null.
ProjectileMover* ProjectileDetector::GetProjectile(Vector3 position) {
    if (TemplateIndex < 0 || TemplateIndex >= static_cast<int>(Templates.size()) || !Templates[TemplateIndex])
        return nullptr;
    // An ownerless bullet neither flies nor keeps to its side's layer: a volley of them made
    // together would sit in one spot and break each other, one contact per pair.
    if (!isTrap && !isPet) FindOwner();
    eng::GameObject* made = Templates[TemplateIndex].Instantiate(position, transform()->rotation());
    auto* bullet = made->GetComponent<ProjectileMover>();
    if (bullet == nullptr) {
        Debug::LogError("bullet template without a bullet: " + Templates[TemplateIndex].path());
        // The object exists already, so it is destroyed here and not left behind in the scene.
        Destroy(made);
        return nullptr;
    }
    // Without an owner the bullet keeps the tag and layer of its template.
    if (owner) {
        made->set_tag(owner->gameObject()->tag());
        const RoleType role = owner->roleType();
        // Pet bullets share the player's bullet layer; those of every other role go on the
        // enemy's.
        made->set_layer(role == RoleType::Player || role == RoleType::Pet ? WeaponLayers::kPlayerBullet
                                                                          : WeaponLayers::kEnemyBullet);
    }
    bullet->AssignSender(this);
    AssignDamage(bullet, 1);
    // Worked out anew for each bullet, so a change in the slowing rates reaches the next shot.
    bullet->speed = BulletSpeed();
    made->transform()->SetLocalScale({bullterScaler, bullterScaler, bullterScaler});
    if (isThrowAndDrop) bullet->ActivateGravity();
    bullet->isBounceWall = isBounceWall;
    return bullet;
}

// Sword winds take a fixed 0.333 of currentAttack and ignore the ratio; other shots take
// currentShootAttack times the ratio. With an owner the result is at least 1 and loses its
// fraction: a sword wind from attack 100 deals 33, and one from attack 2 deals 1.
void ProjectileDetector::AssignDamage(ProjectileMover* bullet, float ratio) {
    if (bullet == nullptr) return;
    int damage = kNoDamageOwner;
    if (owner) {
        if (shootType == ShootType::PlayerSwordWind || shootType == ShootType::CopyManSwordWind)
            damage = static_cast<int>(std::max(owner->currentAttack() * kSwordWindShare, 1.0f));
        else
            damage = static_cast<int>(std::max(owner->currentShootAttack() * ratio, 1.0f));
    }
    bullet->AssignDamage(damage);
}

float ProjectileDetector::LobSeconds(float bulletSpeed, Vector3 landingPoint) const {
    if (IsMerryXMas()) return kLobMerryXMasSeconds;
    // Slower bullets stay up longer, within 0.5 to 3 s, and distance adds to that. Speed 10 over a
    // distance of 20 gives 1.5 + 1 = 2.5 s.
    return std::clamp(3 * (1 - bulletSpeed / kLobReferenceSpeed), 0.5f, 3.0f) +
           Vector3::Distance(transform()->position(), landingPoint) / kLobReferenceSpeed;
}

void ProjectileDetector::AssignBaseOneDistance(ProjectileMover* bullet, Vector3 landingPoint) {
    if (bullet == nullptr) return;
    // Set before LobSeconds, which takes the flight time from it.
    bullet->speed = BulletSpeed();
    const float seconds = LobSeconds(bullet->speed, landingPoint);
    // Start point and time are copied, so the arc does not bend if the shooter moves, and the
    // callbacks need nothing from the shooter later.
    const Vector3 start = transform()->position();
    const float startTime = eng::Time::time();
    // This is the height of the arc at its middle: an initThrowAngle of 45 gives 5.
    const float arc = initThrowAngle / kLobArcDivisor;
    eng::GameObject* go = bullet->gameObject();
    eng::Handle<ProjectileMover> flying = bullet;
    // An earlier tween on this bullet would compete for its position.
    eng::Tween::Cancel(go);
    // The tweened value itself is ignored; the tween only supplies the updates and the end, and
    // the position comes from the clock.
    eng::Tween::Value(0.0f, 3.0f, seconds, [](float) {})
        .SetLink(go)
        .OnUpdate([flying, start, startTime, seconds, landingPoint, arc] {
            if (!flying) return;
            const float t = std::clamp((eng::Time::time() - startTime) / seconds, 0.0f, 1.0f);
            Vector3 p = start + (landingPoint - start) * t;
            // The sine is 0 at both ends, so the bullet leaves from the start point and comes down
            // exactly on the landing point.
            p.y += std::sin(t * eng::Mathf::PI) * arc;
            eng::Transform* bt = flying->transform();
            // It turns before it moves, while the next point still lies ahead; a step of almost no
            // length gives no direction and is skipped.
            if ((p - bt->position()).sqrMagnitude() > 1e-10f) bt->LookAt(p);
            bt->SetPosition(p);
        })
        .OnComplete([flying] {
            if (flying) flying->ExplodeHere();
        });
}

void ProjectileDetector::OnHitAnything() {
    if (hasCrossHair && crossHair) Destroy(crossHair.get());
}
