// What a fall sets off: an enemy's death rule by role, the hero's end when nothing revives it,
// and the reactions and texts of hits that do not kill.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "support/FakeBattleContext.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/BodyNode.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/SoundHandler.h"
#include "battle/enemies/EnemyAIController.h"
#include "battle/skills/BattleSkillManager.h"

namespace {

using combat_testing::CombatTest;

// Sets up a hub with a hero in it, for tests that strike units and look at what the fall or the
// hit sets off. Outcomes are read from shared places such as the sound list, the counters and the
// game-over flag, so tests reset them or compare with an earlier value where it matters.
class DeathRulesTest : public CombatTest {
protected:
    // Must stay declared above hero, whose initialiser stores the new fighter in this hub.
    BattleManager* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    DetectorHandler* hero = HeroOfTheHub();

    DetectorHandler* HeroOfTheHub() {
        // An attack of 10000 fells the 50-point enemies in one blow, yet leaves those with a
        // million standing.
        auto* h = MakeFighter(RoleType::Player, 100, 10000);
        h->teamIndex = -1;
        hub->player = h;
        return h;
    }
    bool Played(const std::string& prefix) {
        for (const std::string& name : SoundHandler::Get().played())
            if (name.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(DeathRulesTest, AnEnemysFallByRole) {
    struct Case {
        const char* name;
        RoleType role;
        const char* sound;  // null: none
        bool removedLater;
        int killsCounted;
        int bossDisplays;
    };
    const Case cases[] = {
        {"soldier", RoleType::Enemy_Normal, nullptr, false, 0, 0},
        {"mini-boss", RoleType::Enemy_MiniBoss, "enemy_drop_coin_1", true, 1, 0},
        {"zombie", RoleType::Enemy_Zombie, "Attack/Blood", false, 1, 0},
        {"boss", RoleType::Enemy_Boss, "enemy_drop_coin_1", true, 0, 1},
    };
    // a stand-in for the hub's context hears of the bosses that fall
    testing_support::FakeBattleContext context;
    context.hero = hero;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The context outlives the cases, so a boss from an earlier row would otherwise be counted
        // again; the kill counter is static and needs the same.
        context.bossesDefeated.clear();
        BattleBase::killedEnemyInThisMission = 0;
        auto* enemy = MakeFighter(c.role, 50);
        AnimatorHandler* animator = AddAnimator(enemy);
        // A bystander, to show that the fall takes just the fallen enemy out of the hub's list.
        auto* other = MakeFighter(RoleType::Enemy_Normal, 50);
        hub->enemys = {enemy, other};
        // Becomes null once the object is destroyed, which is how removal is detected below. The
        // plain enemy pointer must not be used after that wait.
        eng::Handle<eng::GameObject> body = enemy->gameObject();
        HpBarHandler* bar = enemy->hpBar();
        tw.RunFrames(1);
        // Queued right before the hit that is to consume it; the highest draw fails the critical
        // roll.
        NextDraw(99);  // no critical
        enemy->GetHit(hero, {}, std::nullopt);
        ASSERT_TRUE(enemy->IsDead());
        ASSERT_EQ(hub->enemys.size(), 1u);
        EXPECT_EQ(hub->enemys.front().get(), other);
        EXPECT_EQ(enemy->gameObject()->layer(), 25);
        EXPECT_TRUE(animator->GetBoolAnimationParameter("Dead"));
        EXPECT_TRUE(bar->IsFree()) << "the bar is released at the fall";
        EXPECT_EQ(BattleBase::killedEnemyInThisMission, c.killsCounted);
        EXPECT_EQ(static_cast<int>(context.bossesDefeated.size()), c.bossDisplays);
        if (!context.bossesDefeated.empty()) {
            EXPECT_EQ(context.bossesDefeated.front(), enemy);
        }
        EXPECT_EQ(c.sound != nullptr && Played(c.sound), c.sound != nullptr);
        tw.RunSeconds(5.1f);
        EXPECT_EQ(!body, c.removedLater);
        // Bodies that are not removed by their own rule are cleared here, so they do not stand
        // around in the next case.
        if (body) eng::Object::Destroy(body.get());
    }
}

TEST_F(DeathRulesTest, TheHerosEndWhenNothingRevivesIt) {
    struct Case {
        const char* name;
        int heroId;
        const char* sound;
    };
    for (const Case& c : {Case{"regular hero", 15001, "Dead/Boy_Die_1"}, Case{"the cat", 15007, "VeshiSound/meow5"}}) {
        SCOPED_TRACE(c.name);
        // The flag is static and the first case sets it, so without the reset the second would
        // pass on a stale value.
        BattleManager::isGameOver = false;
        auto item = std::make_shared<GameItem>();
        item->itemId = c.heroId;
        // The death sound follows the hero item worn in the profile, not the fighter object, so
        // the item has to be in place before the hit.
        Equip(EquipSlot::Hero, item);
        auto* fallen = MakeFighter(RoleType::Player, 100);
        AnimatorHandler* animator = AddAnimator(fallen);
        tw.RunFrames(1);
        // The counter lives in a singleton and keeps growing over the cases, hence the comparison
        // with its earlier value.
        const int deathsBefore = BattleQuestCounterManager::Get()._counters[QuestCounterType::No_Dead];
        auto* brute = MakeFighter(RoleType::Enemy_Normal, 100, 500);
        fallen->GetHit(brute, {}, std::nullopt);
        EXPECT_TRUE(fallen->IsDead());
        EXPECT_TRUE(BattleManager::isGameOver);
        EXPECT_TRUE(animator->GetBoolAnimationParameter("Dead"));
        EXPECT_EQ(BattleQuestCounterManager::Get()._counters[QuestCounterType::No_Dead], deathsBefore + 1);
        EXPECT_EQ(SoundHandler::Get().played().back(), c.sound);
    }
}

TEST_F(DeathRulesTest, ARevivedHeroNeitherEndsTheGameNorPlaysItsDeath) {
    BattleSkillManager::extraLife = 1;
    testing_support::FakeBattleContext context;
    // The revival happens within the hit: 500 damage empties the 100 points, the callback refills
    // them, and by the time GetHit returns the hero is alive.
    context.onRevive = [this](int, bool) { hero->currentHp = hero->MaxHp(); };
    auto* brute = MakeFighter(RoleType::Enemy_Normal, 100, 500);
    hero->GetHit(brute, {}, std::nullopt);
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FALSE(BattleManager::isGameOver);
    EXPECT_FALSE(Played("Dead/"));
}

TEST_F(DeathRulesTest, AHitShowsItsDamageAndTheHerosMeleeSwingSounds) {
    // A million hit points keep the enemy alive, so the results are those of a hit and not of a
    // fall.
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 1e6f);
    // Replaces the fixture's 10000 with a number easy to recognise in the text; a critical hit
    // would change it, so the draw rules that out.
    hero->_baseAttack = 37;
    NextDraw(99);
    enemy->GetHit(hero, {1, 2, 3}, std::nullopt);
    const auto& texts = PSEffectManager::Get().shownTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "37");
    EXPECT_TRUE(Played("Attack/Sword_Hit"));
}

TEST_F(DeathRulesTest, ABossEasesItsHitLayerDownWhileAttackingAndBackOtherwise) {
    struct Case {
        const char* name;
        const char* playing;
        float weightAfter;
    };
    for (const Case& c : {Case{"attacking", "Attack", 0.3f}, Case{"standing", "Idle", 0.9f}}) {
        SCOPED_TRACE(c.name);
        auto* boss = MakeFighter(RoleType::Enemy_Boss, 1e6f);
        // The weight the hit layer returns to when the boss is not attacking; during an attack it
        // settles at 0.3.
        boss->ori_GetHitLayerValue = 0.9f;
        AnimatorHandler* animator = AddAnimator(boss);
        auto* body = boss->gameObject()->AddComponent<BodyNode>();
        body->lockPoint = eng::GameObject::Create("lock", boss->transform())->transform();
        tw.RunFrames(1);
        animator->Play(c.playing, 0, 0);
        // Lets the animator take up the requested state, since the hit's outcome depends on what
        // is playing.
        tw.RunFrames(1);
        NextDraw(99);
        boss->GetHit(hero, {}, std::nullopt);
        // The weight is eased rather than set at once, so it is read after 0.3 s, 15 frames.
        tw.RunSeconds(0.3f);
        EXPECT_NEAR(animator->getAnimator()->GetLayerWeight(1), c.weightAfter, 1e-4f);
    }
}

TEST_F(DeathRulesTest, TheHerosMeleeThrowsAnEnemyOffItsFeetForAMomentButAShotDoesNot) {
    struct Case {
        const char* name;
        SkillTreeType skill;
        bool thrown;
    };
    for (const Case& c : {Case{"melee", SkillTreeType::None, true}, Case{"shot", SkillTreeType::isGunFire, false}}) {
        SCOPED_TRACE(c.name);
        auto* enemy = MakeFighter(RoleType::Enemy_Normal, 1e6f);
        AnimatorHandler* animator = AddAnimator(enemy);
        // Switched on beforehand so that the throw can be seen turning it off and the recovery
        // turning it on again.
        animator->getAnimator()->set_applyRootMotion(true);
        tw.RunFrames(1);
        NextDraw(99);
        enemy->GetHit(hero, {}, DamageInfo(c.skill));
        EXPECT_EQ(animator->GetBoolAnimationParameter("GetHit"), c.thrown);
        EXPECT_EQ(animator->getAnimator()->applyRootMotion(), !c.thrown);
        // The throw is over within 0.35 s. For the shot the same checks confirm that nothing
        // changes late.
        tw.RunSeconds(0.35f);
        EXPECT_FALSE(animator->GetBoolAnimationParameter("GetHit"));
        EXPECT_TRUE(animator->getAnimator()->applyRootMotion());
    }
}

}  // namespace

