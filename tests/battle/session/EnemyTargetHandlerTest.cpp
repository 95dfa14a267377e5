/*
 * Checks which enemy the hero's targeting picks and which attack flag it then raises on the
 * animator. A test fills the battle's enemy list through TargetRig, runs a frame so that the
 * targeting chooses, and reads the target and the flags. Choice depends on distance, walls and
 * shot immunity; the attack depends on ground distance, skill level, game mode and breakable
 * props. Stepping between targets by direction needs a locked camera and enemies that are drawn.
 * The skill level, the rules view and canChangeTarget are static, so they do not belong to one
 * rig.
 */
#include <gtest/gtest.h>

#include "HeroRig.h"
#include "battle/session/BodyNode.h"
#include "battle/session/EnemyTargetHandler.h"
#include "platform/render/Renderer.h"
#include "platform/physics/Collider.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"

using namespace eng;
using hero_test::HeroRig;

namespace {

// Answers zero or empty to every question but the mode, so that no rune, tower skill or defence
// can affect a case.
class ModeView : public BattleRulesView {
public:
    MultiPlayMode mode = MultiPlayMode::None;
    MultiPlayMode CurrentGameMode() const override { return mode; }
    int UnlimitedTowerUsingId() const override { return 0; }
    float GetRuneAffectValue(RuneAffectType) const override { return 0; }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill) const override { return 0; }
    float damageDefend() const override { return 0; }
    DamageTextColors DamageColors() const override { return {}; }
};

// Adds the targeting to the holder object of a HeroRig, whose members are built first and so
// already exist here. The enemies member is a reference to the battle's own list, so a unit pushed
// through it is at once visible to the battle. The callbacks capture this, so a copied rig would
// still ask the lists of the first one.
struct TargetRig : HeroRig {
    std::vector<DetectorHandler*>& enemies = battle.enemies;
    std::vector<DetectorHandler*> bosses, shotImmune;
    EnemyTargetHandler* targeting = holderObject->AddComponent<EnemyTargetHandler>();

    TargetRig() {
        // Both callbacks search their list at the time of the call, so a test may name a boss or
        // an immune unit after the rig is built.
        battle.isBoss = [this](DetectorHandler* u) { return std::count(bosses.begin(), bosses.end(), u) > 0; };
        battle.noShootDmg = [this](DetectorHandler* u) {
            return std::count(shotImmune.begin(), shotImmune.end(), u) > 0;
        };
    }
    DetectorHandler* Enemy(Vector3 at, const char* name = "Enemy") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* unit = go->AddComponent<DetectorHandler>();
        // An enemy needs a team other than the hero's, since a unit that shares the hero's index
        // is passed over when stepping between targets.
        unit->teamIndex = 1;
        enemies.push_back(unit);
        return unit;
    }
    void Wall(Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create("Wall");
        go->set_layer(10);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->set_size(size);
    }
    // "melee", "sprint", "shoot" or "none"
    std::string Attack() {
        bool melee = anim->GetBoolAnimationParameter("MeleeAttack");
        bool sprint = anim->GetBoolAnimationParameter("MeleeSprintAttack");
        bool shoot = anim->GetBoolAnimationParameter("ShootAttack");
        // The flags add up as 0 or 1 each. Two at once give a word that no case expects, so the
        // test fails instead of hiding the second flag behind the first.
        if (melee + sprint + shoot > 1) return "several";
        return melee ? "melee" : sprint ? "sprint" : shoot ? "shoot" : "none";
    }
};

}  // namespace

