/*
 * Checks how a pet decides what to do and what its skills, data, revival and path following lead
 * to. A test places the hero and enemies around a pet at the origin, sets its status and cooldown
 * counters by hand, and runs one or a few frames of 0.02 s. From Thinking a frame picks the next
 * status, while Attacking and Skilling hold until something else ends them. The skill effects are
 * called directly, as an animation event would do it.
 */
#include <gtest/gtest.h>

#include "battle/session/AnimationStateBehaviours.h"
#include "battle/session/QV_PetHandler.h"
#include "data/content/StaticPetInfoData.h"
#include "platform/anim/Anim.h"
#include "platform/nav/Seeker.h"
#include "support/FakeBattleContext.h"
#include "support/TestWorld.h"

using namespace eng;
using Status = QV_PetHandler::PetStatus;

namespace {

// The enemies member refers to the battle's own list, so enemies added during a test are seen by
// the pet without further steps.
struct PetRig {
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    testing_support::FakeBattleContext battle;
    GameObject* hero = GameObject::Create("Hero");
    DetectorHandler* heroUnit = hero->AddComponent<DetectorHandler>();
    GameObject* petObject = GameObject::Create("Pet");
    QV_PetHandler* pet = nullptr;
    std::vector<DetectorHandler*>& enemies = battle.enemies;

    explicit PetRig(PetStyle style = PetStyle::Throw) {
        // The hero is made known to the battle before the pet component is added, so the pet can
        // find it from its first moment on.
        battle.heroTransform = hero->transform();
        pet = petObject->AddComponent<QV_PetHandler>();
        pet->style = style;
        pet->SetMaxHp(100);
        pet->currentHp = 100;
        pet->attackDist = 5.0f;
    }
    DetectorHandler* Enemy(Vector3 at) {
        GameObject* go = GameObject::Create("Enemy");
        go->transform()->SetPosition(at);
        enemies.push_back(go->AddComponent<DetectorHandler>());
        return enemies.back();
    }
};

}  // namespace

TEST(QVPetHandler, ThinkingRulesByStyleAndDistance) {
    struct Case {
        const char* name;
        PetStyle style;
        bool cooled;
        float heroDistance;   // hero along +x from the pet
        float enemyDistance;  // enemy along -z from the pet; 0 for none
        Status expected;
    };
    // The style decides which rule wins. A cooling Throw pet moves to the hero even at distance 1,
    // a cooling Tank stays idle with the hero at 8, and a Healer goes to the hero although an
    // enemy is only 1 away.
    const Case cases[] = {
        {"cooling: toward the hero", PetStyle::Throw, false, 1.0f, 4.0f, Status::Moving},
        {"enemy exactly at attack range", PetStyle::Throw, true, 10.0f, 5.0f, Status::Attack},
        {"no enemy, hero near: idle", PetStyle::Throw, true, 2.0f, 0.0f, Status::Idle},
        {"no enemy, hero far: follow", PetStyle::Throw, true, 8.0f, 0.0f, Status::Moving},
        {"laser: enemy out of range always moves", PetStyle::Laser, true, 1.0f, 6.0f, Status::Moving},
        {"tank waits while cooling", PetStyle::Tank, false, 8.0f, 4.0f, Status::Idle},
        {"healer follows the hero", PetStyle::Healer, false, 8.0f, 1.0f, Status::Moving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PetRig rig(c.style);
        // Only the attack case gets a range of 5, which its enemy meets exactly, so the limit is
        // inclusive. With 0.5 the enemies of the other cases are out of range.
        rig.pet->attackDist = c.expected == Status::Attack ? 5.0f : 0.5f;
        rig.hero->transform()->SetPosition({c.heroDistance, 0, 0});
        if (c.enemyDistance > 0) rig.Enemy({0, 0, -c.enemyDistance});
        // The counter runs upward: 10 is past the cooldown, and 0 means that it has just begun.
        rig.pet->attackCD_Count = c.cooled ? 10.0f : 0.0f;
        rig.pet->status = Status::Thinking;
        rig.tw.RunFrames(1);
        EXPECT_EQ(rig.pet->status, c.expected);
    }
}

TEST(QVPetHandler, CooledButOutOfRangeEnemyCloserThanThreeLeavesThePetIdle) {
    PetRig rig;
    // The enemy at 2.5 is outside the range of 1 but closer than 3, so the pet does not approach
    // it. It does not go to the hero at 10 either, as it would with no enemy about.
    rig.pet->attackDist = 1.0f;
    rig.hero->transform()->SetPosition({10, 0, 0});
    rig.Enemy({0, 0, 2.5f});
    rig.pet->attackCD_Count = 10.0f;
    rig.pet->status = Status::Thinking;
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.pet->status, Status::Idle);
}

TEST(QVPetHandler, AttackAndSkillStatesPauseThinking) {
    PetRig rig;
    // A hero this far away would draw a thinking pet along, so an unchanged status shows that no
    // thinking took place.
    rig.hero->transform()->SetPosition({10, 0, 0});
    for (Status busy : {Status::Attacking, Status::Skilling}) {
        rig.pet->status = busy;
        rig.tw.RunFrames(3);
        EXPECT_EQ(rig.pet->status, busy);
    }
}

