// Area blasts and missiles: the arc, the pause, who a missile passes through, one hit per unit in
// a window, and the end effect.
#include <gtest/gtest.h>

#include <algorithm>

#include "TrapFixture.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/AreaDetectorHandler.h"
#include "battle/effects/PSEffectManager.h"

namespace {

// Every blast here is launched by hand and then moved on by running world time, so the distances
// and speeds chosen in a test decide what the missile has met by each check.
class AreaBlastTest : public trap_testing::TrapTest {
protected:
    // A missile body (sphere trigger) with a child blast zone of radius 3, hidden until launched.
    AreaDetectorHandler* MakeMissile(eng::Vector3 at = {}) {
        auto* go = eng::GameObject::Create("missile");
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<eng::SphereCollider>();
        body->set_isTrigger(true);
        body->set_radius(0.3f);
        go->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
        auto* zone = eng::GameObject::Create("zone", go->transform());
        auto* zoneCollider = zone->AddComponent<eng::SphereCollider>();
        zoneCollider->set_isTrigger(true);
        zoneCollider->set_radius(3);
        auto* handler = go->AddComponent<AreaDetectorHandler>();
        // The zone must be wired to the handler before ResetDetector, which puts the missile into
        // its waiting state.
        handler->areaNode = zone->AddComponent<AreaDetectorNode>();
        handler->ResetDetector();
        return handler;
    }
    // Counts how often an effect of that name was shown, so that showing it twice can be told from
    // showing it once.
    static int Shown(const std::string& effect) {
        const auto& shown = PSEffectManager::Get().shownEffects();
        return static_cast<int>(std::count(shown.begin(), shown.end(), effect));
    }
};

TEST_F(AreaBlastTest, ArcPassesItsBendAboveMidFlightAndLandsOnTheEndPoint) {
    AreaDetectorHandler* missile = MakeMissile();
    DetectorHandler* sender = MakeVictim(RoleType::Enemy_Normal, 100, 1, {0, 0, -20});
    const float launched = eng::Time::time();
    // The flight goes from the origin to x = 10 in one second. The bend is added to the straight
    // line at half time, giving (5, 0, 0) + (0, 2, 0) = (5, 2, 0). The curve passes through that
    // point; a bend used as a mere control point would reach a height of 1.
    missile->LaunchParabolaMissile(sender, 1.0f, {10, 0, 0}, {0, 2, 0}, "Explosion");
    tw.RunSeconds(0.5f);
    const eng::Vector3 mid = missile->transform()->position();
    EXPECT_NEAR(mid.x, 5, 0.15f);
    EXPECT_NEAR(mid.y, 2, 0.05f);
    EXPECT_NEAR(mid.z, 0, 1e-4f);
    // ParabolaPoint takes a world time, not a fraction of the flight. Ten seconds on is far past
    // the landing, and the point stays at the end instead of running on.
    EXPECT_EQ(missile->ParabolaPoint(eng::Time::time() + 10), eng::Vector3(10, 0, 0)) << "lands exactly on the end";
    EXPECT_NEAR(missile->ParabolaPoint(launched + 0.5f).y, 2, 1e-4f);
}

TEST_F(AreaBlastTest, StraightMissileStandsStillWhileTheBattleIsPaused) {
    auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    AreaDetectorHandler* missile = MakeMissile();
    // A missile may be launched without a sender. At speed 5 it covers about 5 units in the first
    // second.
    missile->LaunchMissile(nullptr, 5, {0, 0, 100});
    tw.RunSeconds(1);
    const float flown = missile->transform()->position().z;
    EXPECT_NEAR(flown, 5, 0.2f);
    hub->PauseBattle(false);
    tw.RunSeconds(1);
    EXPECT_FLOAT_EQ(missile->transform()->position().z, flown);
}

TEST_F(AreaBlastTest, MissilePassesThroughItsSendersSideAndBlowsUpOnAFoe) {
    DetectorHandler* sender = MakeVictim(RoleType::Enemy_Normal, 100, 1, {0, 0, -30});
    // The sender's attack is what gives the blast damage to deal.
    sender->_baseAttack = 10;
    DetectorHandler* friendOfSender = MakeVictim(RoleType::Enemy_Normal, 100, 1, {0, 0, 4});
    DetectorHandler* hero = MakeVictim(RoleType::Player, 100, 0, {0, 0, 12});
    AreaDetectorHandler* missile = MakeMissile();
    missile->LaunchMissile(sender, 10, {0, 0, 100});
    // At speed 10 the missile is near z = 6 by now, past the friend at 4 and still short of the
    // hero at 12.
    tw.RunSeconds(0.6f);
    EXPECT_TRUE(missile->gameObject()->activeSelf()) << "an enemy's missile passes through enemies";
    EXPECT_FLOAT_EQ(Lost(*friendOfSender), 0);
    tw.RunSeconds(1.0f);
    EXPECT_GT(Lost(*hero), 0);
    EXPECT_FALSE(missile->gameObject()->activeSelf()) << "delivered and reset";
    EXPECT_EQ(Shown("Explosion"), 1) << "the end effect shows once, at the impact";
}

TEST_F(AreaBlastTest, AUnitTouchingTheZoneTwiceInOneWindowIsHitOnce) {
    DetectorHandler* hero = MakeVictim(RoleType::Player, 100, 0, {0, 0, -30});
    hero->_baseAttack = 10;
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1, {1, 0, 0});
    AreaDetectorHandler* blast = MakeMissile();
    // The blast is due 0.2 s after launch, so at 0.21 s its zone has just opened and the touches
    // sent below fall inside the window.
    blast->LaunchBoom(hero, {}, 0.2f, 1);
    tw.RunSeconds(0.21f);
    auto* zone = blast->areaNode->collider();
    ASSERT_TRUE(zone->enabled());
    // The same unit enters twice, yet it must stand in the target list once. Its 1000 health keeps
    // it alive, so a second hit would show as a larger loss.
    eng::World::Get().SendTriggerEnter(*blast->areaNode->gameObject(), enemy->GetComponent<eng::CapsuleCollider>());
    eng::World::Get().SendTriggerEnter(*blast->areaNode->gameObject(), enemy->GetComponent<eng::CapsuleCollider>());
    tw.RunSeconds(0.15f);
    EXPECT_EQ(blast->areaNode->_targets.size(), 1u);
    const float once = Lost(*enemy);
    EXPECT_GT(once, 0);
    tw.RunSeconds(1);
    EXPECT_FLOAT_EQ(Lost(*enemy), once) << "a standing blast goes off once";
    EXPECT_TRUE(blast->gameObject()->activeSelf()) << "and stays shown for its 6 s";
    tw.RunSeconds(5);
    EXPECT_FALSE(blast->gameObject()->activeSelf());
}

}  // namespace
