/*
 * Once per frame this picks the enemy the hero fights and writes three animator flags that decide
 * which attack plays. Update calls Step, which first lets SetTarget keep or replace the target,
 * then compares the ground distance to it with the melee, sprint and shot reaches. The chosen unit
 * lives in the target handle, which the lock-on methods also change, so a choice made by
 * ChangeLockTarget is kept by the next SetTarget while that unit lives and no new choice is
 * requested.
 */
#include "battle/session/EnemyTargetHandler.h"

#include <exception>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/session/BattleContext.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"

using eng::Vector3;

EnemyTargetHandler* EnemyTargetHandler::instance = nullptr;
bool EnemyTargetHandler::canChangeTarget = false;

namespace {
constexpr float kSprintReach = 10.0f;
constexpr float kShootReach = 999.0f;
constexpr float kNoneNearer = 9999.0f;
constexpr float kBossReachShare = 0.9f;
constexpr float kRigidFreezeSeconds = 0.08f;

bool reset = eng::StaticReset::Add([] {
    EnemyTargetHandler::instance = nullptr;
    EnemyTargetHandler::canChangeTarget = false;
});

// Flattening both points to one height makes distances ignore stairs and slopes, and keeps the
// wall check in SetTarget horizontal. For example, (0,0,0) and (3,5,4) are 5 apart here.
Vector3 AtHeightOne(Vector3 p) { return {p.x, 1.0f, p.z}; }

float GroundDistance(Vector3 a, Vector3 b) { return Vector3::Distance(AtHeightOne(a), AtHeightOne(b)); }

DetectorHandler* Hero() {
    eng::Transform* hero = BattleContext::CurrentHeroTransform();
    return hero ? hero->gameObject()->GetComponent<DetectorHandler>() : nullptr;
}

AnimatorHandler* HeroAnimator(DetectorHandler* hero) {
    return hero ? hero->gameObject()->GetComponentInChildren<AnimatorHandler>(true) : nullptr;
}
}  // namespace

void EnemyTargetHandler::OnAttached() {
    instance = this;
    _layerMask = eng::LayerMask::GetMask({"Default", "Water", "Enemy", "Ground", "NPC", "ProtectedObject", "OtherPlayer"});
}

// The slot is emptied only by its current holder, so a handler attached later keeps its
// registration when an older one goes.
void EnemyTargetHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Any level other than 1 or 2, including 0, gets the shortest reach.
float EnemyTargetHandler::meleeRange(int level) {
    if (level == 2) return 5.0f;
    if (level == 1) return 4.4f;
    return 3.8f;
}

void EnemyTargetHandler::Update() {
    // A failure loses only this frame's choice.
    try {
        Step();
    } catch (const std::exception& e) {
        eng::Log::WarningF("Lock-on step skipped: {0}", e.what());
    }
}

// All three flags are written together, so setting one attack also clears the one chosen the frame
// before.
void EnemyTargetHandler::SetAttackFlags(bool melee, bool sprint, bool shoot) {
    AnimatorHandler* anim = HeroAnimator(Hero());
    if (!anim) return;
    anim->SetAnimatorParameter("MeleeAttack", melee);
    anim->SetAnimatorParameter("MeleeSprintAttack", sprint);
    anim->SetAnimatorParameter("ShootAttack", shoot);
}

