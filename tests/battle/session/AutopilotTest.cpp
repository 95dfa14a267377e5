// The stand-in player of headless runs: its stick follows the camera's frame, it walks the hero
// round a wall to the nearest enemy and, with the room clear, to the open portal; it sees the
// skill boxes whole until they break, and presses a skill choice's first offer with a tap.
#include "boot/autoplay/Autopilot.h"

#include <gtest/gtest.h>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorHandler.h"
#include "HeroRig.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkill3D.h"
#include "battle/skills/StaticBattleSkill.h"
#include "support/ProfileWorld.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"

using namespace eng;
using autoplay::Autopilot;
using autoplay::AutopilotView;

namespace {

constexpr int kFloor = 8;

TEST(Autopilot, StickMovesTheHeroAlongTheWantedDirectionForAnyCamera) {
    struct Case {
        const char* name;
        Vector3 right;
        Vector3 forward;
        Vector3 direction;
        Vector2 stick;
    };
    const float a = 1.0f / std::sqrt(5.0f);
    const Case cases[] = {
        {"camera along +z, go +z", {1, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 1}},
        {"camera along +z, go -x", {1, 0, 0}, {0, 0, 1}, {-2, 0, 0}, {-1, 0}},
        // A tilted camera's forward is shorter on the ground; the stick stays full and true.
        {"tilted camera, diagonal", {1, 0, 0}, {0, 0, 0.5f}, {1, 0, 1}, {a, 2 * a}},
        {"camera turned to +x", {0, 0, -1}, {1, 0, 0}, {1, 0, 0}, {0, 1}},
        {"no direction", {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutopilotView view;
        view.cameraRight = c.right;
        view.cameraForward = c.forward;
        const Vector2 stick = Autopilot::StickFor(c.direction, view);
        EXPECT_NEAR(stick.x, c.stick.x, 1e-4f);
        EXPECT_NEAR(stick.y, c.stick.y, 1e-4f);
        // What the game does with the stick: x along right, y along forward.
        if (c.direction.sqrMagnitude() > 0) {
            Vector3 moved = c.right * stick.x + c.forward * stick.y;
            EXPECT_GT(Vector3::Dot(moved.normalized(), c.direction.normalized()), 0.999f);
        }
    }
}

TEST(Autopilot, StandsStillOnceInReachAndWhileTheHeroIsDown) {
    testing_support::TestWorld tw;
    Autopilot pilot({.attackDistance = 2.0f});
    AutopilotView view;
    view.hero = Vector3(0, 0, 0);
    view.heroHp = 10;
    view.heroMaxHp = 10;
    view.foes = {{.position = {0, 0, 1.5f}}};
    EXPECT_EQ(pilot.Steer(view), Vector2(0, 0));
    view.foes = {{.position = {0, 0, 6}}};
    EXPECT_GT(pilot.Steer(view).y, 0.9f);
    view.heroHp = 0;
    EXPECT_EQ(pilot.Steer(view), Vector2(0, 0));
}

// An enemy the room's rules spare for now is not fought: the pilot goes for one that can be
// hurt, stands still while every enemy in sight is spared, and where a spared one stands nearer
// than the one fought (the hero's sword turns to the nearest) walks round to the far side.
TEST(Autopilot, LeavesSparedEnemiesAndStandsWhereTheFoughtOneIsNearest) {
    testing_support::TestWorld tw;
    struct Case {
        const char* name;
        std::vector<autoplay::SeenEnemy> foes;
        Vector2 stick;  // the stick's direction, or zero to stand
    };
    const Case cases[] = {
        {"a spared one near, a foe further off", {{.position = {0, 0, 1.5f}, .spared = true}, {.position = {6, 0, 0}}}, {1, 0}},
        {"every one spared", {{.position = {0, 0, 1.5f}, .spared = true}, {.position = {6, 0, 0}, .spared = true}}, {0, 0}},
        {"the foe in reach, the spared one further", {{.position = {0, 0, 2.0f}}, {.position = {0, 0, 4.0f}, .spared = true}}, {0, 0}},
        // the foe at 2 m ahead and a spared one at 1 m to the right: round to the foe's left
        {"a spared one nearer than the foe in reach", {{.position = {0, 0, 2.0f}}, {.position = {1, 0, 0}, .spared = true}},
         Vector2(-0.671f, 3.342f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Autopilot pilot({.attackDistance = 3.0f});
        AutopilotView view;
        view.hero = Vector3(0, 0, 0);
        view.heroHp = 10;
        view.heroMaxHp = 10;
        view.foes = c.foes;
        const Vector2 stick = pilot.Steer(view);
        if (c.stick == Vector2(0, 0)) {
            EXPECT_EQ(stick, Vector2(0, 0));
            continue;
        }
        ASSERT_GT(stick.magnitude(), 0.5f);
        EXPECT_GT(Vector2::Dot(stick.normalized(), c.stick.normalized()), 0.95f) << stick.x << ", " << stick.y;
    }
}

struct Room {
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    testing_support::FakeBattleContext battle;
    GameObject* input = GameObject::Create("BattleInput");
    GameObject* hero = GameObject::Create("Hero");
    Autopilot pilot;

    Room() {
        hero->set_tag("Player");
        battle.heroTransform = hero->transform();
        hero_test::MakeJoystickHero(*input, *hero)->Init();

        Box("Floor", {0, -0.5f, 0}, {24, 1, 24}, kFloor);
        Box("Wall", {0, 1, 5}, {8, 3, 0.5f}, 10);
        tw.host().SetInputScript([this](InputState& state, int) { pilot.Drive(state); });
    }
    static void Box(const char* name, Vector3 at, Vector3 size, int layer) {
        GameObject* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->set_size(size);
    }
    DetectorHandler* Enemy(Vector3 at) {
        GameObject* go = GameObject::Create("Enemy");
        go->set_tag("Enemy");
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<DetectorHandler>();
        unit->teamIndex = 1;
        battle.enemies.push_back(unit);
        return unit;
    }
    Vector3 HeroAt() const { return hero->transform()->position(); }
};

TEST(Autopilot, WalksRoundAWallToTheEnemyThenToTheOpenPortal) {
    Room room;
    DetectorHandler* enemy = room.Enemy({0, 0, 9});
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetPosition({8, 0, 9});
    auto* portal = door->AddComponent<QV_Teleport>();
    room.tw.RunFrames(1);
    ASSERT_TRUE(BuildNavMeshFromColliders({.floorLayers = 1 << kFloor, .obstacleLayers = ~(1 << kFloor)}));

    bool throughWall = false;
    const bool reached = room.tw.RunUntil([&] {
        const Vector3 p = room.HeroAt();
        throughWall |= std::fabs(p.x) < 3.8f && std::fabs(p.z - 5) < 0.2f;
        return Vector3::Distance(p, enemy->transform()->position()) <= 3.3f;
    }, 3000);
    ASSERT_TRUE(reached) << "hero stopped at " << room.HeroAt().x << ", " << room.HeroAt().z;
    EXPECT_FALSE(throughWall);

    // While the portal is locked the hero waits by the dead enemy; unlocked, it walks there.
    enemy->isDead = true;
    room.tw.RunSeconds(1.0f);
    const Vector3 waited = room.HeroAt();
    EXPECT_LT(Vector3::Distance(waited, enemy->transform()->position()), 3.5f);
    portal->locker = false;
    EXPECT_TRUE(room.tw.RunUntil([&] { return Vector3::Distance(room.HeroAt(), door->transform()->position()) < 1.0f; }, 2000));
}

// A veteran's battle with the hero on the real joystick and the hub: what the choices need.
struct ChoiceRoom {
    ChoiceRoom() {
        for (int area = 0; area <= 14; ++area) pw.profile->userMissionData[area] = 1;
        pw.profile->userIntroStep = 5;
        StaticBattleSkill::MakeFakeSkillList();
        hub = GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        hero->set_tag("Player");
        v3rdPersonCamera* camera = hero_test::MakeJoystickHero(*input, *hero);
        hub->player = hero->GetComponent<DetectorHandler>();
        camera->Init();
        pw.tw.host().SetInputScript([this](InputState& state, int) { pilot.Drive(state); });
        pw.tw.RunFrames(1);
    }
    testing_support::ProfileWorld pw;
    BattleManager* hub = nullptr;
    GameObject* input = GameObject::Create("BattleInput");
    GameObject* hero = GameObject::Create("Hero");
    Autopilot pilot;
};

TEST(Autopilot, TapsTheFirstOfferOfTheSkillChoiceAndLetsGoOfThePointer) {
    ChoiceRoom room;
    int closed = 0;
    QV_RandomGameSkill* popup = QV_RandomGameSkill::Open([&closed] { ++closed; });
    ASSERT_NE(popup, nullptr);
    const int first = popup->skillList1.at(0);
    const Vector3 heroAt = room.hero->transform()->position();
    EXPECT_TRUE(room.pw.tw.RunUntil([] { return !BattleSkillManager::listOfSkillInt.empty(); }, 20));
    room.pw.tw.RunSeconds(3.0f);
    // one tap, on the first offer; it reached the popup and not the joystick under it
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{first});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(QV_RandomGameSkill::instance, nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_LT(Vector3::Distance(room.hero->transform()->position(), heroAt), 0.05f);
    EXPECT_FALSE(room.hub->isPauseBattle());
}

TEST(Autopilot, SeesTheSkillBoxesWholeInTheirOrderUntilTheyBreak) {
    ChoiceRoom room;
    QV_RandomGameSkill3D* choice = QV_RandomGameSkill3D::instance();
    ASSERT_NE(choice, nullptr);
    room.pw.tw.RunFrames(1);
    const AutopilotView before = Autopilot::Look();
    ASSERT_EQ(before.skillBoxes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(Vector3::Distance(before.skillBoxes[i], choice->skillbox3D[i]->transform()->position()), 1e-4f);
    // the hero takes the middle box: every box shows its pieces, none is seen whole
    room.hero->transform()->SetPosition(choice->skillbox3D[1]->transform()->position() + Vector3(0, 0, -1));
    room.pw.tw.RunFrames(1);
    choice->ConfirmSkill(0);
    EXPECT_TRUE(Autopilot::Look().skillBoxes.empty());
    room.pw.tw.RunSeconds(2.5f);
    EXPECT_TRUE(Autopilot::Look().skillBoxes.empty());
}

}  // namespace
