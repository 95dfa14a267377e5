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

namespace {

// Area 2's boss room with the hero standing in its south-west corner, steered by a stick.
struct BossRoomCorner {
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    testing_support::FakeBattleContext battle;
    const room_rows::RoomRow& row = *room_rows::FindRoomRow(room_rows::kBossVariant);
    const float westFace = -row.width / 2;
    const float southFace = room_rows::kRoomNearZ;
    GameObject* hero = GameObject::Create("Hero");
    CapsuleCollider* capsule = nullptr;
    Vector2 stick;

    explicit BossRoomCorner(Vector3 heroAt) {
        map_content::DefineBattleLayers();
        map_content::BuildRoom(*GameObject::Create("Room"), row, 2);
        GameObject* input = GameObject::Create("BattleInput");
        v3rdPersonCamera* camera = hero_test::MakeJoystickHero(*input, *hero);
        battle.heroTransform = hero->transform();
        capsule = hero->AddComponent<CapsuleCollider>();
        capsule->set_radius(0.35f);
        capsule->set_height(2.0f);
        capsule->set_center({0, 1, 0});
        FormulaManager::SetLayer(hero, "Player");
        hero->transform()->SetPosition(heroAt);
        camera->Init();
        tw.host().SetInputScript([this](InputState& state, int) { state.gamepadLeftStick = stick; });
    }
    Vector3 HeroAt() const { return hero->transform()->position(); }
    // Whether the middle of the hero's body is clear of the west and south walls.
    bool OutOfTheWalls() const { return HeroAt().x > westFace && HeroAt().z > southFace; }
};

struct CornerPush {
    const char* name;
    Vector2 stick;
};
inline void PrintTo(const CornerPush& c, std::ostream* os) { *os << c.name; }

class HeroInABossRoomCorner : public testing::TestWithParam<CornerPush> {};

}  // namespace

// A boss drove the hero into the south-west corner of area 2's boss room until the middle of its
// body was 7 cm into the west wall. From there every step the stick asked for was undone, since
// it ended inside that wall, and the hero ran on the spot for the rest of the stage. Wherever it
// is pushed, the hero must come out of the wall, and a push with a way into the room must take it
// there.
TEST_P(HeroInABossRoomCorner, LeavesTheWallWhicheverWayItIsPushed) {
    const CornerPush& c = GetParam();
    BossRoomCorner room({-15.07f, 0, -16.87f});
    const Vector3 stuck = room.HeroAt();
    ASSERT_LT(stuck.x, room.westFace);
    room.tw.RunFrames(2);
    ASSERT_EQ(room.HeroAt(), stuck) << "nothing moves the hero before the stick does";

    room.stick = c.stick;
    room.tw.RunSeconds(1.0f);
    const Vector3 at = room.HeroAt();
    SCOPED_TRACE(testing::Message() << "the hero ended at (" << at.x << ", " << at.z << ")");
    const float clear = room.capsule->radius() - 0.01f;
    EXPECT_GE(at.x, room.westFace + clear) << "still in the west wall";
    EXPECT_GE(at.z, room.southFace + clear) << "still in the south wall";
    // a second of running covers a few metres; along a wall, the stick's share along it
    const Vector2 moved(at.x - stuck.x, at.z - stuck.z);
    if (c.stick.x > 0.1f) {
        EXPECT_GT(moved.x, 1.5f * c.stick.x) << "no way east along the south wall";
    }
    if (c.stick.y > 0.1f) {
        EXPECT_GT(moved.y, 1.5f * c.stick.y) << "no way north along the west wall";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, HeroInABossRoomCorner,
    testing::Values(CornerPush{"OutOfTheCorner", {0.71f, 0.71f}}, CornerPush{"NorthAlongTheWall", {0, 1}},
                    CornerPush{"EastAlongTheWall", {1, 0}}, CornerPush{"IntoTheCorner", {-0.71f, -0.71f}},
                    CornerPush{"IntoTheWestWall", {-0.94f, 0.35f}}, CornerPush{"IntoTheSouthWall", {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// How the hero got in: running into the corner with the boss walked up against it and the boss's
// shot at its chest, both on the room's side. Pushing the body off them, taken together with
// pushing it off the walls, carried its middle through the west wall's face.
TEST(CharacterJoystickHandler, IsNotPushedIntoAWallByWhatPressesItAgainstTheWall) {
    BossRoomCorner room({-14.75f, 0, -16.74f});
    GameObject* boss = GameObject::Create("Boss");
    FormulaManager::SetLayer(boss, "Enemy");
    boss->transform()->SetPosition({-14.0f, 0, -16.05f});
    auto* body = boss->AddComponent<CapsuleCollider>();
    body->set_radius(0.88f);
    body->set_height(4.4f);
    body->set_center({0, 2.2f, 0});
    GameObject* shot = GameObject::Create("Shot");
    FormulaManager::SetLayer(shot, "Enemy");
    shot->transform()->SetPosition({-14.40f, 1.5f, -16.64f});
    shot->AddComponent<SphereCollider>()->set_radius(0.11f);
    room.tw.RunFrames(2);
    ASSERT_TRUE(room.OutOfTheWalls());

    room.stick = {-0.71f, -0.71f};
    for (int frame = 0; frame < 50; ++frame) {
        room.tw.RunFrames(1);
        ASSERT_TRUE(room.OutOfTheWalls()) << "frame " << frame << ": the hero at (" << room.HeroAt().x << ", "
                                          << room.HeroAt().z << ")";
    }
}
