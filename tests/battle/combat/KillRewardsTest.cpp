// What a kill by the hero gives: the special skill's charge, the short attack boosts, the
// tower's heal of the other hero, the fire nova; and the Christmas snowmen that rise again.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "support/FakeBattleContext.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SpecialMagicSkill.h"

namespace {

using combat_testing::CombatTest;

// Holds a hero strong enough to kill with one hit and an emblem that collects the charge. The
// members are built before SetUp runs and in the order they are declared: context has to stand
// above hero, because Hero() writes to it.
class KillRewardsTest : public CombatTest {
protected:
    testing_support::FakeBattleContext context;
    DetectorHandler* hero = Hero();
    QV_SpecialMagicSkill* emblem = eng::GameObject::Create("Emblem")->AddComponent<QV_SpecialMagicSkill>();

    DetectorHandler* Hero() {
        auto* h = MakeFighter(RoleType::Player, 100, 1000);
        h->teamIndex = -1;
        context.hero = h;
        return h;
    }
    // A foe of the hero killed by one hit of that kind.
    void Kill(SkillTreeType skill = SkillTreeType::None, RoleType role = RoleType::Enemy_Normal) {
        // The packet names only the kind of hit and no damage, so the hero's attack of 1000 is
        // used against 10 hit points. The function returns void because ASSERT_TRUE can leave it
        // early.
        auto* foe = MakeFighter(role, 10);
        NextDraw(99);  // no critical
        foe->GetHit(hero, {}, DamageInfo(skill));
        ASSERT_TRUE(foe->IsDead());
    }
};

TEST_F(KillRewardsTest, EveryKillByTheHeroChargesTheSpecialSkill) {
    struct Case {
        const char* name;
        bool fast;
        float emblemRune;
        float charge;
    };
    // A kill gives 10, doubled by the fast restore. The rune adds 55 percent and the result is
    // cut: 15.5 becomes 15. With both, 20 * 1.55 = 31; cutting before the doubling would give 30.
    const Case cases[] = {
        {"plain", false, 0, 10},
        {"fast restore", true, 0, 20},
        {"emblem rune", false, 0.55f, 15},
        {"both", true, 0.55f, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The charge adds up from kill to kill, so it is cleared to let each row show one kill.
        emblem->_currentValue = 0;
        BattleSkillManager::restoreMagicFast = c.fast;
        battle->runes[RuneAffectType::EmblemFaster_Percent] = c.emblemRune;
        Kill();
        EXPECT_FLOAT_EQ(emblem->_currentValue, c.charge);
    }
    emblem->_currentValue = 0;
    auto* other = MakeFighter(RoleType::Enemy_Normal, 10);
    other->GetHit(MakeFighter(RoleType::Enemy_Normal, 10, 100), {}, std::nullopt);
    EXPECT_FLOAT_EQ(emblem->_currentValue, 0.0f) << "only the hero's kills charge it";
}

TEST_F(KillRewardsTest, MeleeKillBoostsStackForTwoSecondsAndAShotKillNeedsItsOwnSkill) {
    BattleSkillManager::MeleeKillAddAttack = true;
    Kill();
    Kill();
    // Each melee kill adds 0.2 to both attack values, and one frame has to pass before the sum
    // shows in buffData.
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(hero->buffData.attack, 0.4f);
    EXPECT_FLOAT_EQ(hero->buffData.ShootAttack, 0.4f);
    Kill(SkillTreeType::isGunFire);
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(hero->buffData.attack, 0.4f) << "a shot kill takes the magic kill skill";
    // Runs past the two seconds of the boosts. The check allows a tiny remainder, since adding and
    // removing floats need not end at exactly 0.
    tw.RunSeconds(2.1f);
    EXPECT_NEAR(hero->buffData.attack, 0.0f, 1e-6f);
    EXPECT_NEAR(hero->buffData.ShootAttack, 0.0f, 1e-6f);
}

TEST_F(KillRewardsTest, TheTowersOtherHeroGainsTheSkillsHealTruncated) {
    battle->mode = MultiPlayMode::UnlimitedTower;
    battle->towerSkills[UnlimitedTowerSkill::KillEnemyRestoreOtherHeroHp] = 12.7f;
    // The fake rules must be alive when the foe falls, as they record the heal: 12.7 arrives as
    // 12.
    testing_support::FakeModeRules tower;
    Kill();
    EXPECT_EQ(tower.towerRestores, std::vector<int>{12});
}

TEST_F(KillRewardsTest, TheFireNovaFiresARingOfBulletsForTheHeroAtTheFallenUnit) {
    BattleSkillManager::deathNova = true;
    auto* foe = MakeFighter(RoleType::Enemy_Normal, 10);
    foe->transform()->SetPosition({5, 3, 2});
    NextDraw(99);
    foe->GetHit(hero, {}, std::nullopt);
    eng::GameObject* nova = eng::GameObject::Find("DeathNova");
    ASSERT_NE(nova, nullptr);
    EXPECT_TRUE(nova->activeSelf());
    // The nova keeps the x and z of the fallen unit but stands at height 1, not at the unit's 3.
    EXPECT_EQ(nova->transform()->position(), (eng::Vector3{5, 1, 2}));
    auto* shooter = nova->GetComponentInChildren<ProjectileDetector>(true);
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(shooter->owner.get(), hero);
    EXPECT_EQ(eng::World::Get().FindObjectsOfType<ProjectileMover>().size(), 8u) << "one ring, fired once";
    // After 3.1 seconds the nova is switched off but not destroyed, so the pointer found earlier
    // can still be read.
    tw.RunSeconds(3.1f);
    EXPECT_FALSE(nova->activeSelf()) << "back in its pool";
}

TEST_F(KillRewardsTest, AChristmasSnowmanRisesAfterThreeSecondsAndTheBossSnowmanEndsTheRun) {
    battle->mode = MultiPlayMode::MerryXMas;
    testing_support::FakeModeRules christmas;
    // References to the fake's own lists, so entries added by later hits are seen without asking
    // again.
    const std::vector<DetectorHandler*>& moved = christmas.snowMenMoved;
    const std::vector<int>& results = christmas.merryXMasResults;
    auto* snowman = MakeFighter(RoleType::Enemy_Normal, 3);
    // The hero's attack of 1000 is ignored here: three hits take 3 hit points down to 0, and even
    // then the snowman does not count as dead.
    for (int hit = 0; hit < 3; ++hit) {
        snowman->GetHit(hero, {}, std::nullopt);
        tw.RunSeconds(0.05f);
    }
    EXPECT_FLOAT_EQ(snowman->currentHp, 0.0f) << "one hit point a hit";
    EXPECT_FALSE(snowman->IsDead());
    tw.RunSeconds(3);
    EXPECT_FLOAT_EQ(snowman->currentHp, 1.0f);
    EXPECT_TRUE(snowman->isInvincible);
    EXPECT_EQ(moved, std::vector<DetectorHandler*>{snowman});
    snowman->GetHit(hero, {}, std::nullopt);
    EXPECT_FLOAT_EQ(snowman->currentHp, 1.0f) << "a risen snowman is not hit again";

    auto* boss = MakeFighter(RoleType::Enemy_Boss, 1);
    // The boss has a single hit point, so one hit brings it down. The run's result is checked only
    // after the three-second wait.
    boss->GetHit(hero, {}, std::nullopt);
    tw.RunSeconds(3.1f);
    EXPECT_EQ(results, std::vector<int>{10});
}

}  // namespace
