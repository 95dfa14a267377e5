// The front of a hit on a unit: the mode rules (the time-attack penalty, the Christmas count,
// the fish game's share), block and miss outcomes, a combat skill's own packet and the
// lightning's trail.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "support/FakeBattleContext.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/ProtectedUnits.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/SoundHandler.h"
#include "platform/ui/Graphic.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/text/GameLanguageManager.h"

namespace {

using combat_testing::CombatTest;

class ReceivingHitTest : public CombatTest {
protected:
    // Leaves the other fields at their defaults, so the tests differ in the damage alone.
    static DamageInfo Packet(int damage) {
        DamageInfo info;
        info.damage = damage;
        return info;
    }
    // Copies the texts in the order in which they were shown, so back() is the latest one.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& shown : PSEffectManager::Get().shownTexts()) texts.push_back(shown.text);
        return texts;
    }
};

// Each case lands a packet of 30 on a hero with 100 hit points. Either five seconds come off the
// clock or nothing happens, and the hit points stay at 100 in both outcomes.
TEST_F(ReceivingHitTest, TimeAttackHitsCostFiveSecondsInsteadOfHitPoints) {
    // Without an attacker the hit counts as a trap, and that is the case in which the trap skill
    // matters.
    struct Case {
        const char* name;
        bool withAttacker;
        bool ended;
        bool invincible;
        bool trapSkill;
        bool penalised;
    };
    const Case cases[] = {
        {"hit by an enemy", true, false, false, false, true},
        {"a trap", false, false, false, false, true},
        {"a trap with the trap skill", false, false, false, true, false},
        {"the run has ended", true, true, false, false, false},
        {"invincible", true, false, true, false, false},
    };
    battle->mode = MultiPlayMode::TimeAttack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is not handed to the hero: being alive is enough for the hit to reach it. A new
        // one for each case starts secondsTakenOff again from zero.
        testing_support::FakeModeRules timeAttack;
        timeAttack.timeAttackEnded = c.ended;
        // The skill list is static and shared, so it is assigned in both branches. Otherwise the
        // trap skill of one case would carry over into the next.
        BattleSkillManager::listOfSkillInt = c.trapSkill ? std::vector<int>{36} : std::vector<int>{};
        auto* hero = MakeFighter(RoleType::Player, 100);
        hero->isBuffInvincible = c.invincible;
        auto* brute = MakeFighter(RoleType::Enemy_Normal, 100, 30);
        // An earlier case may have left "-5s" as the last text. Only a grown list together with
        // that text proves that this hit showed it.
        const size_t textsBefore = Texts().size();
        hero->GetHit(c.withAttacker ? brute : nullptr, {}, Packet(30));
        EXPECT_FLOAT_EQ(hero->currentHp, 100.0f) << "no hit points are lost in the time attack";
        EXPECT_FLOAT_EQ(timeAttack.secondsTakenOff, c.penalised ? 5.0f : 0.0f);
        EXPECT_EQ(Texts().size() > textsBefore && Texts().back() == "-5s", c.penalised);
    }
}

// The timer starts with a green of 0.3, neither red nor white. A reading below 0.2 therefore shows
// the flash, and a final reading of 1 shows that the clock ends white and does not go back to its
// first colour.
TEST_F(ReceivingHitTest, ThePenaltyFlashesTheClockRedAndLeavesItWhite) {
    battle->mode = MultiPlayMode::TimeAttack;
    auto* meter = eng::GameObject::Create("meter");
    auto* timer = eng::GameObject::Create("timer", meter->transform())->AddComponent<eng::Image>();
    auto* icon = eng::GameObject::Create("icon", meter->transform())->AddComponent<eng::Image>();
    auto* enemies = eng::GameObject::Create("enemies", meter->transform());
    timer->SetColor({0.2f, 0.3f, 0.4f, 1});
    testing_support::FakeModeRules timeAttack;
    // The third widget has no Image, so the flash must also cope with an object that has no colour
    // to change.
    timeAttack.timerWidgets = {timer, icon, enemies};
    auto* hero = MakeFighter(RoleType::Player, 100);
    hero->GetHit(MakeFighter(RoleType::Enemy_Normal, 100, 30), {}, Packet(30));
    tw.RunSeconds(0.08f);
    EXPECT_LT(timer->color().g, 0.2f) << "red at the turn of the flash";
    EXPECT_FLOAT_EQ(timer->color().r, 1.0f);
    tw.RunSeconds(0.5f);
    EXPECT_NEAR(timer->color().g, 1.0f, 1e-4f);
    EXPECT_NEAR(icon->color().b, 1.0f, 1e-4f);
    EXPECT_NEAR(timer->transform()->localScale().x, 1.0f, 1e-4f);
    const auto& shown = PSEffectManager::Get().shownTexts();
    // The text must still be on screen when the flash is over, 0.58 s after the hit.
    const bool onScreen = std::any_of(shown.begin(), shown.end(), [](const auto& t) { return t.onScreen && t.text == "-5s"; });
    EXPECT_TRUE(onScreen);
}

// The packet of 30 would show in the hit points if the mode let it through. Instead the rules
// count one hit.
TEST_F(ReceivingHitTest, InTheChristmasModeAHitOnTheHeroOnlyCounts) {
    battle->mode = MultiPlayMode::MerryXMas;
    testing_support::FakeModeRules christmas;
    auto* hero = MakeFighter(RoleType::Player, 100);
    hero->GetHit(MakeFighter(RoleType::Enemy_Normal, 100, 30), {}, Packet(30));
    EXPECT_EQ(christmas.merryXMasHits, 1);
    EXPECT_FLOAT_EQ(hero->currentHp, 100.0f);
}

