/*
 * Finds the mount points of a fighter model, hangs weapon models on them and swaps the look for a
 * skin and back. Setup walks the hierarchy for the nodes, InitHandNode moves them onto the hand
 * bones, and ChangeWeaponVisual builds weapons there, so the nodes must be found first. ChangeSkin
 * parks the body's own nodes, takes the skin's and rebuilds the last weapon; RemoveSkin puts the
 * parked nodes back. LastSkin tells which set of nodes is current. Separate switches open and
 * close the shot and melee windows, rolling for extra shots, sword waves and brief invincibility.
 */
#include "battle/session/BodyNode.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponHandler.h"
#include "data/content/StaticWeaponData.h"
#include "battle/session/AnimatorHandler.h"
#include "platform/core/Random.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "data/profile/HalvoUtils.h"
#include "platform/tween/Tween.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

using eng::Transform;
using eng::Vector3;

namespace {
// These paths are looked up from the body's transform, so each step must match the name of an
// object in the rig.
constexpr const char* kHeadPath = "Root/Global/Position/Hips/LowerBack/Spine/Spine1/Neck/Head";
constexpr const char* kRightHandPath =
    "Root/Global/Position/Hips/LowerBack/Spine/Spine1/RightShoulder/RightArm/RightForeArm/RightHand";
constexpr const char* kLeftHandPath =
    "Root/Global/Position/Hips/LowerBack/Spine/Spine1/LeftShoulder/LeftArm/LeftForeArm/LeftHand";
constexpr float kSettleSeconds = 0.2f;
constexpr float kHitReactionSeconds = 0.05f;
constexpr float kEffectSeconds = 5.0f;
// The attack-invincibility buff: one second, counted twice, always taking.
constexpr float kInvincibleSeconds = 1.0f;
constexpr float kInvincibleCount = 2.0f;
constexpr float kInvincibleChance = 100.0f;
constexpr const char* kHipsPath = "Root/Global/Position/Hips";

// The owner is set before the node is tested, so a weapon with no mount point still knows its
// unit. The local pose and scale are then reset, which puts the weapon exactly on the node.
void Attach(WeaponHandler* weapon, Transform* node, DetectorHandler* owner) {
    weapon->owner = owner;
    if (!node) return;
    Transform* t = weapon->transform();
    t->SetParent(node, false);
    t->SetLocalPosition({});
    t->SetLocalRotation(eng::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
}

// The other parts are destroyed separately because ChangeWeaponVisual may have moved them onto the
// hips, where they no longer go down with the weapon. The handle is taken by reference so that the
// caller's own field is emptied.
void DestroyWeapon(eng::Handle<WeaponHandler>& weapon) {
    if (!weapon) return;
    if (weapon->otherParts) eng::Object::Destroy(weapon->otherParts.get());
    eng::Object::Destroy(weapon->gameObject());
    weapon = nullptr;
}

// Objects on their way out (a skin just removed) are left out with everything under them.
void Walk(Transform* at, const std::function<void(Transform*)>& visit) {
    // A parent is visited before its children, and the starting transform itself is not visited.
    for (Transform* child : at->children()) {
        if (child->gameObject()->IsDestroyPending()) continue;
        visit(child);
        Walk(child, visit);
    }
}

// The stand-in rig swings no bones, so a blow reaches as far as its hit box: from the body's front
// out to the distance the lock-on starts a melee attack from, wherever the hand holds the weapon.
constexpr float kSwingWidth = 2.0f;
constexpr float kSwingHeight = 2.0f;
// The box begins this far in front of the body's origin, so its depth is the reach less this
// value.
constexpr float kSwingFrom = 0.3f;

// Works in the body's space first: with a reach of 2.3 the box runs from 0.3 to 2.3 ahead, so its
// centre lies at 1.3 and its depth is 2. Does nothing without a weapon, a hit node or a box
// collider.
void AimSwing(WeaponHandler* weapon, Transform* body) {
    DetectorNode* node = weapon ? weapon->detectorNode() : nullptr;
    auto* box = node ? dynamic_cast<eng::BoxCollider*>(node->myCollider()) : nullptr;
    if (!box) return;
    const float reach = EnemyTargetHandler::meleeRange(0);
    Transform* t = weapon->transform();
    // The point goes from body space to world space to weapon space, so the result holds for the
    // weapon's pose at this moment; EnableSword therefore aims again at each swing.
    box->set_center(t->InverseTransformPoint(body->TransformPoint({0, kSwingHeight * 0.5f, (kSwingFrom + reach) * 0.5f})));
    // the box turns with the weapon; its size is taken in the weapon's scale
    const Vector3 scale = t->lossyScale();
    const Vector3 inBody = body->lossyScale();
    // A scale near zero counts as 1 to keep the divisions below finite, and the sign is dropped so
    // that a mirrored axis gives no negative size.
    auto safe = [](float v) { return std::abs(v) > 1e-4f ? std::abs(v) : 1.0f; };
    // With a body scale of 1 and a weapon scale of 0.5 the local width is 2 * 1 / 0.5 = 4, which
    // the weapon's scale brings back to 2 in the world.
    box->set_size({kSwingWidth * safe(inBody.x) / safe(scale.x), kSwingHeight * safe(inBody.y) / safe(scale.y),
                   (reach - kSwingFrom) * safe(inBody.z) / safe(scale.z)});
}

// Unlike Attach, this leaves the node's local scale as it was.
void Mount(Transform* node, Transform* parent, Vector3 local, Vector3 euler) {
    node->SetParent(parent, false);
    node->SetLocalPosition(local);
    node->SetLocalEulerAngles(euler);
}
}  // namespace

void MeshParticleEffect::Rebuild() {
    // Counts calls, including those that return below without fitting anything.
    ++rebuildCount_;
    if (!meshObject) return;
    auto* effect = gameObject()->GetComponent<eng::ParticleSystem>();
    auto* renderer = meshObject->GetComponent<eng::Renderer>();
    if (!effect || !renderer) return;
    // the emitter wraps the mesh: a sphere as wide as its box, at its centre
    eng::Bounds box = renderer->bounds();
    transform()->SetPosition(box.center);
    effect->shape.shape = eng::ParticleShape::Sphere;
    // The largest extent wins: extents of 0.4, 0.9 and 0.3 give a radius of 0.9.
    effect->shape.radius = std::max({box.extents.x, box.extents.y, box.extents.z});
}

// Switches all the parts off before one goes on, so no earlier variant stays visible. If the
// chosen entry is an empty handle, no part is shown.
void SuperSkinGenerator::GenSkinPart(int part) {
    for (auto& go : skinParts)
        if (go) go->SetActive(false);
    if (skinParts.empty()) return;
    if (part < 0 || part >= static_cast<int>(skinParts.size())) part = 0;
    if (skinParts[part]) skinParts[part]->SetActive(true);
}

void BodyNode::Awake() {
    // The two handlers are bound by name, so these strings must match the messages sent to this
    // object.
    RegisterMessage("EnableProjectile", [this](const eng::MessageArg&) { EnableProjectile(); });
    RegisterMessage("DisableProjectile", [this](const eng::MessageArg&) { DisableProjectile(); });
}

namespace {
// A percentage rune as a chance against a whole number drawn from 0 to 99.
bool RuneChance(RuneAffectType kind) {
    // The rune's value is a fraction, so 1.0 becomes 100 and always passes. The test for a value
    // above zero is needed because a draw of 0 would otherwise let a missing rune through.
    float value = BattleRulesView::RuneValue(kind);
    return value > 0.0f && value * 100.0f >= static_cast<float>(eng::Random::Range(0, 100));
}
}  // namespace

// Recounts the volley from scratch each time the shooter opens, so skills gained since the last
// shot take effect. One base shot, two multishot skills and a lucky rune make 4.
void BodyNode::EnableProjectile() {
    if (!projectileDetector) return;
    projectileDetector->gameObject()->SetActive(true);
    MultiShot = 1;
    for (const BattleSkill& skill : BattleSkillManager::listOfSkill)
        if (skill.mainSkillType == MainSkillType::Multishot) ++MultiShot;
    int r = eng::Random::Range(0, 100);
    // The comparison is strict, so a value of 0 never passes; 0.25 passes for draws 0 to 24, which
    // is 25 in 100.
    if (BattleRulesView::RuneValue(RuneAffectType::MagicWillWithMultishot_Percent) * 100.0f > static_cast<float>(r))
        ++MultiShot;
    AttackInvincibleRoll();
}

// The hit box is aimed even when the rig has no sword shooter, but the wave and the invincibility
// roll both need one.
void BodyNode::EnableSword() {
    AimSwing(weaponRight.get(), transform());
    if (!swordDetector) return;
    bool bySkill = BattleSkillManager::currentSwordWind >= 0;
    // A skill's wave comes first and skips the rune's draw altogether.
    if (bySkill || RuneChance(RuneAffectType::MeleeWillWithSwordWind_Percent)) {
        // Without a sword-wave skill there is no kind to fire (-1, no template): the rune's own
        // wave uses the first template so that it makes a bullet.
        swordDetector->TemplateIndex = bySkill ? BattleSkillManager::currentSwordWind : kRuneSwordWave;
        // Switched on only after the template index is set, so the shooter never wakes with the
        // index of an earlier wave.
        swordDetector->gameObject()->SetActive(true);
    }
    AttackInvincibleRoll();
}

void BodyNode::DisableSword() {
    if (swordDetector) swordDetector->gameObject()->SetActive(false);
}

// Called when a shot or melee window opens, so each attack gets its own draw.
void BodyNode::AttackInvincibleRoll() {
    if (!RuneChance(RuneAffectType::AttackInvincible_Percent)) return;
    DetectorHandler* unit = detectorHandler();
    if (!unit) return;
    unit->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, kInvincibleSeconds, kInvincibleCount,
                                                   kInvincibleChance, 0.0f);
    // The flag is raised on the unit here, in addition to the buff entry.
    unit->isBuffInvincible = true;
}