namespace {

TEST_F(DeathRulesTest, AHitWakesTheEnemyControllerAndItsDeathStopsIt) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    auto* ai = enemy->gameObject()->AddComponent<EnemyAIController>();
    // Any speed above zero will do, so that the drop to 0 at death is visible.
    ai->maxSpeed = 3;
    hero->_baseAttack = 10;
    NextDraw(99);
    enemy->GetHit(hero, {}, std::nullopt);
    EXPECT_FLOAT_EQ(ai->_detectClosestRange, 1000.0f);
    EXPECT_TRUE(ai->isAttacking) << "a melee hit sets it attacking";
    // The hero's shooting attack is still 10000, as only the melee value was lowered. An unblocked
    // shot would kill, so the 90 left by the first hit proves the block.
    ai->noShootDmg = true;
    tw.RunSeconds(0.2f);
    enemy->GetHit(hero, {}, DamageInfo(SkillTreeType::isGunFire));
    EXPECT_FLOAT_EQ(enemy->currentHp, 90.0f) << "the controller blocks shots";
    // Enough for the melee hit to finish the remaining 90 points; the block on shots does not stop
    // it.
    hero->_baseAttack = 1000;
    NextDraw(99);
    enemy->GetHit(hero, {}, std::nullopt);
    ASSERT_TRUE(enemy->IsDead());
    EXPECT_FALSE(ai->enabled());
    EXPECT_FLOAT_EQ(ai->maxSpeed, 0.0f);
}

}  // namespace
