#pragma once
// The hero's and the pets' object templates and animator controllers, made in code: a simple
// generated humanoid with the bone paths and named nodes the rig looks up, and controllers
// carrying every state, parameter, transition, state behaviour and clip event the hero's
// movement, targeting and the pets use. Also the "HeroRoom" scene: a room with a wall, the hero
// steered by the joystick or the keyboard, and its pet; and "HeroArea1", the same in a room of
// area 1.
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "battle/combat/WeaponHandler.h"
#include "platform/core/GameObject.h"

namespace hero_templates {

inline constexpr const char* kHeroTemplate = "Prefabs/Hero";
inline constexpr const char* kRoomScene = "HeroRoom";
// The hero and its pet in the first fight room of area 1.
inline constexpr const char* kArea1RoomScene = "HeroArea1";
inline constexpr float kRunSpeed = 4.0f;  // metres per second of the run clip's root motion

std::shared_ptr<eng::AnimatorController> HeroController();
std::shared_ptr<eng::AnimatorController> PetController();
// The pet template name of a pet id 1..5, or empty.
std::string PetTemplate(int petId);
// Bones under `root` ("Root/Global/Position/Hips/..."), the weapon nodes, "HpBarPoint" and the
// body renderer "Body" in the given colour.
void BuildHumanoid(eng::GameObject& root, eng::Color color, float scale = 1.0f);
// The hero, the skins "Skin/..." and the pets.
void RegisterTemplates();
void RegisterSkinTemplates();
// "Prefabs/Weapon/<id>" for every weapon of the catalogue, and "Prefabs/Weapon/0" (fists).
void RegisterWeaponTemplates();
WeaponHandType HandTypeOf(WeaponType type);
void RegisterRoomScene();

}  // namespace hero_templates