void EnemyTargetHandler::Step() {
    DetectorHandler* hero = Hero();
    if (!hero) return;
    // Returning before SetTarget keeps the current target through a pause or a skill, and a
    // pending canChangeTarget request waits until afterwards.
    if (BattleContext::CurrentIsPauseBattle() || hero->isUsingSkill) {
        SetAttackFlags(false, false, false);
        return;
    }
    SetTarget();
    float reach = meleeRange(BattleSkillManager::attackPower);
    Vector3 heroAt = hero->transform()->position();
    DetectorHandler* aim = target.get();
    if (!aim || aim->IsDead() || aim->teamIndex == hero->teamIndex) {
        SetAttackFlags(false, false, false);
    } else {
        float ground = GroundDistance(heroAt, aim->transform()->position());
        if (BattleContext* battle = BattleContext::Current(); battle && battle->IsBoss(aim)) {
            // A boss's centre lies deep inside its body, so most of its scaled radius is added to
            // the reach. With level 1, radius 1 and scale 2, the reach is 4.4 + 1 * 2 * 0.9 = 6.2.
            if (auto* capsule = aim->gameObject()->GetComponent<eng::CapsuleCollider>())
                reach += capsule->radius() * aim->transform()->localScale().x * kBossReachShare;
        }
        MultiPlayMode mode = BattleRulesView::GameMode();
        AnimatorHandler* anim = HeroAnimator(hero);
        // The tests run from nearest to farthest, so the first match wins: at level 0, an ordinary
        // enemy at 3 is struck, one at 8 gets a sprint attack if unlocked, and otherwise a shot
        // unless the mode is HitBox or FishGame.
        if (ground < reach) {
            SetAttackFlags(true, false, false);
        } else if (anim && anim->GetBoolAnimationParameter("CanSprint") && ground < kSprintReach) {
            SetAttackFlags(false, true, false);
            tempTarget = target;
        } else if (mode != MultiPlayMode::HitBox && mode != MultiPlayMode::FishGame && ground < kShootReach) {
            SetAttackFlags(false, false, true);
        } else {
            SetAttackFlags(false, false, false);
        }
    }
    if (aim && targetLock) {
        eng::GameObject* marker = targetLock->gameObject();
        if (aim->IsDead()) {
            marker->SetActive(false);
        } else {
            marker->transform()->SetPosition(aim->transform()->position());
            marker->transform()->SetEulerAngles({50.0f, 0.0f, 0.0f});
            marker->SetActive(true);
        }
    }
    // This runs last so that a breakable prop in reach overrides the flags chosen above, and gets
    // a melee swing even with no enemy to fight. One prop is enough, hence the break.
    for (eng::GameObject* prop : BattleContext::CurrentBreakableItems()) {
        if (!prop || !prop->activeInHierarchy()) continue;
        if (Vector3::Distance(prop->transform()->position(), heroAt) < reach) {
            SetAttackFlags(true, false, false);
            break;
        }
    }
}

void EnemyTargetHandler::SetTarget() {
    BattleContext* battle = BattleContext::Current();
    BattleContext::Units enemies = battle ? battle->Enemies() : BattleContext::Units{};
    if (enemies.empty()) {
        targetList.clear();
        canRaycast.clear();
        distance.clear();
        canRaycastCount = 0;
        return;
    }
    // A living target is kept even when another enemy comes nearer, which stops the hero from
    // flickering between two. Setting canChangeTarget forces one new choice and is used up by it.
    if (target && !target->IsDead() && !canChangeTarget) return;
    canChangeTarget = false;
    DetectorHandler* hero = Hero();
    if (!hero) return;
    Vector3 heroAt = AtHeightOne(hero->transform()->position());
    float reach = meleeRange(BattleSkillManager::attackPower);
    // The three lists run parallel to enemies by index. An empty entry keeps distance 0 and is
    // skipped again below, where that 0 would otherwise win.
    targetList.assign(enemies.begin(), enemies.end());
    canRaycast.assign(enemies.size(), false);
    distance.assign(enemies.size(), 0.0f);
    canRaycastCount = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        DetectorHandler* unit = enemies[i];
        if (!unit) continue;
        Vector3 at = AtHeightOne(unit->transform()->position());
        distance[i] = Vector3::Distance(heroAt, at);
        bool choosable;
        // A wall between rules a candidate out. One immune to shots counts only within melee
        // reach, since shooting it from afar would achieve nothing.
        if (eng::Physics::Linecast(heroAt, at, kWallMask))
            choosable = false;
        else if (battle != nullptr && battle->NoShootDmg(unit))
            choosable = distance[i] < reach;
        else
            choosable = true;
        canRaycast[i] = choosable;
        canRaycastCount += choosable;
    }
    // With at least one choosable enemy, only those compete; with none, the nearest of all is
    // taken. Given enemies at 3 behind a wall, 8 and 12 in the open, the one at 8 wins; if all are
    // behind walls, the one at 3 does.
    float best = kNoneNearer;
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i] || (canRaycastCount > 0 && !canRaycast[i])) continue;
        if (distance[i] < best) {
            target = enemies[i];
            best = distance[i];
        }
    }
}

