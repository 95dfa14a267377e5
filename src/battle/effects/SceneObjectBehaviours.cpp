/*
 * Destroys, hides, re-parents or places objects, either straight from an engine callback or
 * through a message registered in Awake. The components do not call each other, and they test
 * their handles before use, so one left unset makes the step do nothing or fall back to the
 * component's own object. Two keep state between callbacks: WarningFollowerPlayer picks its target
 * in OnEnable for Update to follow, and SuperOnTriggerEnableDisable remembers that it has fired.
 */
#include "battle/effects/SceneObjectBehaviours.h"

#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/physics/Collider.h"
#include "data/profile/MyExtensions.h"

namespace {
constexpr int kChanceDrawMax = 100;

// Lets a component act on its own object when no other one has been assigned.
eng::GameObject* OrOwn(const eng::Handle<eng::GameObject>& here, eng::Component& self) {
    return here ? here.get() : self.gameObject();
}
}  // namespace

void FuckingDestroyer::Awake() {
    RegisterMessage("FuckingDestroyMe", [this](const eng::MessageArg&) { FuckingDestroyMe(); });
}
void FuckingDestroyer::FuckingDestroyMe() { Destroy(OrOwn(here, *this)); }

void FuckingDisabler::Awake() {
    RegisterMessage("FuckingDisableMe", [this](const eng::MessageArg&) { FuckingDisableMe(); });
}
void FuckingDisabler::FuckingDisableMe() { OrOwn(here, *this)->SetActive(false); }

void SuperDestroyer::Awake() {
    RegisterMessage("DestroyThis", [this](const eng::MessageArg&) { DestroyThis(); });
    RegisterMessage("DestroyUnderChild", [this](const eng::MessageArg&) { DestroyUnderChild(); });
}
void SuperDestroyer::DestroyThis() {
    if (target) Destroy(target.get());
}
void SuperDestroyer::DestroyUnderChild() {
    if (!target) return;
    for (eng::Transform* child : target->transform()->children()) Destroy(child->gameObject());
}

void DestroyTime::Start() { Destroy(gameObject(), T); }
void SelfDestruct::Start() { Destroy(gameObject(), selfdestruct_in); }
void SelfDestroy::Start() { Destroy(gameObject(), timeToDestroy); }

void SetParentOut::OnEnable() { transform()->SetParent(nullptr, true); }

void AD_TowerDefence_ParentHere::Start() {
    // Passing true keeps the world pose, so the object does not jump when it changes parent.
    if (parentHere) transform()->SetParent(parentHere->transform(), true);
}

// Written each frame, so local movement from elsewhere is undone, while movement of the parent
// still carries the object along.
void FixedLocalPosition::Update() { transform()->SetLocalPosition(localPosition); }

void SuperMovingBG::Update() {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance())
        transform()->SetPosition({0, 0, camera->transform()->position().z});
}

void WarningFollowerPlayer::OnEnable() {
    // Cleared first, so that a marker enabled again without a player or body does not go on
    // following the earlier target.
    target = nullptr;
    BattleManager* battle = BattleManager::instance;
    if (!battle || !battle->player) return;
    if (BodyNode* body = battle->player->bodyNode()) target = body->lockPoint;
}

void WarningFollowerPlayer::Update() {
    // without a hero there is nothing to face; the marker keeps its last heading
    if (!target) return;
    const eng::Vector3 own = transform()->position();
    const eng::Vector3 aim = target->position();
    // Height is dropped to keep the marker level: from (0, 0, 0) to a hero at (3, 2, 4) the
    // direction is (3, 0, 4).
    direction = {aim.x - own.x, 0, aim.z - own.z};
    // With the hero exactly above or below, the flat direction has no length and gives no heading,
    // so the last rotation stays.
    if (direction.sqrMagnitude() <= 0) return;
    rotation = eng::Quaternion::LookRotation(direction, eng::Vector3::up());
    transform()->SetRotation(rotation);
}

void CollectStaffRopeHandler::Update() {
    if (!startPoint || !endPoint || !lineRender) return;
    // Points 0 and 1 must exist before they are set; a larger count is left alone.
    if (lineRender->positionCount() < 2) lineRender->set_positionCount(2);
    lineRender->SetPosition(0, startPoint->position());
    lineRender->SetPosition(1, endPoint->position());
}

void SuperAwakeDisable::Awake() { gameObject()->SetActive(false); }

void SuperAwakeEnableByChance::Awake() {
    if (!objectHere) return;
    // Hidden before the draw, so a failed draw leaves it off whatever its state was.
    objectHere->SetActive(false);
    // Draws 1 to 100, both included: a chance of 30 passes on 1 to 30, 0 never passes and 100
    // always does.
    if (chance >= eng::Random::Range(1, kChanceDrawMax + 1)) objectHere->SetActive(true);
}

void SuperOnTriggerEnableDisable::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // With onceOnly off, each further entry switches the objects again.
    if (onceOnly && doed) return;
    if (enable) enable->SetActive(true);
    if (disable) disable->SetActive(false);
    // Zero or less keeps this trigger object in the scene.
    if (destroyTime > 0) Destroy(gameObject(), destroyTime);
    doed = true;
}
