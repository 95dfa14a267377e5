// The fight tells its screens through the hub's events: every hit on the hero, every kill and
// the boss's fall; the events are there while the hub lives.
#include "battle/session/BattleEvents.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/combat/CombatFixture.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"

namespace {

// Each test gets a fresh hub, made after the base fixture has finished its own set-up. The pointer
// does not own the hub, so it must not be used once a test has destroyed the hub's object.
class BattleEventsTest : public combat_testing::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    }
    static DamageInfo Packet(int damage) {
        DamageInfo info;
        info.damage = damage;
        return info;
    }
    BattleManager* hub = nullptr;
};

TEST_F(BattleEventsTest, TheHubProvidesItsEventsWhileItLives) {
    EXPECT_EQ(BattleEvents::Current(), &hub->events());
    eng::Object::Destroy(hub->gameObject());
    // The destroyed hub is looked for only after a frame has run, which gives the destruction time
    // to take effect.
    tw.RunFrames(1);
    EXPECT_EQ(BattleEvents::Current(), nullptr);
    BattleBase::setRewardGold(3);  // no battle to tell: the value is kept all the same
    EXPECT_EQ(BattleBase::RewardGold(), 3);
}

struct HitRow {
    const char* name;
    RoleType target;
    int damage;
    bool told;
};

TEST_F(BattleEventsTest, EveryHitOnTheHeroIsToldWithItsDamageAndHitsOnOthersAreNot) {
    const HitRow rows[] = {
        {"a graze of the hero", RoleType::Player, 10, true},
        {"a fatal hit on the hero", RoleType::Player, 500, true},
        {"a hit on an enemy", RoleType::Enemy_Normal, 10, false},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        struct Told {
            const DetectorHandler* unit;
            int damage;
        };
        // The list and the listener belong to a single row, so a hit told in one row cannot count
        // in the next.
        std::vector<Told> told;
        const int id = hub->events().heroHit.AddListener(
            [&](const DetectorHandler& unit, const DamageInfo& info) { told.push_back({&unit, info.damage}); });
        auto* target = MakeFighter(row.target, 100);
        // The attacker is taken from the other side, so a hero is struck by an enemy and an enemy
        // by the hero.
        auto* attacker =
            MakeFighter(row.target == RoleType::Player ? RoleType::Enemy_Normal : RoleType::Player, 100, 10);
        target->GetHit(attacker, {}, Packet(row.damage));
        if (row.told) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].unit, target);
            // Without this check the comparison below would also pass if both sides were 0.
            EXPECT_GT(told[0].damage, 0);
            EXPECT_EQ(told[0].damage, target->lastDamage) << "the hit as the hero took it";
        } else {
            EXPECT_TRUE(told.empty());
        }
        // The listener holds a reference to this row's list, so it must go before the list does;
        // otherwise the next row's hit would write to a dead vector.
        hub->events().heroHit.RemoveListener(id);
    }
}

struct KillRow {
    const char* name;
    RoleType role;
    bool boss;
};

TEST_F(BattleEventsTest, EveryKillIsToldAndTheBossesFallToo) {
    const KillRow rows[] = {
        {"a normal enemy", RoleType::Enemy_Normal, false},
        {"a mini-boss", RoleType::Enemy_MiniBoss, false},
        {"the boss", RoleType::Enemy_Boss, true},
    };
    for (const KillRow& row : rows) {
        SCOPED_TRACE(row.name);
        using Units = std::vector<const DetectorHandler*>;
        Units killed, bosses;
        BattleEvents& events = hub->events();
        const int kills = events.enemyKilled.AddListener([&](const DetectorHandler& u) { killed.push_back(&u); });
        const int falls = events.bossDefeated.AddListener([&](const DetectorHandler& u) { bosses.push_back(&u); });
        auto* enemy = MakeFighter(row.role, 50);
        hub->enemys.push_back(enemy);
        auto* hero = MakeFighter(RoleType::Player, 100, 10);
        // 1000 damage against 50 hit points kills in one blow, so one call must raise the events.
        enemy->GetHit(hero, {}, Packet(1000));
        ASSERT_TRUE(enemy->IsDead());
        // Comparing whole lists also catches a kill told twice. The boss has to appear in both
        // lists, the other two enemies only in the first.
        EXPECT_EQ(killed, Units{enemy});
        EXPECT_EQ(bosses, row.boss ? Units{enemy} : Units{});
        events.enemyKilled.RemoveListener(kills);
        events.bossDefeated.RemoveListener(falls);
    }
}

}  // namespace
