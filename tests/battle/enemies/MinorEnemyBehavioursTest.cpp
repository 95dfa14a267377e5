// The small enemy traits: the roaming shooter's shots and points, the thrown entrance, the turn
// to the target and the hidden monster that wakes once for the player.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyRoom.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/effects/SoundHandler.h"
#include "battle/enemies/MinorEnemyBehaviours.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

using namespace enemy_testing;
using eng::Vector3;

namespace {

// Plain pointers to objects that the world owns. The drone is destroyed soon after its owner dies,
// so a test that goes that far must keep a Handle instead.
struct Mover {
    QV_RandomMove* mover;
    eng::GameObject* shooter;
};

// Builds the drone as a child of its owner, 3 units up, with the gun as a child of the drone. The
// fields are filled before a frame runs, so the mover's first update already finds its owner, gun
// and pause.
Mover MakeMover(DetectorHandler* owner, float shootPerTime) {
    eng::GameObject* carrier = owner->gameObject();
    eng::GameObject* go = eng::GameObject::Create("Drone", carrier->transform());
    go->transform()->SetLocalPosition({0, 3, 0});
    eng::GameObject* gun = eng::GameObject::Create("Gun", go->transform());
    auto* detector = gun->AddComponent<ProjectileDetector>();
    auto* mover = go->AddComponent<QV_RandomMove>();
    mover->owner = owner;
    mover->PrijectileObj = detector;
    mover->ShootPerTime = shootPerTime;
    return {mover, gun};
}

TEST(QVRandomMove, ShootsEveryTwoToFourSecondsAndRoamsOverTheArena) {
    EnemyRoom room;
    room.Hero({0, 0, -5});
    auto* enemy = room.Enemy({0, 0, 0});
    Mover m = MakeMover(&EnemyRoom::UnitOf(*enemy), 3);
    std::vector<float> shots;
    room.tw.RunFrames(1);
    EXPECT_EQ(m.mover->transform()->parent(), nullptr) << "flies on its own";
    // 3000 frames make a minute, so one frame is 0.02 s.
    for (int frame = 0; frame < 3000; ++frame) {  // a minute
        room.tw.RunFrames(1);
        // The gun object is active just for the frame of a shot, so each active frame is recorded
        // as one. A gun left on for two frames would give a gap of 0.02 s and fail the check
        // below.
        if (m.shooter->activeSelf()) shots.push_back(eng::Time::time());
        Vector3 p = m.mover->targetPos;
        // Only a target point at the hover height is held to the arena's limits, and not in the
        // last 0.01 s before countTime, when a new point is due.
        if (eng::Time::time() < m.mover->countTime - 0.01f && p.y == QV_RandomMove::kHoverHeight) {
            ASSERT_GE(p.x, -8);
            ASSERT_LE(p.x, 9);
            ASSERT_GE(p.z, -18);
            ASSERT_LE(p.z, 17);
        }
    }
    ASSERT_GT(shots.size(), 10u);
    for (size_t i = 1; i < shots.size(); ++i) {
        float gap = shots[i] - shots[i - 1];
        // A pause of 3 spreads by one second each way, giving 2 to 4 s. The slack of 0.03 s is one
        // and a half frames, since shots fall on whole frames.
        EXPECT_GE(gap, 2 - 0.03f);
        EXPECT_LE(gap, 4 + 0.03f);
    }
    EXPECT_GT(std::count(SoundHandler::Get().played().begin(), SoundHandler::Get().played().end(),
                         "QVQuorinSound/Shooting"),
              0);
}

// Taking a second off a pause of 0.2 would go below zero and fire on each of the 500 frames. At
// most 21 shots in ten seconds means about half a second between them: 20 gaps and the first shot.
TEST(QVRandomMove, AShortTemplatePauseNeverShootsOnEveryFrame) {
    EnemyRoom room;
    room.Hero({0, 0, -5});
    auto* enemy = room.Enemy({0, 0, 0});
    Mover m = MakeMover(&EnemyRoom::UnitOf(*enemy), 0.2f);
    int shots = 0;
    for (int frame = 0; frame < 500; ++frame) {  // ten seconds
        room.tw.RunFrames(1);
        shots += m.shooter->activeSelf() ? 1 : 0;
    }
    EXPECT_LE(shots, 21);
    EXPECT_GE(shots, 10);
}

TEST(QVRandomMove, HoversInPlaceAfterAShotAndGoesWithItsOwner) {
    EnemyRoom room;
    room.Hero({0, 0, -5});
    auto* enemy = room.Enemy({0, 0, 0});
    Mover m = MakeMover(&EnemyRoom::UnitOf(*enemy), 3);
    room.tw.RunFrames(1);
    // Moves the next choice of a point 100 s away and clears the extra time, so whatever motion is
    // left can only be the hover. One more frame runs before the position is noted.
    m.mover->countTime = eng::Time::time() + 100;  // no new roaming point
    m.mover->countExtraTime = 0;
    room.tw.RunFrames(1);
    Vector3 at = m.mover->transform()->position();
    room.tw.RunSeconds(1);
    EXPECT_LT(Vector3::Distance(m.mover->transform()->position(), at), 0.01f);
    EnemyRoom::UnitOf(*enemy).isDead = true;
    // The handle turns false once the object is destroyed, whereas m.mover must not be touched
    // after that.
    eng::Handle<eng::GameObject> drone = m.mover->gameObject();
    room.tw.RunFrames(2);
    EXPECT_FALSE(drone);
}

// Follows the throw through its time line with 0.02 s frames: at about 0.18 s it has not begun, at
// about 0.24 s it is under way, and at about 1.04 s it is over and the root motion is back.
TEST(SuperAddForceEnemy, ThrowsTheEnemyAlongTheDirectionBetweenTwoTenthsAndOneSecond) {
    EnemyRoom room;
    eng::GameObject* go = eng::GameObject::Create("Thrown");
    auto* body = go->AddComponent<eng::Rigidbody>();
    // Without gravity the measured velocity comes from the push alone.
    body->set_useGravity(false);
    auto* animator = go->AddComponent<eng::Animator>(enemy_animators::Controller(EnemyAnimFamily::Melee));
    // Switched on beforehand so that the throw can be seen to turn it off and to restore it.
    animator->set_applyRootMotion(true);
    eng::GameObject* dir = eng::GameObject::Create("Dir");
    // A yaw of 90 degrees turns forward from +z to +x, so a force of 6 must show as velocity x 6
    // and z 0.
    dir->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
    auto* push = go->AddComponent<SuperAddForceEnemy>();
    push->force = 6;
    push->direction = dir->transform();
    room.tw.RunFrames(1);
    EXPECT_EQ(go->layer(), SuperAddForceEnemy::kThrownLayer);
    room.tw.RunSeconds(0.16f);
    EXPECT_FALSE(animator->GetBool("Spawn"));
    room.tw.RunSeconds(0.06f);
    EXPECT_TRUE(animator->GetBool("Spawn"));
    EXPECT_FALSE(animator->applyRootMotion());
    EXPECT_NEAR(body->velocity().x, 6, 0.3f) << "along the direction's forward";
    EXPECT_NEAR(body->velocity().z, 0, 0.3f);
    room.tw.RunSeconds(0.8f);
    EXPECT_FALSE(animator->GetBool("Spawn"));
    EXPECT_TRUE(animator->applyRootMotion());
    EXPECT_EQ(go->layer(), SuperAddForceEnemy::kLandedLayer);
}

TEST(LaunchSkillController, FacesWhateverTheControllerFightsAndNothingWithoutIt) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({-4, 0, 0});
    auto* enemy = room.Enemy({0, 0, 0});
    enemy->gameObject()->AddComponent<LaunchSkillController>();
    room.tw.RunFrames(1);
    eng::Animator& animator = EnemyRoom::AnimatorOf(*enemy);
    // Sent before the controller has a target, so the enemy must keep facing +z. After
    // FoundedTarget the same message turns it to the hero at x -4, which is a forward of x -1.
    enemy->gameObject()->SendMessage("RotateToPlayer");
    EXPECT_NEAR((animator.rootRotation() * Vector3::forward()).z, 1, 1e-3f) << "no target";
    enemy->FoundedTarget(hero);
    enemy->gameObject()->SendMessage("RotateToPlayer");
    // The facing is read from the animator's root rotation, which is where this turn shows.
    EXPECT_NEAR((animator.rootRotation() * Vector3::forward()).x, -1, 1e-3f);
}

