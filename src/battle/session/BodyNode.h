#pragma once
// The rig of a fighter model: the named mount points found in its hierarchy, the shot volley
// counter, the shooter and weapon switches the animation states use, and the skin system that
// swaps the hero's whole look (avatar, controller, weapon and leg nodes, scale) for a skin model.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/content/ItemEnums.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Data on the root of a skin model.
class CharSkinPackage : public eng::Behaviour {
public:
    std::shared_ptr<const eng::Avatar> theAvatar;
    std::shared_ptr<eng::AnimatorController> animationController;
    std::vector<eng::Handle<eng::GameObject>> MovingGO;
    eng::Handle<eng::Transform> weaponNodeRight_Holder, weaponNodeLeft_Holder;
    eng::Handle<eng::Transform> LegNodeRight_Holder, LegNodeLeft_Holder;
    eng::Handle<eng::Transform> WeaponModel;
    float FinalScale = 1.0f;
};

// Shows exactly one of its parts (the colour or costume variant).
class SuperSkinGenerator : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::GameObject>> skinParts;
    // A number outside the parts shows part 0.
    void GenSkinPart(int part);
};

// An effect that plays over a body mesh: it is given the mesh's object and rebuilds its emitter
// around it.
class MeshParticleEffect : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> meshObject;
    // Fits the effect's emitter to the mesh object's size.
    void Rebuild();
    int rebuildCount() const { return rebuildCount_; }

private:
    int rebuildCount_ = 0;
};

namespace eng {
class ParticleSystem;
class SphereCollider;
}  // namespace eng
class AnimatorHandler;
class DetectorHandler;
class ProjectileDetector;
class WeaponHandler;

class BodyNode : public eng::Behaviour, public eng::AnimatorIKReceiver {
public:
    static constexpr const char* kBodyRendererName = "Body";
    // The sword wave a rune alone fires: the shooter's first template.
    static constexpr int kRuneSwordWave = 0;
    static constexpr const char* kPotionTemplate = "Prefabs/Item/HpPotion";
    // The showcase skin the no-argument ChangeSkin puts on and takes off.
    static constexpr const char* kShowcaseSkin = "Halvo/HalvoShowcase";

    eng::Handle<ProjectileDetector> projectileDetector;
    eng::Handle<ProjectileDetector> swordDetector;

    eng::Handle<eng::Transform> lockPoint;
    eng::Vector3 particleSize{1, 1, 1};
    float _fixedHeight = 0.0f;
    eng::Handle<eng::Transform> hpBarPoint;
    eng::Handle<eng::GameObject> skinBody;
    eng::Handle<eng::Transform> weaponNodeRight, weaponNodeLeft, LegNodeRight, LegNodeLeft;
    eng::Handle<eng::Transform> WeaponModel;
    eng::Handle<eng::Transform> leftHandIK;
    int MultiShot = 1;  // shots of a full volley
    int countShot = 3;  // shots left in the current volley
    eng::Handle<CharSkinPackage> LastSkin;
    eng::Handle<eng::Transform> weaponNodeRight_Old, weaponNodeLeft_Old, LegNodeRight_Old, LegNodeLeft_Old;
    eng::Handle<eng::Transform> theCloak;
    int lastWeaponId = 0;
    eng::Handle<WeaponHandler> weaponRight, weaponLeft;
    std::vector<eng::Handle<WeaponHandler>> otherWeapons;
    bool weaponsShown = true;
    // model data that nothing reads
    eng::Handle<eng::Transform> ShotGun, RocketLauncher, EnableShied_Particle, DisableShied_Particle;
    std::vector<eng::Handle<eng::GameObject>> enableObjects;
    std::vector<eng::Handle<eng::GameObject>> deadToDisableObjects;
    eng::Handle<MeshParticleEffect> psMesh;
    eng::Handle<eng::ParticleSystem> psSuccess, psPower;
    eng::Handle<eng::Transform> currentEffect;
    bool useIK = true;
    float ikReactionScale = 1.0f;
    bool hasInitIK = false;
    std::map<eng::HumanBodyBones, eng::Handle<eng::Transform>> bonePoints;
    bool debugLeftIK = true;
    // the left hand grips the right-hand weapon
    bool onLeftHandIK = false;
    eng::Handle<eng::Transform> meleeAttackRangeCircle;
    bool isFirstIK = true;
    float waitIK = 0.5f;
    float _lerpIKWeight = 0.0f;
    float _lerpIKSpeed = 3.5f;
    eng::Vector3 shootPt, pos, rot;
    std::shared_ptr<const eng::Avatar> avator_old;