void EnemyTargetHandler::TargetButton() {
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (camera) camera->LockCamera(!camera->lockCamera);
    DetectorHandler* hero = Hero();
    auto* body = hero ? hero->gameObject()->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    body->set_constraints(eng::RigidbodyConstraints::FreezeAll);
    eng::Handle<eng::Rigidbody> held = body;
    // The body may be destroyed during the delay, so the callback holds a handle and checks it.
    // Only rotation stays frozen afterwards, letting the hero move again.
    eng::Tween::DelayedCall(this, kRigidFreezeSeconds, [held] {
        if (held) held->set_constraints(eng::RigidbodyConstraints::FreezeRotation);
    });
}

void EnemyTargetHandler::ChangeLockTarget(DirectionType direction) {
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (!camera || !camera->lockCamera || !target) return;
    target = NearTarget(direction, _foucsRange);
}

// Without a camera every unit reads 0, so NearTarget puts all candidates on the right in their
// original order.
float EnemyTargetHandler::ScreenX(DetectorHandler* unit) {
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    eng::Camera* view = camera ? camera->myCamera() : nullptr;
    if (!view || !unit) return 0.0f;
    return view->WorldToScreenPoint(unit->transform()->position()).x;
}

bool EnemyTargetHandler::BodyOnScreen(DetectorHandler* unit) {
    // A unit without a body mesh cannot be checked, so it counts as seen.
    auto* body = unit->gameObject()->GetComponent<BodyNode>();
    eng::GameObject* mesh = body ? body->skinBody.get() : nullptr;
    auto* renderer = mesh ? mesh->GetComponent<eng::Renderer>() : nullptr;
    return !renderer || renderer->isVisible();
}

DetectorHandler* EnemyTargetHandler::NearTarget(DirectionType direction, float reach) {
    changeTargetList = BattleContext::CurrentEnemies();
    for (DetectorHandler* unit : BattleContext::CurrentProtectedObjects()) changeTargetList.push_back(unit);
    leftTargetList.clear();
    rightTargetList.clear();
    DetectorHandler* hero = Hero();
    if (!hero) return nullptr;
    float r = _fixedSpace + reach;
    // The current target's screen position divides left from right, not the middle of the screen.
    float sx = ScreenX(target.get());
    Vector3 heroAt = hero->transform()->position();
    for (DetectorHandler* unit : changeTargetList) {
        // the mini-boss's vanishing skill clears its unit's canTarget to shake the lock-on off
        if (!unit || !unit->canTarget || !unit->gameObject()->activeInHierarchy() || unit->IsDead())
            continue;
        if (!hero->IsAttachDamage(unit) || unit->teamIndex == hero->teamIndex || unit == target.get()) continue;
        if (!BodyOnScreen(unit)) continue;
        Vector3 at = unit->transform()->position();
        if (std::fabs(at.y - heroAt.y) >= _detectorHighValue) continue;
        if (Vector3::Distance(at, heroAt) >= r - _fixedSpace) continue;
        (ScreenX(unit) < sx ? leftTargetList : rightTargetList).push_back(unit);
    }
    SortTargetList(leftTargetList, true);
    SortTargetList(rightTargetList, false);
    auto first = [](const std::vector<DetectorHandler*>& list) { return list.empty() ? nullptr : list.front(); };
    switch (direction) {
        case DirectionType::Right:
            return first(rightTargetList);
        case DirectionType::Left:
            return first(leftTargetList);
        case DirectionType::Must:
            return rightTargetList.empty() ? first(leftTargetList) : first(rightTargetList);
    }
    return nullptr;
}

// Both orders put the unit closest to the current target first, which is the one NearTarget
// returns. Left positions 100, 300, 200 become 300, 200, 100; right positions sort ascending.
void EnemyTargetHandler::SortTargetList(std::vector<DetectorHandler*>& list, bool isLeft) {
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            float xi = ScreenX(list[i]);
            float xj = ScreenX(list[j]);
            if (isLeft ? xi > xj : xi < xj) std::swap(list[i], list[j]);
        }
}

// The angle is in degrees, and 0 means either dead ahead of the camera or that target, hero or
// camera is absent.
float EnemyTargetHandler::getAngleWithTargetAndPlayer() {
    DetectorHandler* hero = Hero();
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (!target || !hero || !camera) return 0.0f;
    return Vector3::Angle(target->transform()->position() - hero->transform()->position(),
                          camera->transform()->forward());
}