void BodyNode::EnableWeapon() {
    // The wish is recorded even when no weapon is in hand.
    weaponsShown = true;
    for (auto* weapon : {weaponRight.get(), weaponLeft.get()})
        if (weapon) weapon->gameObject()->SetActive(true);
}

void BodyNode::DisableWeapon() {
    weaponsShown = false;
    for (auto* weapon : {weaponRight.get(), weaponLeft.get()})
        if (weapon) weapon->gameObject()->SetActive(false);
}

// Hides one hand only and leaves weaponsShown unchanged, unlike DisableWeapon.
void BodyNode::DisableRightWeapon() {
    if (weaponRight) weaponRight->gameObject()->SetActive(false);
}

// The bone list is ignored; both overloads end in the same reaction.
void BodyNode::HitReaction(Vector3 hitPosition, const std::vector<eng::HumanBodyBones>&, WeaponType weaponType,
                           bool isFollower) {
    HitReaction(hitPosition, weaponType, isFollower);
}

// The position has no influence on the reaction. With useIK off no reaction starts at all.
void BodyNode::HitReaction(Vector3, WeaponType weaponType, bool isFollower) {
    if (!useIK || (isFollower && weaponType == WeaponType::TwoHandRifle)) return;
    StartCoroutine(HitReactionRoutine());
}

