/*
 * Checks the hero, pet and room templates that are registered from code. The first test verifies
 * the node paths, animator parameters and states that can be looked up by name, where a renamed
 * entry would simply not be found. The second loads the room scene and plays it with a held key,
 * so input, movement, pet and targeting are tried together.
 */
#include <gtest/gtest.h>

#include "battle/AnimatorHandler.h"
#include "battle/CharacterJoystickHandler.h"
#include "battle/EnemyTargetHandler.h"
#include "battle/HeroTemplates.h"
#include "battle/QV_PetHandler.h"
#include "platform/anim/Anim.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

using namespace eng;

TEST(HeroTemplates, HeroCarriesTheBonePathsNodesAndControllerStates) {
    testing_support::TestWorld tw;
    hero_templates::RegisterTemplates();
    GameObject* hero = Resources::Instantiate(hero_templates::kHeroTemplate, {}, Quaternion::identity());
    ASSERT_NE(hero, nullptr);
    Transform* t = hero->transform();
    // Find follows a full path from the root, so a bone hung under the wrong parent fails even if
    // its name is right.
    for (const char* path : {"Root/Global/Position/Hips/LowerBack/Spine/Spine1/Neck/Head",
                             "Root/Global/Position/Hips/LowerBack/Spine/Spine1/RightShoulder/RightArm/RightForeArm/RightHand",
                             "Root/Global/Position/Hips/LowerBack/Spine/Spine1/LeftShoulder/LeftArm/LeftForeArm/LeftHand",
                             "WeaponNode_Right", "WeaponNode_Left", "RightLegAdjust", "LeftLegAdjust", "HpBarPoint",
                             "Body", "Camera"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(t->Find(path), nullptr);
    }
    // FindDeep needs just the name and searches at any depth.
    EXPECT_NE(t->FindDeep("Spine"), nullptr);
    auto* anim = hero->GetComponent<AnimatorHandler>();
    for (const char* parameter : {"Run", "RunMultiplier", "CanSprint", "Axis_Horizontal", "MeleeAttack",
                                  "MeleeSprintAttack", "ShootAttack", "ShootCount", "Dead", "Roll"})
        EXPECT_TRUE(anim->HasFloatAnimationParameter(parameter)) << parameter;
    // The states are looked up in the first layer, so one moved to another layer counts as missing
    // here.
    const auto& layer = hero->GetComponent<Animator>()->runtimeAnimatorController()->layers().front();
    for (const char* state : {"Idle", "Run", "MeleeAttack", "MeleeSprintAttack", "ShootAttack", "GetHit", "Roll", "Die",
                              "Revive", "Skill"})
        EXPECT_NE(layer.FindState(state), nullptr) << state;
    for (int id = 1; id <= 5; ++id)
        EXPECT_TRUE(Resources::LoadTemplate(hero_templates::PetTemplate(id)).valid()) << id;
    // Numbers past the last pet give an empty path, which callers can test for.
    EXPECT_EQ(hero_templates::PetTemplate(6), "");
}

TEST(HeroTemplates, RoomSceneHeroRunsWithTheKeyboardAndThePetFollows) {
    testing_support::TestWorld tw;
    hero_templates::RegisterRoomScene();
    SceneManager::LoadScene(hero_templates::kRoomScene);
    // Frames run before the instance is read, giving the scene's objects time to start and
    // register themselves.
    tw.RunFrames(2);
    ASSERT_NE(CharacterJoystickHandler::instance, nullptr);
    Transform* hero = CharacterJoystickHandler::instance->transform();
    auto* pet = tw.world().FindObjectOfType<QV_PetHandler>();
    ASSERT_NE(pet, nullptr);
    // while the pet's attack cools down it keeps to the hero
    tw.host().SetInputScript([](InputState& state, int) { state.held.insert(KeyCode::S); });
    tw.RunSeconds(1.5f);
    // Holding S drives the hero towards negative z. The pet's limit is looser, -1 against -4,
    // because it trails behind.
    EXPECT_LT(hero->position().z, -4.0f);
    EXPECT_LT(pet->transform()->position().z, -1.0f);
    EXPECT_TRUE(EnemyTargetHandler::instance->target);
}
