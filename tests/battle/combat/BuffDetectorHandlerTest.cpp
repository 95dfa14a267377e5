/*
 * Drives a unit's buffs through their life: added by chance, ticking, changing the unit, and taken
 * off again. Many tests call ActiveBuff by hand, one call standing for one tick of 0.25 s, while
 * the burn test lets the world's frames do the ticking. A RecordingUnit plays the fighter and
 * keeps the hits and slows the buffs cause; stat bonuses are read back from its buffData. The
 * fixture's pushed draws settle the chance rolls, and a FakeBattleContext takes effect by being
 * constructed, so where it is declared matters.
 */
#include "battle/combat/BuffDetectorHandler.h"

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "battle/effects/EffectTemplates.h"
#include "data/settings/GameSettings.h"
#include "platform/render/ParticleSystem.h"
#include "support/FakeBattleContext.h"
#include "battle/combat/DetectorHandler.h"

namespace {

using combat_testing::CombatTest;

// A unit that records the hits it takes and the slows asked of its controller.
class RecordingUnit final : public DetectorHandler {
public:
    // Type and damage of the main hit, in the order taken; the elements that come with a hit are
    // not kept.
    std::vector<std::pair<DamageType, int>> hits;
    std::vector<float> slows;
    // While false, SlowController reports that nothing took the slow, and a frostbite then goes to
    // the animator, as it does for the hero.
    bool hasController = false;

    void DoGetHit(DetectorHandler* attacker, eng::Vector3 pos, DamageInfo info, std::vector<DamageInfo> elements,
                  bool isBalance) override {
        // Noted before the base class runs, so the entry holds the damage asked for, not what was
        // taken. The base must still be called, since tests also read the hit points it takes off.
        hits.emplace_back(info.type, info.damage);
        DetectorHandler::DoGetHit(attacker, pos, info, std::move(elements), isBalance);
    }
    bool SlowController(float ratio) override {
        if (hasController) slows.push_back(ratio);
        return hasController;
    }
};

class BuffDetectorHandlerTest : public CombatTest {
protected:
    // 13 x 0.02 s = 0.26 s, just over one tick of 0.25 s. The surplus adds up to 0.05 s over the
    // burn test's five passes, too little to fit a second tick into one of them.
    static constexpr int kFramesPerPass = 13;  // 13 frames of 0.02 s: one tick pass each

