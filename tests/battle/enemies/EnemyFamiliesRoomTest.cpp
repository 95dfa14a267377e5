// Each controller family in a room with the hero, end to end: the enemy, spawned from its
// template, does not see the hero through a wall, sees it in the open, chases it around the wall
// on the nav mesh, attacks it with the family's move (a blade's hit volume, a gun's bullets),
// takes the hero's bullets, plays its hit reaction and dies.
//
// The deciding controllers come with the mini-boss and boss work; here a small decider stands in
// for them: it looks for the player, chases to the stop distance of its weapon and starts the
// family's move through the animator, leaving the rest to the template's states and events.
#include <gtest/gtest.h>

#include "EnemyRoom.h"

#include <cmath>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "platform/core/Time.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/physics/Collider.h"
#include "support/BowRoom.h"
#include "support/TestWorld.h"

using eng::Vector3;

namespace {

class StandInDecider final : public EnemyAIController {
public:
    bool triggers = false;  // the boss family starts its moves by triggers
    bool shoots = false;

protected:
    void AI() override {
        LookToDetectPlayer();
        if (!target || !targetDetector()) return;
        AnimatorHandler* handler = animatorHandler();
        if (isAttacking) {
            StopMove();
            return;
        }
        float distance = Vector3::Distance(transform()->position(), target->position());
        if (distance > getAttackStopDistance()) {
            MovePosition(target->position(), walkSpeed);
            handler->SetAnimatorParameter("Run", true);
            return;
        }
        StopMove();
        handler->SetAnimatorParameter("Run", false);
        if (eng::Time::time() < nextActionTime) return;
        isAttacking = true;
        const char* move = shoots ? "Shooting" : "Attack";
        set_status(shoots ? AIStatus::Shooting : AIStatus::Attack);
        if (triggers)
            handler->getAnimator()->SetTrigger(move);
        else
            handler->SetAnimatorParameter(move, true);
    }
};

// The unit's weapon switch, which arrives with the combat work: the clip events turn the
// weapon's hit volume on and off.
class WeaponSwitch final : public eng::Behaviour {
protected:
    void Awake() override {
        for (bool on : {true, false})
            RegisterMessage(on ? "EnableWeaponDetection" : "DisableWeaponDetection", [this, on](const eng::MessageArg&) {
                BodyNode* body = gameObject()->GetComponent<BodyNode>();
                if (!body || !body->weaponRight) return;
                if (DetectorNode* node = body->weaponRight->detectorNode()) on ? node->EnableDetector() : node->DisableDetector();
            });
    }
};

struct FamilyCase {
    const char* name;
    int id;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class EnemyFamilyInARoom : public testing::TestWithParam<FamilyCase> {};

// The wall across the room: from x = -5 to 5 at z = 6.
constexpr Vector3 kWallCenter{0, 1.5f, 6};
constexpr Vector3 kWallSize{10, 3, 0.5f};

bool InsideWall(Vector3 p) {
    return std::fabs(p.x - kWallCenter.x) < kWallSize.x / 2 && std::fabs(p.z - kWallCenter.z) < kWallSize.z / 2;
}

TEST_P(EnemyFamilyInARoom, DetectsChasesAroundAWallAttacksReactsAndDies) {
    const EnemyTemplateRow& row = *enemy_templates::Row(GetParam().id);
    testing_support::TestWorld tw({.seed = 3, .frameTime = 0.02f});
    eng::LayerMask::Define(10, "Wall");
    map_content::DefineBattleLayers();
    testing_support::BowRoom room({0, 0, 4}, 1, 1000);
    eng::GameObject::Create("Mode")->AddComponent<enemy_testing::PlainMode>();
    eng::GameObject* floor = eng::GameObject::Create("Floor");
    floor->set_layer(map_content::GroundLayer());
    floor->transform()->SetPosition({0, -0.25f, 0});
    floor->AddComponent<eng::BoxCollider>()->set_size({40, 0.5f, 40});
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->set_layer(10);
    wall->transform()->SetPosition(kWallCenter);
    wall->AddComponent<eng::BoxCollider>()->set_size(kWallSize);
    ASSERT_TRUE(eng::BuildNavMeshFromColliders({.floorLayers = 1 << map_content::GroundLayer(), .obstacleLayers = 1 << 10}));

    enemy_templates::SetControllerMaker(row.controller, [](eng::GameObject& root, const EnemyTemplateRow& r) {
        auto* decider = root.AddComponent<StandInDecider>();
        decider->triggers = r.family == EnemyAnimFamily::Boss;
        decider->shoots = r.maxAttackIndex == 0;
        root.AddComponent<WeaponSwitch>();
        return decider;
    });
    enemy_templates::RegisterTemplates();
    BattleManager::missionId = 1001;
    auto* spawner = eng::GameObject::Create("Spawner")->AddComponent<BattleEnemySpawningHandler>();
    eng::GameObject* point = eng::GameObject::Create("Point");
    point->transform()->SetPosition({0, 0, 12});
    point->transform()->SetRotation(eng::Quaternion::Euler(0, 180, 0));
    DetectorHandler* enemy = spawner->CreateEnemy(row.id, point->transform(), nullptr, true, nullptr, true, room.hub->enemys);
    enemy_templates::ResetControllerMakers();
    ASSERT_NE(enemy, nullptr);
    auto* ai = enemy->gameObject()->GetComponent<StandInDecider>();
    ASSERT_NE(ai, nullptr);
    eng::Transform* hero = room.hero->transform();
    room.hero->GetComponent<BodyNode>()->Setup();  // the enemies' guns aim at the hero's lock point

    // 8 m away, within sight range, but behind the wall
    tw.RunSeconds(1);
    EXPECT_EQ(ai->targetDetector(), nullptr) << "seen through the wall";

    // in the open it is seen
    hero->SetPosition({7, 0, 8});
    ASSERT_TRUE(tw.RunUntil([&] { return ai->targetDetector() == room.hero; }, 100));
    EXPECT_EQ(ai->status(), AIStatus::Chase);

    // back behind the wall: the chase goes around it
    hero->SetPosition({0, 0, 0});
    bool wentAround = false, crossedWall = false;
    float reach = ai->getAttackStopDistance();
    ASSERT_TRUE(tw.RunUntil(
        [&] {
            Vector3 p = enemy->transform()->position();
            wentAround |= std::fabs(p.x) > kWallSize.x / 2;
            crossedWall |= InsideWall(p);
            return Vector3::Distance(p, hero->position()) <= reach + 0.5f && p.z < kWallCenter.z;
        },
        1500));
    EXPECT_TRUE(wentAround);
    EXPECT_FALSE(crossedWall);

    // its move hurts the hero
    float heroHp = room.hero->currentHp;
    ASSERT_TRUE(tw.RunUntil([&] { return room.hero->currentHp < heroHp; }, 600)) << "the move never landed";

    // a shot of the hero hits it
    float hp = enemy->currentHp;
    DamageInfo shot;
    shot.damage = 5;
    shot.skillType = SkillTreeType::isGunFire;
    enemy->GetHit(room.hero, enemy->transform()->position(), shot);
    EXPECT_LT(enemy->currentHp, hp);

    if (row.family != EnemyAnimFamily::Boss) {
        // the hit reaction the hit pipeline raises: it stops the enemy, then the reset plans anew
        ASSERT_TRUE(tw.RunUntil([&] { return !ai->isAttacking; }, 300));
        ai->isAttacking = true;
        ai->animatorHandler()->SetAnimatorParameter("GetHit", true);
        ASSERT_TRUE(tw.RunUntil([&] { return ai->animatorHandler()->IsPlaying("GetHit"); }, 20));
        EXPECT_EQ(ai->maxSpeed, 0);
        ASSERT_TRUE(tw.RunUntil([&] { return !ai->isAttacking; }, 100)) << "the reset ends the reaction";
        EXPECT_GT(ai->nextActionTime, eng::Time::time());
    }

    // a strong hit kills it; its controller stops and it stays where it fell
    shot.damage = 1000000;
    enemy->GetHit(room.hero, enemy->transform()->position(), shot);
    ASSERT_TRUE(enemy->IsDead());
    tw.RunFrames(2);
    EXPECT_FALSE(ai->enabled());
    EXPECT_EQ(ai->targetDetector(), nullptr);
    Vector3 fell = enemy->transform()->position();
    tw.RunSeconds(1);
    EXPECT_LT(Vector3::Distance(enemy->transform()->position(), fell), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(EnemyFamilies, EnemyFamilyInARoom,
                         testing::ValuesIn(std::vector<FamilyCase>{
                             {"MeleeSoldier", 60001},
                             {"Gunner", 60005},
                             {"BruteMiniBoss", 61202},
                             {"Boss", 62001},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
