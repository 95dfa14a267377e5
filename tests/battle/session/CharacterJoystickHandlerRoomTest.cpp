// The hero in a room, end to end: a real on-screen joystick steered by a scripted gamepad
// stick, the run state's root motion moving the hero, the follow camera trailing it and the
// lock-on targeting choosing between an enemy behind a wall and one beside it; the hero stopped by
// an enemy in the way until it falls.
#include <gtest/gtest.h>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/StaticGetHitHelper.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/rules/FormulaManager.h"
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

namespace {

struct BodyInTheWay {
    const char* name;
    bool fallen;
    bool passes;
};
inline void PrintTo(const BodyInTheWay& c, std::ostream* os) { *os << c.name; }

class HeroMeetsABody : public testing::TestWithParam<BodyInTheWay> {};

}  // namespace

// An enemy standing in the hero's way stops the hero; once it has fallen, its body (which still
// lies there, solid to the floor) no longer does. A body dropped in a narrow way between an
// obstacle and a wall used to close that way until the stage ended.
TEST_P(HeroMeetsABody, StopsTheHeroOnlyWhileTheEnemyStands) {
    const BodyInTheWay& c = GetParam();
    Room room;
    map_content::DefineBattleLayers();
    auto* capsule = room.hero->AddComponent<CapsuleCollider>();
    capsule->set_radius(0.35f);
    capsule->set_height(2.0f);
    capsule->set_center({0, 1, 0});
    FormulaManager::SetLayer(room.hero, "Player");

    DetectorHandler* enemy = room.Enemy({0, 0, 2});
    auto* body = enemy->gameObject()->AddComponent<CapsuleCollider>();
    body->set_radius(0.5f);
    body->set_height(2.0f);
    body->set_center({0, 1, 0});
    FormulaManager::SetLayer(enemy->gameObject(), "Enemy");
    room.tw.RunFrames(1);
    if (c.fallen) StaticGetHitHelper::SetupEnemyDead(enemy, nullptr);

    room.Steer({0, 1}, 1.2f);  // straight at it, 4.8 m of running
    if (c.passes) {
        EXPECT_GT(room.HeroAt().z, 3.5f);
    } else {
        EXPECT_LT(room.HeroAt().z, 2.0f - 0.5f - 0.35f + 0.05f);
    }
    EXPECT_NEAR(enemy->transform()->position().z, 2.0f, 0.01f) << "the body stays where it stands or fell";
}

INSTANTIATE_TEST_SUITE_P(Bodies, HeroMeetsABody,
                         testing::Values(BodyInTheWay{"Standing", false, false}, BodyInTheWay{"Fallen", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