TEST(TreasureBoxDetector, KeepsTheMonsterHiddenUntilThePlayerStepsInOnce) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 8});
    auto* monster = room.Enemy({3, 2, 3});
    room.tw.RunFrames(1);
    eng::GameObject* skin = eng::GameObject::Create("Skin", monster->transform());
    auto* renderer = skin->AddComponent<eng::MeshRenderer>();
    eng::GameObject* glow = eng::GameObject::Create("Glow");

    // The builder captures the test's locals by reference, so the template may only be
    // instantiated while this test runs. It fills the fields during the build, before the
    // component uses them.
    eng::Resources::RegisterTemplate("Test/TreasureMonsterTrigger", [&](eng::GameObject& root) {
        root.AddComponent<eng::SphereCollider>()->set_isTrigger(true);
        auto* box = root.AddComponent<TreasureBoxDetector>();
        box->MainMonster = skin;
        box->main_Detector = &EnemyRoom::UnitOf(*monster);
        box->main_Gameobject = monster->gameObject();
        box->enableHere = glow;
        box->animName = "Attack";
    });
    eng::GameObject* trigger = eng::Resources::LoadTemplate("Test/TreasureMonsterTrigger").Instantiate();
    // No frame has run since the instantiation, so hiding the skin and glow and setting the
    // detection range to 0 must happen as the trigger wakes.
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(monster->_detectClosestRange, 0);
    room.tw.RunFrames(1);
    // The monster was made at height 2, and the trigger's first frame brings it down to 0.
    EXPECT_EQ(monster->transform()->position().y, 0) << "put on the ground";

    eng::GameObject* crate = eng::GameObject::Create("Crate");
    auto* other = crate->AddComponent<eng::BoxCollider>();
    // Delivers the trigger event directly instead of moving bodies into each other. The crate has
    // a collider but no unit, so it must wake nothing.
    eng::World::Get().SendTriggerEnter(*trigger, other);
    EXPECT_TRUE(trigger->activeSelf());
    EXPECT_FALSE(renderer->enabled());

    eng::World::Get().SendTriggerEnter(*trigger, hero->gameObject()->GetComponent<eng::Collider>());
    // The trigger switches itself off, which is what makes the waking happen once.
    EXPECT_FALSE(trigger->activeSelf());
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(monster->isAttacking);
    EXPECT_EQ(monster->_detectClosestRange, 100);
    EXPECT_EQ(monster->targetDetector(), hero);
    EXPECT_EQ(monster->target.get(), hero->transform());
    EXPECT_EQ(monster->status(), AIStatus::Idle) << "the status is left to the controller";
    // The animation is checked one frame later, while the fields above are set within the trigger
    // call.
    room.tw.RunFrames(1);
    EXPECT_TRUE(EnemyRoom::HandlerOf(*monster).IsPlaying("Attack"));
}

}  // namespace