    // 1000 hit points keep the sums easy, 5 percent being 50, and leave the unit standing after
    // the small hits used here.
    RecordingUnit* Unit(RoleType role = RoleType::Enemy_Normal, float hp = 1000) {
        return MakeFighter<RecordingUnit>(role, hp);
    }
    void Pass(int n = 1) { tw.RunFrames(kFramesPerPass * n); }
};

TEST_F(BuffDetectorHandlerTest, ElementBurnHitsOnEveryOneOfFourTicksThenEnds) {
    auto* unit = Unit();
    auto* buffs = unit->buffDetector();
    buffs->QV_AddBuff(BuffType::Burning, 10, nullptr);
    for (int tick = 1; tick <= 4; ++tick) {
        Pass();
        SCOPED_TRACE(tick);
        // Has to stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_EQ(unit->hits.size(), static_cast<size_t>(tick));
        EXPECT_EQ(unit->hits.back(), std::make_pair(DamageType::Burning, 10));
    }
    // The fourth hit does not take the buff off. It stays listed until the next tick, which
    // removes it without a fifth hit, so the loss is 4 x 10 and 960 remain.
    ASSERT_NE(buffs->Find(BuffType::Burning), nullptr);
    Pass();
    EXPECT_EQ(buffs->Find(BuffType::Burning), nullptr);
    EXPECT_EQ(unit->hits.size(), 4u);
    EXPECT_FLOAT_EQ(unit->currentHp, 960.0f);
}

TEST_F(BuffDetectorHandlerTest, InvincibleForTwoEffectTicks) {
    auto* unit = Unit(RoleType::Player);
    auto* buffs = unit->buffDetector();
    buffs->AddBuffByPercentageValue(BuffType::Invincible, 1, 2, 100, 0);
    // The pointer is copied out of the list because the last ActiveBuff empties the list, and the
    // loop still reads the count after that call.
    auto buff = buffs->buffs.front();
    buffs->ActiveBuff(buff);  // first tick: activation and the timing step
    EXPECT_TRUE(unit->isBuffInvincible);
    EXPECT_EQ(buff->count, 2.0f);
    int effects = 0;
    // Numbers the calls after the first. With 1 s between effects, they fall on the fourth and
    // eighth calls overall, which are loop calls 3 and 7. Loop call 11 empties the list and the
    // counter leaves at 12, so removal comes 11 x 0.25 s = 2.75 s after the first tick.
    int ticksToRemoval = 1;
    for (; !buffs->buffs.empty(); ++ticksToRemoval) {
        const float before = buff->count;
        buffs->ActiveBuff(buff);
        if (buff->count < before) {
            ++effects;
            EXPECT_TRUE(ticksToRemoval == 3 || ticksToRemoval == 7) << ticksToRemoval;
        }
    }
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(ticksToRemoval, 12) << "removed 2.75 s after the first tick";
    EXPECT_FALSE(unit->isBuffInvincible);
}

TEST_F(BuffDetectorHandlerTest, ChanceBoundary) {
    struct Case {
        float chance;
        int draw;
        bool added;
    };
    // The buff is added when the draw, 0 to 99, is below the chance: 49 passes at 50 but 50 does
    // not. Hence chance 0 fails even on the lowest draw and 100 passes on the highest.
    const Case cases[] = {{50, 49, true}, {50, 50, false}, {0, 0, false}, {100, 99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chance << " vs " << c.draw);
        auto* buffs = Unit()->buffDetector();
        NextDraw(c.draw);
        buffs->AddBuffByPercentageValue(BuffType::Powerup_Defense, 1, 1, c.chance, 5);
        EXPECT_EQ(buffs->buffs.size(), c.added ? 1u : 0u);
    }
}

TEST_F(BuffDetectorHandlerTest, NewerBuffOfAKindReplacesTheOlderInPlaceKeepingItsEffect) {
    auto* buffs = Unit()->buffDetector();
    buffs->AddBuffByPercentageValue(BuffType::Healing, 1, 1, 100, 1);
    buffs->QV_AddBuff(BuffType::Poisoned, 5, nullptr);
    buffs->AddBuffByPercentageValue(BuffType::Powerup_Defense, 1, 1, 100, 1);
    // The middle of three buffs is used, so a replacement that was appended or moved would show up
    // at index 1. It is activated first so that there is an effect to keep.
    buffs->ActiveBuff(buffs->buffs[1]);
    auto effect = buffs->buffs[1]->effectObject;
    ASSERT_TRUE(effect);
    buffs->QV_AddBuff(BuffType::Poisoned, 8, nullptr);
    ASSERT_EQ(buffs->buffs.size(), 3u);
    EXPECT_EQ(buffs->buffs[1]->value, 8);
    EXPECT_TRUE(buffs->buffs[1]->hasActive);
    EXPECT_EQ(buffs->buffs[1]->effectObject, effect);
}

TEST_F(BuffDetectorHandlerTest, BurnAndPoisonShowTheirEffectFromQualityOneOn) {
    struct Case {
        BuffType type;
        int quality;
        const char* effect;  // null: none shown
    };
    const Case cases[] = {
        {BuffType::Burning, 0, nullptr},
        {BuffType::Burning, 1, "Buff_Burning"},
        {BuffType::Poisoned, 0, nullptr},
        {BuffType::Poisoned, 2, "Buff_Poisoned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at quality " << c.quality);
        // Set before ActiveBuff, the call after which the effect object is looked for. At quality
        // 0 the buff still becomes active, just without an effect.
        GameSettings::QualitySettingNum = c.quality;
        auto* buffs = Unit()->buffDetector();
        buffs->QV_AddBuff(c.type, 5, nullptr);
        ASSERT_EQ(buffs->buffs.size(), 1u);
        buffs->ActiveBuff(buffs->buffs[0]);
        EXPECT_TRUE(buffs->buffs[0]->hasActive);
        const auto& effect = buffs->buffs[0]->effectObject;
        EXPECT_EQ(effect ? effect->name() : std::string("none"), c.effect ? c.effect : "none");
    }
}

// A burning, frozen or poisoned fighter shows it: sparks of the status's colour around its
// body while the status stands, gone with it.
TEST_F(BuffDetectorHandlerTest, StatusesShowTheColourOfTheirKindAroundTheBodyUntilTheyEnd) {
    struct Case {
        BuffType type;
        const char* name;
        // Compares the order of the channels rather than exact values, so a shade can be tuned as
        // long as the hue stays recognisable.
        bool (*hue)(eng::Color);
    };
    const Case cases[] = {
        {BuffType::Burning, "burning: orange", [](eng::Color c) { return c.r > c.g && c.g > c.b; }},
        {BuffType::Frostbite, "frostbite: icy blue", [](eng::Color c) { return c.b > c.g && c.g > c.r; }},
        {BuffType::Poisoned, "poisoned: violet", [](eng::Color c) { return c.b > c.r && c.r > c.g; }},
    };
    // At quality 0 burning and poison have no effect object, and there would be nothing to
    // inspect.
    GameSettings::QualitySettingNum = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUnit* unit = Unit();
        auto* buffs = unit->buffDetector();
        buffs->QV_AddBuff(c.type, 5, nullptr);
        ASSERT_EQ(buffs->buffs.size(), 1u);
        buffs->ActiveBuff(buffs->buffs[0]);
        // A handle rather than a plain pointer, since the object may be destroyed by the removal
        // and is asked about afterwards.
        eng::Handle<eng::GameObject> effect = buffs->buffs[0]->effectObject;
        ASSERT_TRUE(effect);
        eng::Transform* look = effect->transform()->Find(effect_templates::kStatusLookName);
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->localPosition().y, effect_templates::kStatusLookHeight) << "around the body, not the feet";
        auto* sparks = look->gameObject()->GetComponent<eng::ParticleSystem>();
        ASSERT_NE(sparks, nullptr);
        EXPECT_TRUE(c.hue(sparks->main.startColor));
        EXPECT_GT(sparks->emission.rateOverTime, 0.0f) << "it lasts as the status lasts";
        tw.RunFrames(10);
        EXPECT_GT(sparks->particleCount(), 0);
        buffs->RemoveAllBuff();
        tw.RunFrames(1);
        // Either outcome passes: the object destroyed, or kept but switched off.
        EXPECT_FALSE(effect && effect->activeInHierarchy()) << "gone with the status";
    }
}