    void Setup();
    void InitHandNode();
    void InitBipedIK() {}
    void HeadAttack() {}
    eng::Transform* HeadPoint();
    eng::Transform* TheRoot();
    // The potion model in the left weapon node, made (switched off) on first use; none without
    // a left node.
    eng::GameObject* hpPotion();
    // The trigger sphere that lets an enemy break props, made (switched off) on first use.
    eng::SphereCollider* breakableCollider();
    DetectorHandler* detectorHandler();
    AnimatorHandler* animatorHandler();
    // Every object under the body, inactive ones included, goes on the named layer.
    void SetLayer(const std::string& layerName);
    // The bone of `bonePoints` nearest to the position; the chest when there are none.
    eng::HumanBodyBones FindNearBones(eng::Vector3 position);

    // The shooting clips' events. Switching the shooter off lets the hero turn again.
    void EnableProjectile();
    void DisableProjectile();
    // The melee hit window: the right weapon's hit node reaches out in front of the body, and a
    // sword wave fires with a sword-wave skill or by the rune's chance.
    void EnableSword();
    void DisableSword();
    void EnableWeapon();
    void DisableWeapon();
    void DisableRightWeapon();
    // A hit the unit takes: a short reaction, skipped for a follower's two-handed rifle.
    void HitReaction(eng::Vector3 hitPosition, const std::vector<eng::HumanBodyBones>& bones, WeaponType weaponType,
                     bool isFollower);
    void HitReaction(eng::Vector3 hitPosition, WeaponType weaponType, bool isFollower);
    // Reactions started and not yet over.
    int hitReactionsRunning() const { return hitReactionsRunning_; }

    // The weapon template of an id: "Prefabs/Weapon/<id>" when the catalogue and the templates
    // know it, else "Prefabs/Weapon/0".
    static std::string WeaponResourceFor(int weaponId);
    // Replaces the weapon models with those of the id, in the hands its hand type names.
    void ChangeWeaponVisual(int weaponId);
    void ChangeWeaponVisual(int weaponId, bool) { ChangeWeaponVisual(weaponId); }
    // The model of the unit's first weapon (the fists when it carries none) in hand.
    void WieldUnitWeapon();

    // The skin resource worn for a hero id.
    static std::string SkinResourceFor(int heroId);
    void ChangeSkinById(int heroId);
    void ChangeSkin(CharSkinPackage* package);
    // Puts the showcase skin on, or takes the worn skin off.
    void ChangeSkin();
    void RemoveSkin();
    // The skin of the hero in the hero slot, unless a skin is worn.
    void RefreshAllEquipemntVisual();

    void OnAnimDisable();
    void PlaySuccessEffect();
    void PlayPowerEffect();
    void RefreshPSMeshEffect();

    // The left hand grips the right-hand weapon, its weight easing in.
    void OnAnimatorIK(int layerIndex) override;

protected:
    // the shooting clips' events
    void Awake() override;
    // OnAnimEnable: the body shows again with its weapon's animation set.
    void OnEnable() override;

private:
    // By the rune's chance the unit turns invincible for a moment.
    void AttackInvincibleRoll();
    eng::Routine HitReactionRoutine();
    static void Replay(eng::ParticleSystem* effect, eng::GameObject* owner);

    eng::Handle<eng::Transform> _headPoint;
    eng::Handle<eng::Transform> _theRoot;
    eng::Handle<eng::GameObject> _hpPoint;
    eng::Handle<eng::SphereCollider> _breakableCollider;
    eng::Handle<DetectorHandler> _detectorHandler;
    eng::Handle<AnimatorHandler> _animatorHandler;
    int hitReactionsRunning_ = 0;
};