TEST(EnemyTargetHandler, AttackFollowsTheGroundDistance) {
    struct Case {
        const char* name;
        float distance;
        int level;
        bool canSprint, boss;
        MultiPlayMode mode;
        const char* attack;
    };
    // Reach is a strict limit: with 3.8 at level 0, 3.7 is a swing and 3.8 is already a shot or a
    // sprint. At level 2 the reach is 5.0, so the boss at 6.7 is hit only because its size widens
    // the reach, here by more than 1.7 but not more than 1.9.
    const Case cases[] = {
        {"inside reach", 3.7f, 0, false, false, MultiPlayMode::None, "melee"},
        {"at reach, shot", 3.8f, 0, false, false, MultiPlayMode::None, "shoot"},
        {"at reach, sprint", 3.8f, 0, true, false, MultiPlayMode::None, "sprint"},
        {"level 1", 4.3f, 1, false, false, MultiPlayMode::None, "melee"},
        {"boss widened", 6.7f, 2, false, true, MultiPlayMode::None, "melee"},
        {"boss beyond", 6.9f, 2, false, true, MultiPlayMode::None, "shoot"},
        {"hit box never shoots", 20.0f, 0, false, false, MultiPlayMode::HitBox, "none"},
        {"fish never shoots", 20.0f, 0, true, false, MultiPlayMode::FishGame, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetRig rig;
        auto view = std::make_shared<ModeView>();
        view->mode = c.mode;
        BattleRulesView::SetCurrent(view);
        BattleSkillManager::attackPower = c.level;
        // the height of the target does not count
        DetectorHandler* enemy = rig.Enemy({0, 3, c.distance});
        if (c.boss) {
            rig.bosses.push_back(enemy);
            enemy->transform()->SetLocalScale({2, 2, 2});
            enemy->gameObject()->AddComponent<CapsuleCollider>()->set_radius(1.0f);
        }
        // Enabling the steering writes CanSprint from the battle skills, so it is switched off
        // before the case puts its own value there.
        rig.steering->set_enabled(false);
        rig.anim->SetAnimatorParameter("CanSprint", c.canSprint);
        rig.tw.RunFrames(1);
        EXPECT_EQ(rig.targeting->target.get(), enemy);
        EXPECT_EQ(rig.Attack(), c.attack);
        // The view is shared by the whole program, so it is taken back before the next case or
        // test can read it.
        BattleRulesView::SetCurrent(nullptr);
    }
}

TEST(EnemyTargetHandler, WallsAndShotImmunityDecideWhoMayBeChosen) {
    struct Case {
        const char* name;
        bool wallBeforeNear, wallBeforeFar, nearImmune;
        int expected;  // 0 near, 1 far
    };
    const Case cases[] = {
        {"open room: nearest", false, false, false, 0},
        {"near one behind a wall", true, false, false, 1},
        {"all behind walls: nearest anyway", true, true, false, 0},
        {"near one immune to shots beyond reach", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetRig rig;
        // The two stand in different directions, so each wall crosses only one line of sight. Both
        // are beyond the base reach of 3.8, at 6 and 8, which is why immunity to shots matters for
        // the near one.
        DetectorHandler* near = rig.Enemy({0, 0, 6}, "Near");
        DetectorHandler* far = rig.Enemy({-8, 0, 0}, "Far");
        if (c.wallBeforeNear) rig.Wall({0, 1, 3}, {4, 4, 0.5f});
        if (c.wallBeforeFar) rig.Wall({-4, 1, 0}, {0.5f, 4, 4});
        if (c.nearImmune) rig.shotImmune.push_back(near);
        rig.tw.RunFrames(1);
        EXPECT_EQ(rig.targeting->target.get(), c.expected == 0 ? near : far);
        // The count starts at two and loses one for each wall and for the immunity. With both
        // walls it is 0, and the nearest is still chosen.
        EXPECT_EQ(rig.targeting->canRaycastCount,
                  2 - int(c.wallBeforeNear) - int(c.wallBeforeFar) - int(c.nearImmune));
    }
}

TEST(EnemyTargetHandler, TargetStaysUntilItDiesOrAChangeIsAllowed) {
    TargetRig rig;
    DetectorHandler* first = rig.Enemy({0, 0, 8});
    rig.tw.RunFrames(1);
    ASSERT_EQ(rig.targeting->target.get(), first);
    DetectorHandler* nearer = rig.Enemy({0, 0, 5});
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.targeting->target.get(), first);
    // The permission lasts for one change: the next frame moves to the nearer enemy and clears the
    // flag again.
    EnemyTargetHandler::canChangeTarget = true;
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.targeting->target.get(), nearer);
    EXPECT_FALSE(EnemyTargetHandler::canChangeTarget);
    rig.enemies.clear();
    rig.tw.RunFrames(1);
    // An empty enemy list does not clear the target; only the list of candidates becomes empty.
    EXPECT_EQ(rig.targeting->target.get(), nearer);
    EXPECT_TRUE(rig.targeting->targetList.empty());
}

TEST(EnemyTargetHandler, BreakablePropInReachTurnsAShotIntoASwing) {
    TargetRig rig;
    rig.Enemy({0, 0, 20});
    GameObject* crate = GameObject::Create("Crate");
    // The crate is about 1.41 from the hero and so within reach, while the enemy at 20 would by
    // itself call for a shot.
    crate->transform()->SetPosition({1, 0, 1});
    rig.battle.breakableItems = {crate};
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Attack(), "melee");
    // The crate stays in the battle's list, so its inactive state alone must be enough to rule it
    // out.
    crate->SetActive(false);
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.Attack(), "shoot");
}