TEST_F(BuffDetectorHandlerTest, RemoveAllRunsEveryRemoval) {
    auto* unit = Unit();
    auto* buffs = unit->buffDetector();
    buffs->AddBuffByRealValue(BuffType::Powerup_Defense, 0.25f, 5, 100, 7);
    buffs->AddBuffByRealValue(BuffType::Invincible, 0.25f, 5, 100, 0);
    buffs->AddBuffByRealValue(BuffType::Powerup_RunSpeed, 0.25f, 5, 100, 20);
    // Walks a copy, because ActiveBuff can erase from the live list and that would invalidate the
    // iteration.
    for (auto& buff : std::vector(buffs->buffs)) buffs->ActiveBuff(buff);
    // The 7 and 20 passed in do not reach the stats on this path: defense gains 1 and speed 1
    // percent. In ValuesByKind the same 20, given through AddBuffByPercentageValue, yields 1.2.
    EXPECT_FLOAT_EQ(unit->buffData.defense, 1.0f) << "the value comes from the rounded scale 1";
    EXPECT_FLOAT_EQ(unit->buffData.walkSpeed, 1.01f);
    EXPECT_TRUE(unit->isBuffInvincible);
    buffs->RemoveAllBuff();
    EXPECT_TRUE(buffs->buffs.empty());
    EXPECT_FLOAT_EQ(unit->buffData.defense, 0.0f);
    EXPECT_FLOAT_EQ(unit->buffData.walkSpeed, 1.0f);
    EXPECT_FALSE(unit->isBuffInvincible);
}

