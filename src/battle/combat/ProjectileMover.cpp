/*
 * Moves a bullet step by step and settles what each contact does to it. A shooter hands over
 * itself, the damage and the angle; Start then registers the bullet and sets its life timer, and
 * FixedUpdate steers by setting the rotation and deriving the velocity from it. Trigger contacts
 * deal hits to units and crates, while solid contacts handle walls. Both routes, like the timer
 * and a mass clear, end in CollisionFunction, where noBoom lets the explosion run once. Ricochets
 * and wall bounces only change the rotation and carryDamage, so the next physics step carries them
 * out.
 */
#include "battle/combat/ProjectileMover.h"

#include <algorithm>
#include <cmath>

#include "battle/session/BattleContext.h"
#include "data/types/MultiPlayMode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProtectedUnits.h"
#include "battle/combat/StaticGetHitHelper.h"
#include "battle/combat/WeaponHandler.h"
#include "data/settings/GameSettings.h"
#include "platform/core/StaticReset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "data/profile/Debug.h"

using eng::Quaternion;
using eng::Vector3;

std::vector<eng::Handle<ProjectileMover>> ProjectileMover::allbullet;

namespace {
// A trap bullet scales with its victim: a unit with 1000 maximum health loses 25.
constexpr float kTrapShareOfMaxHp = 0.025f;
// Applied after each hit that the bullet survives by piercing or ricocheting, so 100 becomes 70
// and then 49.
constexpr float kPierceKeeps = 0.7f;
constexpr float kBounceKeeps = 0.5f;
// The weave adds cos(count) * 0.35 sideways per physics step while count grows by 0.2. One full
// swing therefore takes about 31 steps (2 pi / 0.2) and is about 3.5 units wide.
constexpr float kWeaveStep = 0.2f;
constexpr float kWeaveWidth = 0.35f;
constexpr float kDropExtraHeight = 0.25f;
constexpr int kQualityForEffects = 2;

// The list is static and outlives any one battle, so a reset of the statics has to empty it too.
const bool kReset = eng::StaticReset::Add([] { ProjectileMover::allbullet.clear(); });

// A percentage rune as a chance against a whole number drawn from 0 to 99; no rune, no draw and
// no chance.
bool RuneRoll(RuneAffectType kind) {
    // The rune value is a fraction: 0.25 is compared as 25, so draws from 0 through 25 pass. The
    // test for a positive value comes first, because a draw of 0 would otherwise pass with no
    // rune.
    const float value = BattleRulesView::RuneValue(kind);
    return value > 0 && value * 100.0f >= static_cast<float>(eng::Random::Range(0, 100));
}

// The cast drops the fraction, so 15 at 0.7 gives 10 and a damage of 1 falls to 0.
int Keep(int damage, float share) { return static_cast<int>(static_cast<float>(damage) * share); }

bool IsSwordWind(const ProjectileDetector* shooter) {
    return shooter != nullptr &&
           (shooter->shootType == ShootType::PlayerSwordWind || shooter->shootType == ShootType::CopyManSwordWind);
}
}  // namespace

DetectorHandler* ProjectileMover::owner() const { return _sender ? _sender->owner.get() : nullptr; }

bool ProjectileMover::OwnerIsHero() const { return ProjectileDetector::IsHero(owner()); }

// Passes the shooter's owner on to the extra shooters and the hit node, so that what they do
// counts for the same unit. The owner is copied at this moment; a later change of the shooter's
// owner doesn't reach them. A null shooter clears them all.
void ProjectileMover::AssignSender(ProjectileDetector* shooter) {
    _sender = shooter;
    DetectorHandler* unit = shooter ? shooter->owner.get() : nullptr;
    for (auto& extra : extraDetector)
        if (extra) extra->owner = unit;
    if (detecotNode) detecotNode->detectorHandler = unit;
}

// The yaw is added but the pitch is replaced: at yaw 90, an angle of 15 with an up angle of 30
// gives yaw 105 and pitch -30. Calling it twice therefore adds the yaw twice.
void ProjectileMover::AssignAngle(float angle, float upAngle) {
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles({-upAngle, e.y + angle, e.z});
}