eng::Routine BodyNode::HitReactionRoutine() {
    // The body only flinches for a moment; nothing on the rig changes.
    ++hitReactionsRunning_;
    co_await eng::WaitForSeconds(kHitReactionSeconds);
    --hitReactionsRunning_;
}

void BodyNode::OnAnimatorIK(int) {
    if (!onLeftHandIK || !leftHandIK) return;
    auto* animator = gameObject()->GetComponent<eng::Animator>();
    if (!animator) return;
    // Each call closes a share of the remaining gap to 1. At 0.02 seconds a frame the share is
    // 0.02 * 3.5 = 0.07, so the weight goes 0, 0.07, 0.135 and so on.
    _lerpIKWeight = eng::Mathf::Lerp(_lerpIKWeight, 1.0f, eng::Time::deltaTime() * _lerpIKSpeed);
    animator->SetIKPositionWeight(eng::AvatarIKGoal::LeftHand, _lerpIKWeight);
    // Only the position eases in; the rotation follows the grip at full weight from the first
    // call.
    animator->SetIKRotationWeight(eng::AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKPosition(eng::AvatarIKGoal::LeftHand, leftHandIK->position());
    animator->SetIKRotation(eng::AvatarIKGoal::LeftHand, leftHandIK->rotation());
}

// Looked up on first use and then kept; while the component is missing, each call searches again.
DetectorHandler* BodyNode::detectorHandler() {
    if (!_detectorHandler) _detectorHandler = gameObject()->GetComponent<DetectorHandler>();
    return _detectorHandler.get();
}

AnimatorHandler* BodyNode::animatorHandler() {
    if (!_animatorHandler) _animatorHandler = gameObject()->GetComponent<AnimatorHandler>();
    return _animatorHandler.get();
}

eng::GameObject* BodyNode::hpPotion() {
    // Returns the potion made earlier, or an empty result when there is neither a potion nor a
    // left node to hang one on.
    if (_hpPoint || !weaponNodeLeft) return _hpPoint.get();
    eng::GameObject* potion = eng::Resources::Instantiate(kPotionTemplate, weaponNodeLeft->position(),
                                                          weaponNodeLeft->rotation(), weaponNodeLeft.get());
    if (!potion) return nullptr;
    Transform* t = potion->transform();
    t->SetLocalPosition({});
    t->SetLocalRotation(eng::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
    potion->set_name("HpPoint");
    potion->SetActive(false);
    // Kept only once fully set up, so later calls skip the whole construction.
    _hpPoint = potion;
    return potion;
}

eng::SphereCollider* BodyNode::breakableCollider() {
    if (_breakableCollider) return _breakableCollider.get();
    eng::GameObject* go = eng::GameObject::Create("BreakableCollider", transform());
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalScale({1, 1, 1});
    go->set_tag("ProtectedObject");
    // Kinematic and without gravity, the body follows the fighter's transform instead of falling
    // or being pushed.
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->set_useGravity(false);
    body->set_isKinematic(true);
    auto* sphere = go->AddComponent<eng::SphereCollider>();
    // With a radius of 0.5 around a height of 0.7, the sphere covers heights 0.2 to 1.2 in the
    // body's space.
    sphere->set_center({0, 0.7f, 0});
    sphere->set_radius(0.5f);
    sphere->set_isTrigger(true);
    sphere->set_enabled(true);
    // The collider itself stays enabled while its object is off, so a caller only has to switch
    // the object on.
    go->SetActive(false);
    _breakableCollider = sphere;
    return sphere;
}

void BodyNode::SetLayer(const std::string& layerName) {
    int layer = eng::LayerMask::NameToLayer(layerName);
    // An unknown layer name gives a negative number; the objects then keep their present layers.
    if (layer < 0) return;
    gameObject()->SetLayerRecursively(layer);
}

eng::HumanBodyBones BodyNode::FindNearBones(Vector3 position) {
    eng::HumanBodyBones nearest = eng::HumanBodyBones::Chest;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [bone, at] : bonePoints) {
        if (!at) continue;
        float d = Vector3::Distance(at->position(), position);
        // Starting from infinity lets the first live bone win. The strict comparison keeps the
        // earlier bone in map order when two are equally near.
        if (d < best) {
            best = d;
            nearest = bone;
        }
    }
    return nearest;
}

void BodyNode::OnEnable() {
    DetectorHandler* unit = detectorHandler();
    AnimatorHandler* anim = animatorHandler();
    // The weapon type is read from the right hand, so without a right-hand weapon the animator
    // parameter stays as it is.
    if (!unit || !anim || !weaponRight) return;
    gameObject()->SetActive(true);
    anim->SetAnimatorParameter("WeaponType", static_cast<float>(static_cast<int>(weaponRight->weaponType)));
}

void BodyNode::OnAnimDisable() { gameObject()->SetActive(false); }

// Switching the object off and on restarts an effect that is already showing, and a delayed call
// hides it after five seconds.
void BodyNode::Replay(eng::ParticleSystem* effect, eng::GameObject* owner) {
    if (!effect) return;
    eng::GameObject* go = effect->gameObject();
    go->SetActive(false);
    go->SetActive(true);
    // The delayed call holds a handle, not a raw pointer, because the effect may be destroyed
    // before it runs.
    eng::Handle<eng::GameObject> held = go;
    eng::Tween::DelayedCall(owner, kEffectSeconds, [held] {
        if (held) held->SetActive(false);
    });
}

void BodyNode::PlaySuccessEffect() { Replay(psSuccess.get(), gameObject()); }

void BodyNode::PlayPowerEffect() { Replay(psPower.get(), gameObject()); }

void BodyNode::RefreshPSMeshEffect() {
    // A set meshObject doubles as the mark that the effect is already fitted, so repeated calls do
    // nothing.
    if (!psMesh || !skinBody || psMesh->meshObject) return;
    psMesh->gameObject()->SetActive(true);
    // Must be set before Rebuild, which returns early without a mesh object.
    psMesh->meshObject = skinBody;
    psMesh->Rebuild();
}

// An id has to pass both the catalogue and the template test, so an item that is listed but has no
// model also falls back to the fists.
std::string BodyNode::WeaponResourceFor(int weaponId) {
    std::string path = "Prefabs/Weapon/" + std::to_string(weaponId);
    // the fists (id 0) are no catalogue item
    if (weaponId != 0 && StaticWeaponData::GetItemById(weaponId) && eng::Resources::LoadTemplate(path).valid()) return path;
    return "Prefabs/Weapon/0";
}

void BodyNode::ChangeWeaponVisual(int weaponId) {
    // Remembered first, so that a later skin change can rebuild the same weapon on its new nodes.
    lastWeaponId = weaponId;
    // a weapon left without a hand node would stay behind, outside the body it should swing with
    if (!weaponNodeRight && !weaponNodeLeft) Setup();
    // The old models go before the new one is loaded. If the template yields no weapon, both hands
    // are left empty.
    DestroyWeapon(weaponRight);
    DestroyWeapon(weaponLeft);
    eng::GameObject* model = eng::Resources::Instantiate(WeaponResourceFor(weaponId), transform()->position(),
                                                         transform()->rotation());
    auto* weapon = model ? model->GetComponent<WeaponHandler>() : nullptr;
    if (!weapon) return;
    auto* owner = gameObject()->GetComponent<DetectorHandler>();
    // The sword's other part is worn on the hips rather than held, or on the body itself when the
    // rig has no hips path.
    if (weapon->weaponType == WeaponType::SamuraiSword && weapon->otherParts) {
        Transform* hips = transform()->Find(kHipsPath);
        Transform* sheath = weapon->otherParts->transform();
        sheath->SetParent(hips ? hips : transform(), false);
        sheath->SetLocalPosition({});
        sheath->SetLocalRotation(eng::Quaternion::identity());
        sheath->SetLocalScale({1, 1, 1});
    }
    // Kept aside for the animator call at the end, since a left-hand weapon leaves weaponRight
    // empty.
    WeaponType shown = weapon->weaponType;
    switch (weapon->weaponHandType) {
        case WeaponHandType::Right:
            weaponRight = weapon;
            Attach(weapon, weaponNodeRight.get(), owner);
            break;
        case WeaponHandType::Left:
            weaponLeft = weapon;
            Attach(weapon, weaponNodeLeft.get(), owner);
            break;
        case WeaponHandType::TwoHand:
            weaponRight = weapon;
            Attach(weapon, weaponNodeRight.get(), owner);
            // The second piece comes with the same template and needs its own mounting on the left
            // node and its own owner.
            weaponLeft = weapon->otherWeapon;
            if (weaponLeft) Attach(weaponLeft.get(), weaponNodeLeft.get(), owner);
            break;
    }
    if (auto* anim = gameObject()->GetComponent<AnimatorHandler>())
        anim->SetAnimatorParameter("WeaponType", static_cast<float>(static_cast<int>(shown)));
}

void BodyNode::WieldUnitWeapon() {
    DetectorHandler* unit = detectorHandler();
    // An empty list and an empty first entry both count as carrying nothing and give id 0.
    const bool carries = unit && !unit->weaponList.empty() && unit->weaponList.front();
    ChangeWeaponVisual(carries ? unit->weaponList.front()->getItemId() : 0);
}

void BodyNode::DisableProjectile() {
    if (projectileDetector) projectileDetector->gameObject()->SetActive(false);
    // The handler is searched for up the hierarchy and is told even when the rig has no shooter.
    auto* steering = gameObject()->GetComponentInParent<CharacterJoystickHandler>();
    if (steering) steering->SetCannotMoveTrue();
}

// A rig without the exact head path gives null and is searched again at the next call.
Transform* BodyNode::HeadPoint() {
    if (!_headPoint) _headPoint = transform()->Find(kHeadPath);
    return _headPoint.get();
}

Transform* BodyNode::TheRoot() {
    if (!_theRoot) _theRoot = transform()->Find("Root");
    return _theRoot.get();
}

// Can be run again at any time to refresh the nodes. Where several objects share a name, the last
// one visited wins, except for the lock point, which keeps the first Spine found.
void BodyNode::Setup() {
    // Cleared first so that a body mesh that has left the hierarchy is not kept.
    skinBody = nullptr;
    bool skinWorn = static_cast<bool>(LastSkin);
    Walk(transform(), [&](Transform* t) {
        const std::string& name = t->gameObject()->name();
        if (name == kBodyRendererName) skinBody = t->gameObject();
        // While a skin is worn these four fields hold the skin's holders, and finding the body's
        // own nodes by name would overwrite them.
        if (!skinWorn) {
            if (name == "RightLegAdjust") LegNodeRight = t;
            if (name == "LeftLegAdjust") LegNodeLeft = t;
            if (name == "WeaponNode_Right") weaponNodeRight = t;
            if (name == "WeaponNode_Left") weaponNodeLeft = t;
        }
        if (name == "HpBarPoint") hpBarPoint = t;
        if (name == "Spine" && !lockPoint) lockPoint = t;
    });
}

// Needs the weapon nodes from Setup, and skips a side whose node or hand bone is missing. A worn
// skin brings its own holders, so nothing is moved then.
void BodyNode::InitHandNode() {
    if (LastSkin) return;
    Transform* right = transform()->Find(kRightHandPath);
    Transform* left = transform()->Find(kLeftHandPath);
    // The offsets and angles are in the hand bone's space and differ for each hand.
    if (right && weaponNodeRight) Mount(weaponNodeRight.get(), right, {-0.08f, 0.015f, -0.035f}, {-5, 180, -12});
    if (left && weaponNodeLeft) Mount(weaponNodeLeft.get(), left, {-0.1f, 0, -0.01f}, {180, 180, 0});
    // The grip is made once under the right weapon node, so it moves with the weapon; OnAnimatorIK
    // pulls the left hand to it.
    if (!leftHandIK && weaponNodeRight) {
        eng::GameObject* grip = eng::GameObject::Create("leftHandIK", weaponNodeRight.get());
        grip->transform()->SetLocalPosition({});
        leftHandIK = grip->transform();
    }
}

// Several ids can share a model: -1 and 168002 give the same one, as do 15003 and -999. An id not
// listed gets the default skin.
std::string BodyNode::SkinResourceFor(int heroId) {
    switch (heroId) {
        case 15001: return "Skin/Girl_4";
        case 15002: return "Skin/Boy_1";
        case 15003: return "Skin/Girl_2";
        case 15004: return "Skin/Boy_3";
        case 15005: return "Skin/Boy_2";
        case 15006: return "Skin/Girl_3";
        case 15007: return "Skin/Cat_1";
        case 15008: return "Skin/Girl_1";
        case 15009: return "Skin/Girl_5";
        case 15010: return "Skin/Girl_6";
        case 15011: return "Skin/Squid_Pink";
        case 168002:
        case -1: return "Skin/FemaleLeaderV3";
        case -999: return "Skin/Girl_2";
        default: return "Skin/2400601";
    }
}

void BodyNode::ChangeSkinById(int heroId) {
    // A worn skin is applied again and the id is ignored, so RemoveSkin has to come first when
    // another hero's skin is wanted.
    if (LastSkin) {
        ChangeSkin(LastSkin.get());
        return;
    }
    eng::GameObject* skin = eng::Resources::Instantiate(SkinResourceFor(heroId), transform()->position(),
                                                        transform()->rotation(), transform());
    auto* package = skin ? skin->GetComponent<CharSkinPackage>() : nullptr;
    if (package) ChangeSkin(package);
}

void BodyNode::ChangeSkin(CharSkinPackage* package) {
    if (!package) return;
    // Re-applying while a skin is worn must not park the skin's holders as the body's own
    // nodes: a later removal would restore nodes it then destroys.
    bool firstSkin = !LastSkin;
    // Set before the weapons are rebuilt below, because Setup may run from there and uses this
    // field to leave the skin's nodes alone.
    LastSkin = package;
    for (auto& part : package->MovingGO) {
        if (!part) continue;
        // The moving parts leave the package and hang directly under the body, so RemoveSkin has
        // to destroy them one by one as well as the package.
        part->transform()->SetParent(transform(), false);
        part->transform()->SetLocalPosition({});
        part->transform()->SetLocalRotation(eng::Quaternion::identity());
    }
    if (firstSkin) {
        weaponNodeRight_Old = weaponNodeRight;
        weaponNodeLeft_Old = weaponNodeLeft;
        LegNodeRight_Old = LegNodeRight;
        LegNodeLeft_Old = LegNodeLeft;
    }
    // Runs after the parking above; the other way round, the body's own nodes would be lost.
    weaponNodeRight = package->weaponNodeRight_Holder;
    weaponNodeLeft = package->weaponNodeLeft_Holder;
    LegNodeRight = package->LegNodeRight_Holder;
    LegNodeLeft = package->LegNodeLeft_Holder;
    auto* animator = gameObject()->GetComponent<eng::Animator>();
    if (animator) {
        if (package->theAvatar) animator->set_avatar(package->theAvatar);
        if (package->animationController) animator->set_runtimeAnimatorController(package->animationController);
    }
    WeaponModel = package->WeaponModel;
    if (auto* generator = package->gameObject()->GetComponent<SuperSkinGenerator>()) {
        UserProfile* profile = SaveDataManager::GetProfile();
        // Without a profile the first variant is shown, and GenSkinPart turns a number out of
        // range into 0.
        generator->GenSkinPart(profile ? profile->usingSkin : 0);
    }
    // The weapon is built anew because the nodes it should hang on have just changed.
    ChangeWeaponVisual(lastWeaponId);
    if (theCloak) theCloak->gameObject()->SetActive(false);
    // Scales the whole body evenly: a FinalScale of 1.2 gives 1.2 on all three axes.
    transform()->SetLocalScale(Vector3(1, 1, 1) * package->FinalScale);
    // Comes last, once the skin's bones, avatar, controller and weapons are in place, so that the
    // animator binds to the finished hierarchy.
    if (animator) animator->Rebind();
}

// A toggle: whichever skin is worn comes off, not just the showcase one.
void BodyNode::ChangeSkin() {
    if (LastSkin) {
        RemoveSkin();
        return;
    }
    eng::GameObject* skin = eng::Resources::Instantiate(kShowcaseSkin, transform()->position(), transform()->rotation(),
                                                        transform());
    auto* package = skin ? skin->GetComponent<CharSkinPackage>() : nullptr;
    if (package) ChangeSkin(package);
}

void BodyNode::RefreshAllEquipemntVisual() {
    if (LastSkin) return;
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    // With no hero in the slot the body keeps its present look.
    if (hero) ChangeSkinById(hero->getItemId());
}

void BodyNode::RemoveSkin() {
    if (!LastSkin) return;
    // Puts back the nodes that the first ChangeSkin parked, before the skin's own are destroyed.
    weaponNodeRight = weaponNodeRight_Old;
    weaponNodeLeft = weaponNodeLeft_Old;
    LegNodeRight = LegNodeRight_Old;
    LegNodeLeft = LegNodeLeft_Old;
    for (auto& part : LastSkin->MovingGO)
        if (part) eng::Object::Destroy(part.get());
    eng::Object::Destroy(LastSkin->gameObject());
    // Must be emptied before Setup runs, or Setup would skip the weapon and leg nodes.
    LastSkin = nullptr;
    if (theCloak) theCloak->gameObject()->SetActive(true);
    // The destroyed skin objects may still be in the hierarchy at this point; Walk passes over
    // them, so none of their names are picked up.
    Setup();
    auto* animator = gameObject()->GetComponent<eng::Animator>();
    if (animator) animator->Rebind();
    // Both are held as handles because the body or its animator may be gone before the tween ends.
    eng::Handle<eng::Animator> held = animator;
    eng::Handle<BodyNode> self = this;
    // the weapons settle on the restored nodes
    eng::Tween::Value(0.0f, 1.0f, kSettleSeconds, [held, self](float) {
        // The callback ignores the tween's value and builds the last weapon again whenever it
        // runs, then rebinds the animator to the new models.
        if (self) self->ChangeWeaponVisual(self->lastWeaponId);
        if (held) held->Rebind();
    }).SetLink(gameObject());
}