TEST_F(BuffDetectorHandlerTest, ValuesByKind) {
    auto* unit = Unit(RoleType::Enemy_Normal, 1000);
    unit->_baseAttack = 30;
    auto* buffs = unit->buffDetector();
    buffs->AddBuffByPercentageValue(BuffType::Healing, 1, 1, 100, 5);
    buffs->AddBuffByPercentageValue(BuffType::StealHP, 1, 1, 100, 1);
    buffs->AddBuffByPercentageValue(BuffType::Powerup_RunSpeed, 1, 1, 100, 20);
    // Healing is turned into hit points when it is added: 5 percent of 1000 is 50.
    EXPECT_EQ(buffs->Find(BuffType::Healing)->value, 50);
    EXPECT_EQ(buffs->Find(BuffType::StealHP)->value, 1);
    // An interval of 1 s is four ticks, so the speed bonus needs four calls. Tests that pass 0.25
    // get their effect from the first call.
    buffs->ActiveBuff(buffs->buffs[2]);
    buffs->ActiveBuff(buffs->buffs[2]);
    buffs->ActiveBuff(buffs->buffs[2]);
    buffs->ActiveBuff(buffs->buffs[2]);
    EXPECT_FLOAT_EQ(unit->buffData.walkSpeed, 1.2f);
}

TEST_F(BuffDetectorHandlerTest, HealingTickStopsAtTheMaximum) {
    auto* unit = Unit(RoleType::Enemy_Normal, 1000);
    unit->currentHp = 980;
    auto* buffs = unit->buffDetector();
    buffs->AddBuffByRealValue(BuffType::Healing, 0.25f, 1, 100, 0);
    // The amount is set directly to make it overshoot: 980 + 50 would be 1030, so 20 is healed,
    // and the text shows that 20 rather than the 50.
    buffs->buffs[0]->valueScale = 5;
    buffs->buffs[0]->value = 50;
    buffs->ActiveBuff(buffs->buffs[0]);
    EXPECT_FLOAT_EQ(unit->currentHp, 1000.0f);
    EXPECT_EQ(buffs->lastHealText, "+ 20");
}

TEST_F(BuffDetectorHandlerTest, BlueBurnIsHalvedOnBosses) {
    // Damage is a whole number, so half of 5 is 2 on a boss.
    for (auto [role, damage] : {std::pair{RoleType::Enemy_Boss, 2}, std::pair{RoleType::Enemy_Normal, 5}}) {
        auto* unit = Unit(role);
        auto* buffs = unit->buffDetector();
        buffs->AddBuffByRealValue(BuffType::Burning_Blue, 0.25f, 1, 100, 5);
        buffs->ActiveBuff(buffs->buffs[0]);
        ASSERT_EQ(unit->hits.size(), 1u);
        EXPECT_EQ(unit->hits[0].second, damage);
    }
}

TEST_F(BuffDetectorHandlerTest, AngerStacksInOneBuff) {
    auto* unit = Unit();
    auto* buffs = unit->buffDetector();
    // Each further add raises the level of the one buff instead of listing another; a single tick
    // then grants 3 x 4 = 12.
    for (int i = 0; i < 3; ++i) buffs->AddBuffByRealValue(BuffType::AngerAtt, 0.25f, 3, 100, 4);
    ASSERT_EQ(buffs->buffs.size(), 1u);
    EXPECT_EQ(buffs->angerLevel, 3);
    buffs->ActiveBuff(buffs->buffs[0]);
    EXPECT_FLOAT_EQ(unit->buffData.AngerAtt, 12.0f);
}