void ProjectileMover::Start() {
    started_ = true;
    allbullet.push_back(this);
    // Both counts are set here, so values given to them before Start are lost.
    BounceWallCount = 4;
    BounceEnemyCount = 4;
    const float now = eng::Time::time();
    // The first extra shot waits one full interval instead of leaving with the bullet.
    countExtraTime = now + extraShootPerTime;
    countStartTime = now;
    // The launch height is read here, so the bullet must already be in its place when Start runs.
    oriY = transform()->position().y;
    if (!rb) rb = gameObject()->GetComponent<eng::Rigidbody>();
    if (flash && GameSettings::QualitySettingNum >= kQualityForEffects) {
        eng::GameObject* made = flash.Instantiate(transform()->position(), Quaternion::identity());
        made->transform()->SetLocalScale(transform()->localScale());
        made->transform()->SetRotation(Quaternion::LookRotation(transform()->forward()));
        flashInstance = made;
        // the flash's removal is its own, so it goes even when the bullet goes first
        Destroy(made, EffectDuration(*made));
    }
    // The call is bound to the bullet's object, which lets the explosion and OnDestroy cancel it.
    // Destroy is repeated after ExplodeHere because a bullet with noBoom already set skips the
    // explosion and would otherwise stay.
    eng::Tween::DelayedCall(gameObject(), kLifeSeconds, [this] {
        ExplodeHere();
        Destroy(gameObject());
    });
}

// The extra shooters are switched on for the one frame in which the interval has passed and off
// again in the next. Since a shooter fires when its object is switched on, each such pulse gives
// one volley.
void ProjectileMover::Update() {
    if (extraDetector.empty()) return;
    const float now = eng::Time::time();
    const bool fire = now >= countExtraTime;
    if (fire) countExtraTime = now + extraShootPerTime;
    for (auto& extra : extraDetector)
        if (extra) extra->gameObject()->SetActive(fire);
}

void ProjectileMover::FixedUpdate() {
    ProjectileDetector* shooter = _sender.get();
    // A trap's shooter may work without an owner; any other bullet is no longer steered once its
    // owner is gone.
    if (shooter == nullptr || (!shooter->isTrap && !shooter->owner)) return;
    if (!rb) rb = gameObject()->GetComponent<eng::Rigidbody>();
    if (!rb) return;
    if (BattleContext::CurrentIsPauseBattle()) {
        rb->set_velocity(Vector3::zero());
        return;
    }
    eng::Transform* t = transform();
    DetectorHandler* unit = owner();
    // Bullets of an owner with the Player role are held at their launch height, so a pitch gained
    // from homing or from LookAt can't lift or sink them. A lobbed bullet has to change height and
    // is left out.
    if (unit != nullptr && unit->roleType() == RoleType::Player && !isThrowAndDrop) {
        Vector3 p = t->position();
        if (p.y != oriY) t->SetPosition({p.x, oriY, p.z});
    }
    // An explosion sets the speed to 0, which keeps this block from driving the bullet on before
    // its object is removed.
    if (speed != 0) {
        const float now = eng::Time::time();
        if (isSuperFollow && now >= countStartTime + kHomingDelaySeconds && shooter->target) {
            // a steady turn rate: the step's share of the turn per second, whatever the clock says
            Vector3 to = shooter->target->position() - t->position();
            // A bullet on top of its target has no direction to turn to, so it keeps its heading.
            if (to.sqrMagnitude() > 1e-8f) {
                // At a step of 0.02 s the turn is at most 2.4 degrees, so a target passing close
                // by can be missed.
                const float maxDegrees = kHomingDegreesPerSecond * eng::Time::deltaTime();
                t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(to), maxDegrees));
            }
        }
        // The spin is in degrees per physics step, not per second, and setting it flattens pitch
        // and roll to 0. The velocity follows the new forward, so the path curves.
        if (rotation != 0) {
            t->SetEulerAngles({0, t->eulerAngles().y + rotation, 0});
            rb->set_velocity(t->forward() * speed);
        } else if (!isThrowAndDrop) {
            rb->set_velocity(t->forward() * speed);
        }
    }
    // Kept for Bounce: by the time a collision is reported, the physics may already have changed
    // the body's velocity.
    lastFrameVelocity = rb->velocity();
    if (shooter->isCosinCurve) {
        count += kWeaveStep;
        t->SetPosition(t->position() + t->right() * std::cos(count) * kWeaveWidth);
    }
}

