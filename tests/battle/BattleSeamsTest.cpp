/*
 * Checks that the static hooks used by hero and combat code are answered by the battle hub, and
 * what they give once it is gone. The fixture creates a hub with one hero and one enemy; a query
 * then goes through HeroHubSeam or CombatSeams to the hub's present state. Because the hooks are
 * shared, ownership matters: a departing hub gives up its own hooks, leaves later ones in place
 * and lets an earlier hub answer again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/HeroHubSeam.h"
#include "combat/CombatSeams.h"
#include "skills/BattleSkillManager.h"
#include "support/TestWorld.h"

namespace {

using Units = std::vector<DetectorHandler*>;

class BattleSeams : public ::testing::Test {
protected:
    // Declared first, so the hub and units below are created inside a running world.
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    DetectorHandler* enemy = eng::GameObject::Create("Enemy")->AddComponent<DetectorHandler>();

    void SetUp() override {
        hub->player = hero;
        hub->enemys.push_back(enemy);
    }

    // Runs a frame after the destroy call, so the hub is really gone when this returns.
    void DestroyHub() {
        eng::Object::Destroy(hub->gameObject());
        tw.RunFrames(1);
    }
};

}  // namespace

TEST_F(BattleSeams, HeroSeamReadsTheHub) {
    auto* guard = eng::GameObject::Create("Guard")->AddComponent<DetectorHandler>();
    auto* crate = eng::GameObject::Create("Crate");
    hub->protectedObjects.push_back(guard);
    hub->breakableItems.push_back(crate->transform());
    BattleManager::missionFloorNumber = 7;

    EXPECT_EQ(HeroHubSeam::Player(), hero->transform());
    EXPECT_EQ(HeroHubSeam::Enemys(), Units{enemy});
    EXPECT_EQ(HeroHubSeam::ProtectedObjects(), Units{guard});
    // The hub lists breakable items by transform, while the seam hands out their game objects.
    EXPECT_EQ(HeroHubSeam::BreakableItems(), std::vector<eng::GameObject*>{crate});
    EXPECT_EQ(HeroHubSeam::MissionFloorNumber(), 7);
    EXPECT_FALSE(HeroHubSeam::IsPauseBattle());
    hub->PauseBattle(false);
    EXPECT_TRUE(HeroHubSeam::IsPauseBattle());
    hub->ResumeBattle();
    EXPECT_FALSE(HeroHubSeam::IsPauseBattle());
}

TEST_F(BattleSeams, CombatSeamsReadTheHubAndSkills) {
    // 0.25 differs from the fallback of 0, so a match shows that the value came from the skills.
    BattleSkillManager::runSpeedRate = 0.25f;

    EXPECT_EQ(CombatSeams::battlePlayer(), hero);
    EXPECT_EQ(CombatSeams::battleEnemies(), Units{enemy});
    EXPECT_FLOAT_EQ(CombatSeams::runSpeedRate(), 0.25f);
    EXPECT_FALSE(CombatSeams::hitsSuspended());
    hub->PauseBattle(false);
    EXPECT_TRUE(CombatSeams::hitsSuspended()) << "a paused battle hurts no one";
    hub->ResumeBattle();
    EXPECT_FALSE(CombatSeams::hitsSuspended());
    // The battle has been resumed by now, so only the hero's death can suspend the hits.
    hero->isDead = true;
    EXPECT_TRUE(CombatSeams::hitsSuspended()) << "a dead hero stops every hit";
}

TEST_F(BattleSeams, FreedUnitsLeaveTheLists) {
    auto* second = eng::GameObject::Create("Second")->AddComponent<DetectorHandler>();
    hub->enemys.push_back(second);
    // The test never takes the unit out of the hub's list itself; after the frame, both seams must
    // leave it out on their own.
    eng::Object::Destroy(enemy->gameObject());
    tw.RunFrames(1);

    EXPECT_EQ(HeroHubSeam::Enemys(), Units{second});
    EXPECT_EQ(CombatSeams::battleEnemies(), Units{second});
    eng::Object::Destroy(hero->gameObject());
    tw.RunFrames(1);
    // A destroyed hero reads as null through both seams, so callers have to expect a missing
    // player even while the hub lives.
    EXPECT_EQ(HeroHubSeam::Player(), nullptr);
    EXPECT_EQ(CombatSeams::battlePlayer(), nullptr);
}

TEST_F(BattleSeams, EverySeamFallsBackOnceTheHubIsGone) {
    // Pause, a dead hero and a non-zero speed rate are set first, so every fallback differs from
    // what a living hub would have answered.
    hub->PauseBattle(false);
    hero->isDead = true;
    BattleSkillManager::runSpeedRate = 0.25f;
    DestroyHub();

    struct Case {
        std::string name;
        std::function<bool()> fallsBack;
    };
    const std::vector<Case> cases = {
        {"hero seam unset", [] {
             // The hero hooks themselves must be empty; an installed hook that merely returned a
             // default would fail here.
             return !HeroHubSeam::isPauseBattle && !HeroHubSeam::player && !HeroHubSeam::enemys &&
                    !HeroHubSeam::protectedObjects && !HeroHubSeam::breakableItems &&
                    !HeroHubSeam::missionFloorNumber;
         }},
        {"battlePlayer", [] { return CombatSeams::battlePlayer() == nullptr; }},
        {"battleEnemies", [] { return CombatSeams::battleEnemies().empty(); }},
        {"hitsSuspended", [] { return !CombatSeams::hitsSuspended(); }},
        {"runSpeedRate", [] { return CombatSeams::runSpeedRate() == 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.fallsBack());
    }
}

TEST_F(BattleSeams, HooksInstalledAfterTheHubOutliveIt) {
    auto* other = eng::GameObject::Create("Other")->AddComponent<DetectorHandler>();
    // These two hooks replace the hub's own. When the hub goes it must leave them alone, and still
    // withdraw the ones that were not replaced.
    HeroHubSeam::player = [other] { return other->transform(); };
    CombatSeams::battlePlayer = [other] { return other; };
    DestroyHub();

    EXPECT_EQ(HeroHubSeam::Player(), other->transform());
    EXPECT_EQ(CombatSeams::battlePlayer(), other);
    EXPECT_EQ(CombatSeams::battleEnemies(), Units{}) << "the hub's own hooks still fall back";
}

TEST_F(BattleSeams, ASecondHubHandsBackToTheFirst) {
    auto* second = eng::GameObject::Create("Second")->AddComponent<BattleManager>();
    // The second hub has no player set, so null can only be its answer; the first hub would have
    // given the hero.
    EXPECT_EQ(CombatSeams::battlePlayer(), nullptr) << "the newest hub answers";

    eng::Object::Destroy(second->gameObject());
    tw.RunFrames(1);
    // Removing the newest hub must restore the first one's hooks, not clear them, or the older
    // battle would lose its hero.
    EXPECT_EQ(CombatSeams::battlePlayer(), hero);
    EXPECT_EQ(HeroHubSeam::Player(), hero->transform());
}