TEST_F(BuffDetectorHandlerTest, FrostbiteSlowsTheControllerOrTheHerosAnimator) {
    battle->runes[RuneAffectType::MoveSpeed_Percent] = 0.1f;
    testing_support::FakeBattleContext context;
    context.runSpeedRate = 0.2f;
    auto* hero = Unit(RoleType::Player);
    eng::Animator* animator = AddAnimator(hero)->getAnimator();
    auto* buffs = hero->buffDetector();
    buffs->QV_AddBuff(BuffType::Frostbite, 0.4f, nullptr);
    buffs->ActiveBuff(buffs->buffs[0]);
    EXPECT_FLOAT_EQ(animator->GetFloat("RunMultiplier"), 0.5f);
    buffs->RemoveAllBuff();
    // Removal works the speed out anew rather than returning to 1: 1 + 0.2 from the context + 0.1
    // from the rune = 1.3.
    EXPECT_FLOAT_EQ(animator->GetFloat("RunMultiplier"), 1.3f) << "the run-speed skill and rune come back";

    auto* enemy = Unit();
    enemy->hasController = true;
    enemy->buffDetector()->QV_AddBuff(BuffType::Frostbite, 0.4f, nullptr);
    enemy->buffDetector()->ActiveBuff(enemy->buffDetector()->buffs[0]);
    enemy->buffDetector()->RemoveAllBuff();
    // The controller gets the slow on activation and a ratio of 1, full speed, on removal.
    EXPECT_EQ(enemy->slows, (std::vector<float>{0.4f, 1.0f}));
}

TEST_F(BuffDetectorHandlerTest, ReversionHealEndsAboveItsThreshold) {
    auto* unit = Unit(RoleType::Enemy_Normal, 1000);
    unit->currentHp = 500;
    auto* buffs = unit->buffDetector();
    buffs->AddBuffByRealValue(BuffType::ReversionHeal, 0.25f, 100, 100, 0);
    buffs->buffs[0]->value = 30;
    buffs->ActiveBuff(buffs->buffs[0]);
    // The tick lifts the unit from 500 to 530, past the threshold, and the count falls from 100
    // straight to 0. The buff itself goes on the tick after.
    EXPECT_EQ(buffs->buffs[0]->count, 0.0f);
    buffs->ActiveBuff(buffs->buffs[0]);
    EXPECT_TRUE(buffs->buffs.empty());
}

TEST_F(BuffDetectorHandlerTest, RemovingOneBonusLeavesTheOthers) {
    auto* unit = Unit();
    auto* buffs = unit->buffDetector();
    buffs->AddBuffByRealValue(BuffType::ExpBonus, 0.25f, 3, 100, 0);
    buffs->AddBuffByRealValue(BuffType::Powerup_DodgeChange, 0.25f, 3, 100, 0);
    for (auto& buff : std::vector(buffs->buffs)) buffs->ActiveBuff(buff);
    buffs->RemoveBuff(buffs->buffs[0]);
    EXPECT_FLOAT_EQ(unit->buffData.expBonus, 0.0f);
    EXPECT_FLOAT_EQ(unit->buffData.dodgeChangeRate, 1.0f);
}

TEST_F(BuffDetectorHandlerTest, ChainListIsTheUnitThenNearestLivingEnemies) {
    auto* self = Unit();
    auto* far = Unit();
    auto* near = Unit();
    auto* dead = Unit();
    auto* outOfRange = Unit();
    far->transform()->SetPosition({5, 0, 0});
    near->transform()->SetPosition({2, 0, 0});
    dead->transform()->SetPosition({1, 0, 0});
    // The dead unit is the closest of all, so it would come right after the unit itself if living
    // were not checked.
    dead->isDead = true;
    outOfRange->transform()->SetPosition({200, 0, 0});
    // Without a context there are no enemies to search, and the list holds just the unit.
    EXPECT_EQ(self->buffDetector()->getChainHitList(100), std::vector<DetectorHandler*>{self});
    testing_support::FakeBattleContext context;
    // The far enemy precedes the near one, so the order must come from distance, and the unit is
    // among the enemies to show it is not listed twice.
    context.enemies = {self, far, dead, outOfRange, near};
    EXPECT_EQ(self->buffDetector()->getChainHitList(100), (std::vector<DetectorHandler*>{self, near, far}));
}

}  // namespace