void ProjectileMover::ExplodeHere() { CollisionFunction(transform()->position(), transform()->rotation(), std::nullopt); }

// In FishGame a trap hits players and enemies of another team, or any enemy when the trap has no
// owner; in other modes it hits players and followers. Other targets let the bullet pass.
void ProjectileMover::TrapBulletHit(eng::GameObject& target) {
    const std::string& tag = target.tag();
    auto* unit = target.GetComponent<DetectorHandler>();
    DetectorHandler* trapOwner = owner();
    bool hits = false;
    if (BattleRulesView::GameMode() == MultiPlayMode::FishGame) {
        hits = tag == "Player" ||
               (tag == "Enemy" && (trapOwner == nullptr || (unit != nullptr && unit->teamIndex != trapOwner->teamIndex)));
        if (hits) Debug::LogError("中 - " + gameObject()->name());
    } else {
        hits = tag == "Player" || tag == "Follower";
    }
    if (!hits) return;
    // A matching target without a unit component takes no damage but still sets off the explosion.
    if (unit != nullptr) {
        DamageInfo info;
        info.damage = static_cast<int>(unit->MaxHp() * kTrapShareOfMaxHp);
        info.type = DamageType::Normal;
        unit->GetHit(nullptr, target.transform()->position(), info);
    }
    ExplodeHere();
}

void ProjectileMover::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || gameObject()->IsDestroyPending()) return;
    ProjectileDetector* shooter = _sender.get();
    DetectorHandler* unit = owner();
    eng::Transform* touched = other->transform();
    // Skips the owner and the unit hit last, so a unit with several colliders on one transform
    // isn't hit repeatedly. Only the latest one is remembered: after touching another unit the
    // bullet can hit the first again.
    if ((unit != nullptr && touched == unit->transform()) || touched == currentHit.get()) return;
    eng::GameObject* target = other->gameObject();
    const std::string& tag = target->tag();
    // Crates come before the owner checks, so a bullet without an owner breaks them too, reporting
    // RoleType::None.
    if (tag == "BreakableItem") {
        ExplodeHere();
        const RoleType role = unit ? unit->roleType() : RoleType::None;
        for (eng::Component* component : target->GetComponents<eng::Component>()) {
            if (auto* breakable = dynamic_cast<BreakableTarget*>(component)) {
                breakable->BreakItem(role);
                break;
            }
        }
        return;
    }
    if (unit != nullptr && unit->roleType() == RoleType::Player && tag == "Follower") return;
    if (tag != "Player" && tag != "Enemy" && tag != "Follower") return;
    DetectData record;
    record.target = target;
    record.hitPosition = touched->position();
    DamageInfo info;
    info.damage = carryDamage;
    info.skillType = IsSwordWind(shooter) ? SkillTreeType::None : SkillTreeType::isGunFire;
    info.hasEffect = hasEffect;
    record.damageInfo = info;
    // Set before the trap branch and before the hit is dealt, so both kinds of bullet remember
    // whom they touched.
    currentHit = touched;
    if (shooter != nullptr && shooter->isTrap) {
        TrapBulletHit(*target);
        return;
    }
    if (unit == nullptr) return;
    // The record already holds the present damage, so the cuts below weaken only later hits.
    unit->DamageAttach(record);
    const bool hero = OwnerIsHero();
    // The order decides between effects: ricochet goes before piercing, and piercing before
    // exploding. A hero's bullet ricochets while BounceEnemyCount lasts, four times from its start
    // value; Pet_Rico doesn't check that count. A bullet with its own hit node flies on when
    // nothing else applies.
    if (shooter != nullptr && shooter->shootType == ShootType::Pet_Rico) {
        Ricochet();
    } else if (!noBoom && hero && BounceEnemyCount >= 1 &&
               (StaticGetHitHelper::SkillTaken(kRicochetSkill) ||
                RuneRoll(RuneAffectType::MagicWillWithRicochet_Percent))) {
        Ricochet();
    } else if (hero && (StaticGetHitHelper::SkillTaken(kPiercingShotSkill) ||
                        RuneRoll(RuneAffectType::MagicWillWithPiercingShot_Percent))) {
        carryDamage = Keep(carryDamage, kPierceKeeps);
    } else if (!detecotNode) {
        ExplodeHere();
    }
}