TEST(QVPetHandler, HealerHealsFivePercentOfTheHeroAndTankTaunts) {
    PetRig rig(PetStyle::Healer);
    rig.heroUnit->SetMaxHp(200);
    rig.heroUnit->currentHp = 100;
    rig.pet->skillCD_Count = 5.0f;
    // The first frame only chooses the skill; the second starts it and sets the counter back to 0.
    rig.tw.RunFrames(1);
    EXPECT_EQ(rig.pet->status, Status::Skill);
    rig.tw.RunFrames(1);  // the skill action
    EXPECT_EQ(rig.pet->skillCD_Count, 0.0f);
    // The heal happens in this call and not when the skill starts. It is 5% of the maximum of 200,
    // so 100 becomes 110; 5% of the current points would give 105.
    rig.pet->InAnimation_SkillFunction();
    EXPECT_FLOAT_EQ(rig.heroUnit->currentHp, 110.0f);

    rig.pet->style = PetStyle::Tank;
    rig.pet->InAnimation_SkillFunction();
    ASSERT_EQ(rig.battle.taunts.size(), 1u);
    EXPECT_EQ(rig.battle.taunts[0].first, rig.pet);
    EXPECT_EQ(rig.battle.taunts[0].second, 3.0f);
}

TEST(QVPetHandler, SetDataAtLevelZeroAndAnUnknownIdIsRefused) {
    PetRig rig;
    // The table has to be filled before at(1) reads it, since at throws when the row is missing.
    StaticPetInfoData::InitData();
    const PetInfoClass& row = StaticPetInfoData::petAbilityUpgrade().at(1);
    ASSERT_TRUE(rig.pet->SetData(1));
    EXPECT_EQ(rig.pet->_baseHp, row.hp_base);
    EXPECT_EQ(rig.pet->currentHp, static_cast<float>(row.hp_base));
    EXPECT_EQ(rig.pet->extraAtk, static_cast<float>(row.attack_base));
    EXPECT_EQ(rig.pet->extraShootAtk, static_cast<float>(row.attack_base));
    // A refused id leaves the pet as it was, still with id 1, and logs an error.
    EXPECT_FALSE(rig.pet->SetData(99));
    EXPECT_EQ(rig.pet->myId, 1);
    EXPECT_TRUE(rig.tw.log().Contains("Pet 99", LogLevel::Error));
}

TEST(QVPetHandler, ReviveOnlyRaisesADeadPetWithFullHitPoints) {
    PetRig rig;
    rig.pet->currentHp = 40;
    // A living pet is not healed by this call, so the 40 points stay.
    rig.pet->Revive();
    EXPECT_EQ(rig.pet->currentHp, 40.0f);
    rig.pet->SetPetDead();
    EXPECT_TRUE(rig.pet->IsDead());
    // Frames alone do not bring the pet back; it stays dead until Revive, which gives the full 100
    // and not the earlier 40.
    rig.tw.RunFrames(2);
    EXPECT_TRUE(rig.pet->IsDead());
    rig.pet->Revive();
    EXPECT_FALSE(rig.pet->IsDead());
    EXPECT_EQ(rig.pet->currentHp, 100.0f);
}

TEST(QVPetHandler, FollowingAskForANewPathOnlyWhenTheTargetMovedOrAfterAWhile) {
    PetRig rig;
    rig.petObject->AddComponent<Seeker>();
    rig.pet->aIPath = rig.petObject->AddComponent<AIPath>();
    rig.hero->transform()->SetPosition({10, 0, 0});
    rig.pet->status = Status::Moving;
    rig.tw.RunFrames(2);
    // The time of the last path request is the measure here: it stays the same while the hero
    // stands still for 5 x 0.02 = 0.1 s, and grows in the frame after the hero has moved by 2.
    float first = rig.pet->aIPath->lastRepath;
    ASSERT_GT(first, 0.0f);
    rig.tw.RunFrames(5);  // 0.1 s, the hero still
    EXPECT_EQ(rig.pet->aIPath->lastRepath, first);
    rig.hero->transform()->SetPosition({12, 0, 0});
    rig.tw.RunFrames(1);
    EXPECT_GT(rig.pet->aIPath->lastRepath, first);
}

TEST(QVPetHandler, SkillStateShowsSkillingThenThinking) {
    PetRig rig;
    // The animator sits on the pet's own object, which is all the behaviour is given to find the
    // pet. Its controller is empty and no frame runs, so the status changes come from the two
    // calls alone.
    auto* animator = rig.petObject->AddComponent<Animator>(std::make_shared<AnimatorController>("Pet"));
    BehaviourPetSkill skill;
    skill.OnStateEnter(*animator, {}, 0);
    EXPECT_EQ(rig.pet->status, Status::Skilling);
    skill.OnStateExit(*animator, {}, 0);
    EXPECT_EQ(rig.pet->status, Status::Thinking);
}
