/*
 * Runs breakable and movable props and keeps the battle hub's list of them. A prop tags itself and
 * joins the list in Start; a breakable leaves it in BreakItem, which takes effect once per item:
 * sound, animation, colliders off, callback, then fading and timed removal if it has a mesh.
 */
#include "battle/combat/BreakableItemController.h"

#include <algorithm>

#include "battle/session/BattleManager.h"
#include "battle/effects/SoundHandler.h"
#include "platform/physics/Rigidbody.h"

void JoinBreakableItems(eng::Transform* item) {
    if (BattleManager::instance == nullptr || item == nullptr || InBreakableItems(item)) return;
    BattleManager::instance->breakableItems.push_back(item);
}

void LeaveBreakableItems(eng::Transform* item) {
    if (BattleManager::instance == nullptr) return;
    // Entries whose transform is gone are swept out in the same pass.
    std::erase_if(BattleManager::instance->breakableItems,
                  [item](const eng::Handle<eng::Transform>& listed) { return !listed || listed.get() == item; });
}

bool InBreakableItems(const eng::Transform* item) {
    if (BattleManager::instance == nullptr) return false;
    const auto& items = BattleManager::instance->breakableItems;
    return std::any_of(items.begin(), items.end(),
                       [item](const eng::Handle<eng::Transform>& listed) { return listed.get() == item; });
}

bool IsEnemyBreaker(RoleType role) {
    return role == RoleType::Enemy_Normal || role == RoleType::Enemy_Boss || role == RoleType::Enemy_MiniBoss;
}

void PlayCrateBreakSound() {
    SoundHandler::Play3DSound("Environment/wood_crate_break" + std::to_string(eng::Random::Range(1, 4)), 0.65f);
}

// ---- crates, barrels and pots ----

eng::Animation* BreakableItemController::itemAnimation() {
    if (!_itemAnimation) _itemAnimation = GetComponent<eng::Animation>();
    return _itemAnimation.get();
}

eng::Collider* BreakableItemController::detectCollider() {
    if (!_detectCollider) _detectCollider = GetComponent<eng::Collider>();
    return _detectCollider.get();
}

void BreakableItemController::Start() {
    started_ = true;
    gameObject()->set_tag("BreakableItem");
    JoinBreakableItems(transform());
    // `None` is not an enemy role, so `cantBreakByEnemy` does not hold this break back.
    if (breakOnStart) BreakItem(RoleType::None);
}

void BreakableItemController::OnEnable() {
    // the first enabling comes before Start, which breaks it then
    if (started_ && breakOnStart) BreakItem(RoleType::None);
}

void BreakableItemController::BreakItem(RoleType breaker) {
    if (cantBreakByEnemy && IsEnemyBreaker(breaker)) return;
    if (_isBroken) return;
    LeaveBreakableItems(transform());
    // Set before the callback runs, so a callback that calls BreakItem again returns at the check
    // above.
    _isBroken = true;
    PlayCrateBreakSound();
    // Range leaves out its upper bound, so the clip is death01 or death02.
    if (eng::Animation* animation = itemAnimation())
        animation->Play("death0" + std::to_string(eng::Random::Range(1, 3)));
    if (solidCollider) solidCollider->set_enabled(false);
    if (eng::Collider* own = detectCollider()) own->set_enabled(false);
    if (breakCallback) breakCallback();
    // Without a mesh the broken item stays in the scene with its colliders off; with one it is
    // removed after 5.5 seconds.
    if (skinMesh) {
        std::shared_ptr<eng::Material> faded = material;
        if (!faded) {
            faded = std::make_shared<eng::Material>("Transparent");
            faded->name = "containers_alpha";
        }
        skinMesh->set_sharedMaterial(faded);
        eng::Object::Destroy(gameObject(), kRemoveSeconds);
    }
}

void BreakableItemController::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || other->gameObject()->tag() != "Enemy") return;
    // The role passed on is `None`, which BreakItem lets through, so the enemy rule has to be
    // tested here.
    if (!cantBreakByEnemy && !_isBroken) BreakItem(RoleType::None);
}

// ---- knock-away props ----

void ItemForHitAddForce::Start() {
    gameObject()->set_tag("BreakableItem");
    JoinBreakableItems(transform());
}

void ItemForHitAddForce::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || other->gameObject()->tag() != "Weapon") return;
    // The push has the same direction whichever side the weapon came from; a prop without a
    // rigidbody gets none.
    if (auto* body = GetComponent<eng::Rigidbody>()) body->AddForce(eng::Vector3::forward() * kForce);
}