void ProjectileMover::Ricochet() {
    carryDamage = Keep(carryDamage, kPierceKeeps);
    // The order is fixed at the first ricochet, from where the bullet is then, and isn't refreshed
    // as enemies move.
    if (SortEnemyByDist.empty()) SortEnemyByDistanceFunc();
    const int c = static_cast<int>(SortEnemyByDist.size());
    int& k = BounceEnemyCount_2;
    if (c > 1 || c - 1 < k) {
        BounceEnemyCount -= 1;
        // The index moves on before it is used, because entry 0 is normally the enemy just hit.
        // With three enemies the bullet turns to entry 1, then to entry 2, and after that keeps
        // its heading.
        k += 1;
        if (k < c && SortEnemyByDist[k]) transform()->LookAt(SortEnemyByDist[k]->transform()->position());
        return;
    }
    // Reached when the only living enemy was the one just hit. Piercing lets the bullet fly on
    // with the damage already cut above.
    if (StaticGetHitHelper::SkillTaken(kPiercingShotSkill) ||
        RuneRoll(RuneAffectType::MagicWillWithPiercingShot_Percent))
        return;
    ExplodeHere();
}

// Takes the nearest remaining enemy again and again, leaving out the dead. It appends to the list,
// so the caller must start with an empty one.
void ProjectileMover::SortEnemyByDistanceFunc() {
    std::vector<DetectorHandler*> left;
    for (DetectorHandler* enemy : BattleContext::CurrentEnemies())
        if (enemy != nullptr && !enemy->IsDead()) left.push_back(enemy);
    const Vector3 from = transform()->position();
    while (!left.empty()) {
        auto nearest = left.begin();
        for (auto it = left.begin(); it != left.end(); ++it)
            if (Vector3::Distance((*it)->transform()->position(), from) <
                Vector3::Distance((*nearest)->transform()->position(), from))
                nearest = it;
        SortEnemyByDist.push_back(*nearest);
        left.erase(nearest);
    }
}

// The bullet's own flag is enough by itself. Otherwise only a hero's bullet bounces, by skill or
// by a rune drawn anew at each wall, and Nova volleys don't. Each bounce uses up one of the count.
bool ProjectileMover::WallBounces() const {
    if (BounceWallCount < 1) return false;
    if (isBounceWall) return true;
    const ProjectileDetector* shooter = _sender.get();
    if (shooter == nullptr || shooter->shootType == ShootType::Nova || !OwnerIsHero()) return false;
    return StaticGetHitHelper::SkillTaken(kBouncyWallSkill) ||
           RuneRoll(RuneAffectType::MagicWillWithBouncyWall_Percent);
}

void ProjectileMover::OnCollisionEnter(const eng::Collision& collision) {
    if (gameObject()->IsDestroyPending() || collision.contacts.empty()) return;
    const eng::ContactPoint contact = collision.contacts.front();
    const Quaternion rot = Quaternion::FromToRotation(Vector3::up(), contact.normal);
    // The offset moves the effect out of the surface along its normal.
    const Vector3 position = contact.point + contact.normal * hitOffset;
    // With no shooter left there are no rules to ask, so whatever solid thing it meets makes the
    // bullet explode.
    if (!_sender) {
        CollisionFunction(position, rot, contact);
        return;
    }
    eng::GameObject* other = collision.gameObject;
    // Units and breakables are met by the bullet's trigger, which deals the hit; their solid
    // bodies only hold the bullet until then.
    if (other != nullptr) {
        const std::string& tag = other->tag();
        if (tag == "Player" || tag == "Enemy" || tag == "Follower" || tag == "BreakableItem") return;
    }
    if (WallBounces()) {
        Bounce(contact.normal);
        return;
    }
    DetectorHandler* unit = owner();
    if (unit != nullptr && other == unit->gameObject()) return;
    CollisionFunction(position, rot, contact);
}