// The loss is taken from the maximum and the packet's damage is ignored. Of 1000 it is 300, which
// leaves 700. Of 333 it is 99.9, cut to 99, which leaves 234.
TEST_F(ReceivingHitTest, TheFishGameTakesThirtyPercentForAHitWithoutAttacker) {
    battle->mode = MultiPlayMode::FishGame;
    struct Case {
        const char* name;
        float maxHp;
        int packetDamage;
        float after;
    };
    for (const Case& c : {Case{"small packet", 1000, 5, 700}, Case{"truncated share", 333, 9999, 234}}) {
        SCOPED_TRACE(c.name);
        auto* fish = MakeFighter(RoleType::Enemy_Normal, c.maxHp);
        fish->GetHit(nullptr, {}, Packet(c.packetDamage));
        EXPECT_FLOAT_EQ(fish->currentHp, c.after);
    }
}

// Two outcomes in one test: an enemy that takes no damage from shots blocks the hero's gunfire,
// then an enemy strikes the hero while he is invincible and misses.
TEST_F(ReceivingHitTest, BlockAndMissShowTheirTextsAndChangeNoHitPoints) {
    auto* hero = MakeFighter(RoleType::Player, 100, 30);
    hero->teamIndex = -1;
    auto* shielded = MakeFighter(RoleType::Enemy_Normal, 100);
    shielded->noShootDmg = true;
    shielded->shieldPoint = eng::GameObject::Create("shield", shielded->transform())->transform();
    auto* body = shielded->gameObject()->AddComponent<BodyNode>();
    // The packet is marked as gunfire because noShootDmg is about shots.
    shielded->GetHit(hero, {}, DamageInfo(SkillTreeType::isGunFire));
    EXPECT_FLOAT_EQ(shielded->currentHp, 100.0f);
    EXPECT_EQ(body->hitReactionsRunning(), 1) << "the block jolts the body";
    EXPECT_EQ(Texts().back(), GameLanguageManager::GetStringById(1501));
    EXPECT_EQ(PSEffectManager::Get().shownEffects().back(), "Blood_HitHeavyWeapon");
    const std::string blockSound = SoundHandler::Get().played().back();
    // rfind with position 0 looks for a match at the start only, so this checks the prefix and
    // leaves the rest of the sound's name open.
    EXPECT_EQ(blockSound.rfind("OrlenSound/Block_", 0), 0u) << blockSound;

    hero->isBuffInvincible = true;
    hero->GetHit(MakeFighter(RoleType::Enemy_Normal, 100, 30), {}, std::nullopt);
    EXPECT_FLOAT_EQ(hero->currentHp, 100.0f);
    EXPECT_EQ(Texts().back(), GameLanguageManager::GetStringById(1500));
}

// The two attacks differ, 10 and 50, so the loss tells which one was used: 1000 - 50 = 950. The
// follower's hit must then deal its own 7, which leaves 943.
TEST_F(ReceivingHitTest, ACombatSkillSwingCarriesTheSkillsKindUnlessItIsAFollowersHit) {
    auto* hero = MakeFighter(RoleType::Player, 100, 10);
    hero->_baseShootAttack = 50;
    hero->teamIndex = -1;
    AnimatorHandler* animator = AddAnimator(hero);
    tw.RunFrames(1);
    animator->Play("CombatSkill", 0, 0);
    animator->SetAnimatorParameter("CombatSkillType", static_cast<float>(SkillTreeType::isGunFire));
    tw.RunFrames(1);
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 1000);
    enemy->gameObject()->set_tag("Enemy");
    DetectData record;
    record.target = enemy->gameObject();
    // Fixes the next random draw, so the damage is the same in every run.
    NextDraw(99);
    hero->DamageAttach(record);
    EXPECT_FLOAT_EQ(enemy->currentHp, 950.0f) << "the skill's shot kind takes the shooting attack";
    tw.RunSeconds(0.2f);
    // The animator's skill parameter is still set to gunfire when this second hit lands. The
    // packet's Follower type is what keeps its damage of 7 from being replaced by the hero's
    // attack.
    DamageInfo follower;
    follower.type = DamageType::Follower;
    follower.damage = 7;
    record.damageInfo = follower;
    hero->DamageAttach(record);
    EXPECT_FLOAT_EQ(enemy->currentHp, 943.0f);
}

TEST_F(ReceivingHitTest, TheLightningTrailRunsAlongTheChainAndIsReleasedAtItsEnd) {
    auto* struck = MakeFighter(RoleType::Enemy_Normal, 1000);
    auto* next = MakeFighter(RoleType::Enemy_Normal, 1000);
    next->transform()->SetPosition({4, 0, 0});
    testing_support::FakeBattleContext context;
    // The chain finds its next unit among the context's enemies, so both must be listed before the
    // strike.
    context.enemies = {struck, next};
    // The struck unit stands at the origin and the next one at x = 4. The trail therefore moves
    // along x, and a positive x shows that it has left its start.
    struck->Lightning(100, 99, nullptr);
    eng::GameObject* trail = eng::GameObject::Find("LineRend_Electrified_Trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_EQ(trail->transform()->parent(), struck->transform());
    tw.RunSeconds(0.06f);
    EXPECT_GT(trail->transform()->position().x, 0.0f) << "on its way to the next unit";
    tw.RunSeconds(0.2f);
    // The second unit loses 90 of its 1000 when the trail has arrived, not at the moment of the
    // strike.
    EXPECT_FLOAT_EQ(next->currentHp, 910.0f);
    // The trail is switched off and detached but not destroyed, so it no longer depends on the
    // struck unit and this pointer can still be read.
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_EQ(trail->transform()->parent(), nullptr);
}

}  // namespace
