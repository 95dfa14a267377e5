/*
 * Checks the registered hero and pet templates, and then plays the room scenes built with them.
 * The template test looks up bones, animator parameters and states by name, because a missing name
 * would otherwise show up only when something asks for it. The scene tests load a room, hold keys
 * through the input script and compare positions after some simulated time. The templates or the
 * scene must be registered before anything is instantiated or loaded.
 */
#include <gtest/gtest.h>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/QV_PetHandler.h"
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
    // Find needs the exact path from the hero's root, so a renamed or moved bone anywhere along it
    // fails here. FindDeep below gets just the bone's name, with no path.
    for (const char* path : {"Root/Global/Position/Hips/LowerBack/Spine/Spine1/Neck/Head",
                             "Root/Global/Position/Hips/LowerBack/Spine/Spine1/RightShoulder/RightArm/RightForeArm/RightHand",
                             "Root/Global/Position/Hips/LowerBack/Spine/Spine1/LeftShoulder/LeftArm/LeftForeArm/LeftHand",
                             "WeaponNode_Right", "WeaponNode_Left", "RightLegAdjust", "LeftLegAdjust", "HpBarPoint",
                             "Body", "Camera"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(t->Find(path), nullptr);
    }
    EXPECT_NE(t->FindDeep("Spine"), nullptr);
    auto* anim = hero->GetComponent<AnimatorHandler>();
    for (const char* parameter : {"Run", "RunMultiplier", "CanSprint", "Axis_Horizontal", "MeleeAttack",
                                  "MeleeSprintAttack", "ShootAttack", "ShootCount", "Dead", "Roll"})
        EXPECT_TRUE(anim->HasFloatAnimationParameter(parameter)) << parameter;
    const auto& layer = hero->GetComponent<Animator>()->runtimeAnimatorController()->layers().front();
    for (const char* state : {"Idle", "Run", "MeleeAttack", "MeleeSprintAttack", "ShootAttack", "GetHit", "Roll", "Dead",
                              "Revive", "Skill"})
        EXPECT_NE(layer.FindState(state), nullptr) << state;
    // Pet ids start at 1, and each of the five must lead to a template that loads.
    for (int id = 1; id <= 5; ++id)
        EXPECT_TRUE(Resources::LoadTemplate(hero_templates::PetTemplate(id)).valid()) << id;
    EXPECT_EQ(hero_templates::PetTemplate(6), "");
}

namespace {
// A room scene loaded and settled; the steered hero's transform, or null.
Transform* LoadRoom(testing_support::TestWorld& tw, const char* scene) {
    hero_templates::RegisterRoomScene();
    SceneManager::LoadScene(scene);
    // The steering's static instance is read only after these two frames, which give the scene
    // time to load and start its components.
    tw.RunFrames(2);
    return CharacterJoystickHandler::instance ? CharacterJoystickHandler::instance->transform() : nullptr;
}

void Hold(testing_support::TestWorld& tw, std::vector<KeyCode> keys) {
    // The keys are captured by value because the script is called during later frames, when the
    // parameter of Hold is gone.
    tw.host().SetInputScript([keys](InputState& state, int) { state.held.insert(keys.begin(), keys.end()); });
}
}  // namespace

TEST(HeroTemplates, RoomSceneHeroRunsWithTheKeyboardAndThePetFollows) {
    testing_support::TestWorld tw;
    Transform* hero = LoadRoom(tw, hero_templates::kRoomScene);
    ASSERT_NE(hero, nullptr);
    auto* pet = tw.world().FindObjectOfType<QV_PetHandler>();
    ASSERT_NE(pet, nullptr);
    // while the pet's attack cools down it keeps to the hero
    Hold(tw, {KeyCode::S});
    tw.RunSeconds(1.5f);
    // S runs toward negative z. The bounds are loose on purpose of the check: the hero must
    // clearly have run, and the pet must have come along some way behind.
    EXPECT_LT(hero->position().z, -4.0f);
    EXPECT_LT(pet->transform()->position().z, -1.0f);
    EXPECT_TRUE(EnemyTargetHandler::instance->target);
}

TEST(HeroTemplates, TheRoomsWallStopsTheHero) {
    testing_support::TestWorld tw;
    Transform* hero = LoadRoom(tw, hero_templates::kRoomScene);
    ASSERT_NE(hero, nullptr);
    // straight north at the wall across the room (its near face at z = 4.75)
    Hold(tw, {KeyCode::W});
    // Three seconds are enough to reach the wall and keep pushing, so the position read next is
    // where the wall holds the hero: 4.75 - 0.35 = 4.40, within 0.1.
    tw.RunSeconds(3.0f);
    EXPECT_NEAR(hero->position().z, 4.75f - 0.35f, 0.1f) << "the wall holds the body a radius off its face";
    // pushing on at a slant slides along the wall
    Hold(tw, {KeyCode::W, KeyCode::D});
    // The start of the slide is noted only after the hero is at the wall. Half a second later x
    // must have grown by more than 0.5, while z stays below 4.45, so the wall blocks one axis and
    // leaves the other free.
    float x = hero->position().x;
    tw.RunSeconds(0.5f);
    EXPECT_GT(hero->position().x, x + 0.5f);
    EXPECT_LT(hero->position().z, 4.75f - 0.3f);
}

TEST(HeroTemplates, AreaOneRoomSceneHasTheHeroAtTheStartAndItsPet) {
    testing_support::TestWorld tw;
    Transform* hero = LoadRoom(tw, hero_templates::kArea1RoomScene);
    ASSERT_NE(hero, nullptr);
    // The half unit of slack covers any settling during the two frames that LoadRoom runs.
    EXPECT_LT(Vector3::Distance(hero->position(), map_content::HeroStart()), 0.5f);
    auto* pet = tw.world().FindObjectOfType<QV_PetHandler>();
    ASSERT_NE(pet, nullptr);
    Hold(tw, {KeyCode::W});
    tw.RunSeconds(1.5f);
    // The distance is measured from the map's own start point, so the check still holds if that
    // point moves.
    EXPECT_GT(hero->position().z, map_content::HeroStart().z + 3.0f);
    EXPECT_LT(Vector3::Distance(pet->transform()->position(), hero->position()), 6.0f) << "the pet keeps up";
}