TEST(EnemyTargetHandler, StepsLeftAndRightAcrossTheScreenWhileLocked) {
    TargetRig rig;
    // The rig adds only the follow camera to this object; the Camera component is what draws the
    // scene. It is set up and run for two frames before the enemies appear.
    rig.cameraObject->AddComponent<Camera>();
    rig.camera->Init();
    rig.tw.RunFrames(2);
    DetectorHandler* middle = rig.Enemy({0, 0, 6}, "Middle");
    DetectorHandler* left = rig.Enemy({-3, 0, 6}, "Left");
    DetectorHandler* farLeft = rig.Enemy({-6, 0, 6}, "FarLeft");
    DetectorHandler* right = rig.Enemy({3, 0, 6}, "Right");
    rig.tw.RunFrames(1);
    // Middle is nearest at 6, since Left and Right are about 6.7 away, so the steps start from the
    // centre of the row.
    ASSERT_EQ(rig.targeting->target.get(), middle);
    rig.targeting->ChangeLockTarget(DirectionType::Left);
    EXPECT_EQ(rig.targeting->target.get(), middle);  // not locked: no step
    rig.camera->LockCamera(true);
    rig.targeting->ChangeLockTarget(DirectionType::Left);
    EXPECT_EQ(rig.targeting->target.get(), left);
    rig.targeting->ChangeLockTarget(DirectionType::Left);
    EXPECT_EQ(rig.targeting->target.get(), farLeft);
    rig.targeting->ChangeLockTarget(DirectionType::Right);
    // A step goes to the neighbour of the current target: from FarLeft at x = -6 it lands on Left
    // at -3, and not on Middle or Right.
    EXPECT_EQ(rig.targeting->target.get(), left);
    rig.targeting->target = right;
    rig.targeting->ChangeLockTarget(DirectionType::Right);  // nothing further right: cleared
    EXPECT_FALSE(rig.targeting->target);
    rig.tw.RunFrames(1);
    // Once cleared, the target is chosen by distance again, so Middle comes back although Right
    // was the last one held.
    EXPECT_EQ(rig.targeting->target.get(), middle);
}

TEST(EnemyTargetHandler, TheStepSkipsWhoCannotBeTargetedHurtOrSeen) {
    struct Case {
        const char* name;
        std::function<void(TargetRig&, DetectorHandler*)> spoil;
    };
    const Case kCases[] = {
        {"fair", [](TargetRig&, DetectorHandler*) {}},
        {"enemy AI hides it", [](TargetRig&, DetectorHandler* u) {
             u->canTarget = false;
         }},
        {"the hero's team", [](TargetRig& rig, DetectorHandler* u) { u->teamIndex = rig.unit->teamIndex; }},
        {"its body off screen", [](TargetRig&, DetectorHandler* u) {
             // the body mesh sits far behind the camera, so no camera draws it
             GameObject* mesh = CreatePrimitive(PrimitiveType::Cube, "Body");
             // The mesh becomes a child first and is then placed in world space, so the unit
             // itself stays at x = 3 and only its body leaves the view.
             mesh->transform()->SetParent(u->transform(), false);
             mesh->transform()->SetPosition({0, 0, -500});
             u->gameObject()->AddComponent<BodyNode>()->skinBody = mesh;
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TargetRig rig;
        rig.cameraObject->AddComponent<Camera>();
        rig.camera->Init();
        rig.tw.RunFrames(2);
        DetectorHandler* middle = rig.Enemy({0, 0, 6}, "Middle");
        DetectorHandler* right = rig.Enemy({3, 0, 6}, "Right");
        rig.tw.RunFrames(1);
        ASSERT_EQ(rig.targeting->target.get(), middle);
        // The change comes after Middle has been chosen, so it affects the step and not the first
        // choice. The extra frame lets the new state, including what the camera draws, take
        // effect.
        c.spoil(rig, right);
        rig.tw.RunFrames(1);
        rig.camera->LockCamera(true);
        rig.targeting->ChangeLockTarget(DirectionType::Right);
        bool fair = std::string(c.name) == "fair";
        // Right is the only enemy on that side, so when it is skipped the step finds nobody and
        // clears the target.
        EXPECT_EQ(rig.targeting->target.get(), fair ? right : nullptr);
    }
}

// The reach grows by 0.6 a level up to 5.0 at level 2; level 3 falls back to the base reach of
// 3.8.
TEST(EnemyTargetHandler, MeleeReachByLevel) {
    EXPECT_EQ(EnemyTargetHandler::meleeRange(0), 3.8f);
    EXPECT_EQ(EnemyTargetHandler::meleeRange(1), 4.4f);
    EXPECT_EQ(EnemyTargetHandler::meleeRange(2), 5.0f);
    EXPECT_EQ(EnemyTargetHandler::meleeRange(3), 3.8f);
}
