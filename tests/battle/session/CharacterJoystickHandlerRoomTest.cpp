// The hero in a room, end to end: a real on-screen joystick steered by a scripted gamepad
// stick, the run state's root motion moving the hero, the follow camera trailing it and the
// lock-on targeting choosing between an enemy behind a wall and one beside it.
#include <gtest/gtest.h>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "HeroRig.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"

using namespace eng;

namespace {

struct Room {
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    testing_support::FakeBattleContext battle;
    GameObject* input = GameObject::Create("BattleInput");
    GameObject* hero = GameObject::Create("Hero");
    Vector2 stick;

    Room() {
        v3rdPersonCamera* camera = hero_test::MakeJoystickHero(*input, *hero);
        battle.heroTransform = hero->transform();
        input->AddComponent<EnemyTargetHandler>();
        camera->Init();

        // a wall across the room's middle, from x = -3 to 3 at z = 5
        GameObject* wall = GameObject::Create("Wall");
        wall->set_layer(10);
        wall->transform()->SetPosition({0, 1, 5});
        wall->AddComponent<BoxCollider>()->set_size({6, 3, 0.5f});

        tw.host().SetInputScript([this](InputState& state, int) { state.gamepadLeftStick = stick; });
    }
    DetectorHandler* Enemy(Vector3 at) {
        GameObject* go = GameObject::Create("Enemy");
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<DetectorHandler>();
        unit->teamIndex = 1;
        battle.enemies.push_back(unit);
        return unit;
    }
    Vector3 HeroAt() const { return hero->transform()->position(); }
    void Steer(Vector2 to, float seconds) {
        stick = to;
        tw.RunSeconds(seconds);
    }
};

}  // namespace

TEST(CharacterJoystickHandler, SteersTheHeroAroundAWallByRootMotionWithTheCameraFollowing) {
    Room room;
    DetectorHandler* behindWall = room.Enemy({0, 0, 8});
    DetectorHandler* besideWall = room.Enemy({-6, 0, 5});
    room.tw.RunFrames(1);
    // the enemy behind the wall is nearer, but only the one beside it is in sight
    EXPECT_EQ(EnemyTargetHandler::instance->target.get(), besideWall);

    room.Steer({1, 0}, 1.0f);  // to the right, clear of the wall's end
    EXPECT_GT(room.HeroAt().x, 3.2f);
    EXPECT_NEAR(room.HeroAt().z, 0.0f, 0.3f);
    room.Steer({0, 1}, 2.0f);  // up past the wall
    EXPECT_GT(room.HeroAt().z, 7.0f);
    room.Steer({-1, 0}, 0.6f);  // back toward the centre line, behind the wall
    room.Steer({}, 0.2f);
    Vector3 stop = room.HeroAt();
    room.tw.RunSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(stop, room.HeroAt()), 0.05f);  // no input: no motion
    EXPECT_LT(room.hero->transform()->forward().x, -0.9f);     // still facing the last run

    // the camera's pivot has caught up and the camera looks at the hero from behind
    Transform* pivot = v3rdPersonCamera::instance()->targetPoint();
    EXPECT_LT(Vector3::Distance(pivot->position(), room.HeroAt()), 0.5f);
    Vector3 cameraAt = v3rdPersonCamera::instance()->transform()->position();
    EXPECT_LT(cameraAt.z, room.HeroAt().z);

    // with a fresh choice allowed, the now-visible nearer enemy is taken and faced
    EnemyTargetHandler::canChangeTarget = true;
    room.tw.RunFrames(1);
    EXPECT_EQ(EnemyTargetHandler::instance->target.get(), behindWall);
    Vector3 toEnemy = behindWall->transform()->position() - room.HeroAt();
    toEnemy.y = 0;
    room.stick = Vector2(toEnemy.x, toEnemy.z).normalized() * 0.2f;
    room.tw.RunFrames(1);
    EXPECT_GT(Vector3::Dot(room.hero->transform()->forward(), toEnemy.normalized()), 0.99f);
}