// Mirrors the heading at the wall and halves the damage: 100 becomes 50, 25, 12 and 6 over four
// bounces. FixedUpdate turns the new rotation into velocity.
void ProjectileMover::Bounce(Vector3 normal) {
    BounceWallCount -= 1;
    carryDamage = Keep(carryDamage, kBounceKeeps);
    // Forgetting the last unit lets the returning bullet hit it again.
    currentHit = nullptr;
    hited.clear();
    Vector3 heading = Vector3::Reflect(lastFrameVelocity.normalized(), normal);
    // The rebound is kept level. If nothing level remains, the wall's normal gives the direction;
    // if that is vertical too, the rotation stays as it was.
    heading.y = 0;
    if (heading.sqrMagnitude() < 1e-8f) heading = Vector3{normal.x, 0, normal.z};
    if (heading.sqrMagnitude() < 1e-8f) return;
    transform()->SetRotation(Quaternion::LookRotation(heading));
}

// An effect with no particle system in either place gets 0, so its removal is due at once.
float ProjectileMover::EffectDuration(eng::GameObject& effect) {
    if (auto* ps = effect.GetComponent<eng::ParticleSystem>()) return ps->main.duration;
    eng::Transform* t = effect.transform();
    if (t->childCount() > 0)
        if (auto* ps = t->GetChild(0)->gameObject()->GetComponent<eng::ParticleSystem>()) return ps->main.duration;
    return 0;
}

void ProjectileMover::CollisionFunction(Vector3 position, Quaternion rot, const std::optional<eng::ContactPoint>& contact) {
    if (noBoom) return;
    // Set before anything else, since the steps below reach other objects and a second contact may
    // arrive before the bullet is gone.
    noBoom = true;
    if (!rb) rb = gameObject()->GetComponent<eng::Rigidbody>();
    if (rb) {
        rb->set_velocity(Vector3::zero());
        rb->set_constraints(eng::RigidbodyConstraints::FreezeAll);
    }
    speed = 0;
    eng::Tween::Cancel(gameObject());
    if (_sender) _sender->OnHitAnything();
    if (hit && GameSettings::QualitySettingNum >= kQualityForEffects) {
        eng::GameObject* made = hit.Instantiate(position, rot);
        eng::Transform* h = made->transform();
        h->SetLocalScale(transform()->localScale());
        // The first rule that applies turns the effect: the bullet's rotation turned about, a
        // fixed offset, or facing away from the surface. An explosion without contact keeps the
        // rotation passed in.
        if (UseFirePointRotation) {
            h->SetRotation(transform()->rotation() * Quaternion::Euler(0, 180, 0));
        } else if (rotationOffset != Vector3::zero()) {
            h->SetRotation(Quaternion::Euler(rotationOffset));
        } else if (contact) {
            h->LookAt(contact->point + contact->normal);
        }
        hitInstance = made;
        // the effect removes itself after its own duration, so it never outlives its use
        Destroy(made, EffectDuration(*made));
    }
    // This stands outside the quality check because the object deals damage and must appear at low
    // settings too.
    if (dropExtra) {
        eng::GameObject* extra = dropExtra.Instantiate({position.x, kDropExtraHeight, position.z}, Quaternion::identity());
        DetectorNode* node = nullptr;
        if (auto* weapon = extra->GetComponent<WeaponHandler>()) node = weapon->detectorNode();
        // The search includes inactive children, as a weapon's node may be switched off until it
        // is enabled.
        if (node == nullptr) node = extra->GetComponentInChildren<DetectorNode>(true);
        if (node != nullptr) {
            // The owner goes in before the node is enabled, so that its first hit already has an
            // attacker.
            node->detectorHandler = owner();
            node->EnableDetector();
        }
    }
    Destroy(gameObject());
}

void ProjectileMover::OnDestroy() {
    _sender = nullptr;
    eng::Tween::Cancel(gameObject());
    // Empty handles are dropped along with this bullet, which also covers bullets removed without
    // exploding.
    std::erase_if(allbullet, [this](const eng::Handle<ProjectileMover>& b) { return !b || b.get() == this; });
}

void ProjectileMover::ClearAllBullet() {
    // Works on a copy, because removing a bullet takes its entry out of allbullet. Each one still
    // shows its hit effect and leaves its extra object.
    std::vector<eng::Handle<ProjectileMover>> bullets = allbullet;
    for (auto& bullet : bullets) {
        if (!bullet) continue;
        bullet->ExplodeHere();
        Destroy(bullet->gameObject());
    }
    allbullet.clear();
}
