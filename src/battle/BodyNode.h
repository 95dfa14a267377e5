#pragma once
// The rig of a fighter model: the named mount points found in its hierarchy, the shot volley
// counter, the shooter and weapon switches the animation states use, and the skin system that
// swaps the hero's whole look (avatar, controller, weapon and leg nodes, scale) for a skin model.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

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

class ProjectileDetector;
class WeaponHandler;

class BodyNode : public eng::Behaviour {
public:
    static constexpr const char* kBodyRendererName = "Body";
    // The sword wave a rune alone fires: the shooter's first template.
    static constexpr int kRuneSwordWave = 0;

    eng::Handle<ProjectileDetector> projectileDetector;
    eng::Handle<ProjectileDetector> swordDetector;

    eng::Handle<eng::Transform> lockPoint;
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
    bool weaponsShown = true;

    void Setup();
    void InitHandNode();
    eng::Transform* HeadPoint();
    eng::Transform* TheRoot();

    // The shooting clips' events. Switching the shooter off lets the hero turn again.
    void EnableProjectile();
    void DisableProjectile();
    // The melee hit window: a sword wave fires with a sword-wave skill or by the rune's chance.
    void EnableSword();
    void DisableSword();
    void EnableWeapon();
    void DisableWeapon();

    // The weapon template of an id: "Prefabs/Weapon/<id>" when the catalogue and the templates
    // know it, else "Prefabs/Weapon/0".
    static std::string WeaponResourceFor(int weaponId);
    // Replaces the weapon models with those of the id, in the hands its hand type names.
    void ChangeWeaponVisual(int weaponId);
    void ChangeWeaponVisual(int weaponId, bool) { ChangeWeaponVisual(weaponId); }

    // The skin resource worn for a hero id.
    static std::string SkinResourceFor(int heroId);
    void ChangeSkinById(int heroId);
    void ChangeSkin(CharSkinPackage* package);
    void RemoveSkin();

protected:
    // the shooting clips' events
    void Awake() override;

private:
    // By the rune's chance the unit turns invincible for a moment.
    void AttackInvincibleRoll();

    eng::Handle<eng::Transform> _headPoint;
    eng::Handle<eng::Transform> _theRoot;
};
