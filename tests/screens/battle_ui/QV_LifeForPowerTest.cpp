/*
 * Checks the offer that trades maximum hit points for a skill: what it costs, which skill it
 * picks, and the three ways out of it by paying, watching a video or refusing. TraderWorld
 * supplies a hub, a hero and a counter for the callback passed to Setup, which must run once
 * however the offer closes. A test fixes the hero, skills and random draw before opening, because
 * Setup picks the skill, then presses buttons and reads the hero, the skill list and the pause
 * state.
 */
#include "screens/battle_ui/QV_LifeForPower.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/QV_DamageText.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/UserProfile.h"
#include "data/types/MainSkillType.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/GameObject.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

using MST = MainSkillType;

// A battle with its hub and a hero of 1000 hit points at the start of the run, the texts loaded.
struct TraderWorld {
    // Declared first so that the world exists before the hub and hero below are created in it.
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    // Rises each time the offer's callback runs; 1 after closing means it was neither skipped nor
    // repeated.
    int followUps = 0;

    TraderWorld() {
        GameLanguageManager::InitText();
        hub->player = hero;
        Hero(1000, 0, 1000);
        BattleSkillManager::staticMaxHp = 1000;
        OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    }
    // The ad service is shared between tests, so the succeeding mode set above must not leak out.
    ~TraderWorld() { OneAdsManager::Ads().SetMode(eng::AdMode::NoneReady); }

    void Hero(float base, int extra, float current) {
        hero->SetMaxHp(base);
        hero->extraHp = extra;
        hero->currentHp = current;
    }
    // The offer opened as its trigger opens it; `draw` picks the offer from its list.
    QV_LifeForPower* Open(double draw = 0.0) {
        // The draw has to be queued before Setup, which uses it to choose the skill.
        tw.random().Push(draw);
        QV_LifeForPower* trader = QV_LifeForPower::instance();
        trader->Setup([this] { ++followUps; });
        return trader;
    }
    static bool Holds(int skill) { return BattleSkillManager::HasSkill(skill); }
};

TEST(LifeForPower, TheCostIsAFifthOfTheMaximumAtTheStartOfTheRun) {
    struct Case {
        float staticMaxHp;
        int cost;
    };
    // The fifth is rounded to a whole number: 1003 / 5 = 200.6 gives 201, 997 / 5 = 199.4 gives
    // 199, and 12.5 / 5 = 2.5 gives 2.
    const Case cases[] = {{1000, 200}, {1003, 201}, {997, 199}, {12.5f, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staticMaxHp);
        TraderWorld w;
        // Only the value from the start of the run changes; the hero keeps 1000, so the cost must
        // come from the former.
        BattleSkillManager::staticMaxHp = c.staticMaxHp;
        EXPECT_EQ(QV_LifeForPower::Cost(), c.cost);
        QV_LifeForPower* trader = w.Open();
        EXPECT_EQ(trader->LoseHP_Name->text(), "Life for power");
        EXPECT_EQ(trader->LoseHP_Desc->text(), "Pay " + std::to_string(c.cost) + " of your maximum hit points");
    }
}

TEST(LifeForPower, TheOfferLeavesOutTheExtraLifeOnceTaken) {
    struct Case {
        bool extraLifeTaken;
        double draw;
        MST offer;
    };
    // The draw is spread over the skills still on offer. Out of three, 0.5 lands on the second and
    // 0.99 on the third; once the extra life is taken two remain, and 0.99 lands on the second.
    const Case cases[] = {
        {false, 0.0, MST::ATK_UP_BIG},         {false, 0.5, MST::Attack_Speed_Up_Big},
        {false, 0.99, MST::ExtraLife},         {true, 0.0, MST::ATK_UP_BIG},
        {true, 0.99, MST::Attack_Speed_Up_Big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extraLifeTaken << " " << c.draw);
        TraderWorld w;
        if (c.extraLifeTaken) BattleSkillManager::AddSkill(static_cast<int>(MST::ExtraLife));
        QV_LifeForPower* trader = w.Open(c.draw);
        EXPECT_EQ(trader->skillId, static_cast<int>(c.offer));
        // A skill's name is found in the text table under 5000 plus its id.
        EXPECT_EQ(trader->Skill_Name->text(), GameLanguageManager::GetStringById(5000 + static_cast<int>(c.offer)));
        EXPECT_TRUE(QV_LifeForPower::showing);
        EXPECT_TRUE(w.hub->isPauseBattle()) << "the offer holds the battle";
    }
}

TEST(LifeForPower, PayingTakesTheCostOffTheMaximumTheHeroHasNeverBelowOne) {
    struct Case {
        const char* name;
        float base;
        int extra;
        float current;
        float maxAfter;
        float currentAfter;
    };
    // The cost is 200 in every row, since the start-of-run maximum stays 1000. The maximum
    // includes the extra points: 1000 + 300 - 200 = 1100. Current hit points drop only when they
    // exceed the new maximum, so 500 stays 500 under 800. Where 150 - 200 would go below zero,
    // both end at 1.
    const Case cases[] = {
        {"Unhurt", 1000, 0, 1000, 800, 800},
        {"Hurt", 1000, 0, 500, 800, 500},
        {"WithExtraHitPoints", 1000, 300, 1300, 1100, 1100},
        {"ExtraAtLeastTheCost", 700, 300, 600, 800, 600},
        {"AtTheFloor", 150, 0, 150, 1, 1},
        {"AtTheFloorWithExtra", 100, 50, 120, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TraderWorld w;
        w.Hero(c.base, c.extra, c.current);
        QV_LifeForPower* trader = w.Open();
        const int offer = trader->skillId;
        trader->acceptButton->onClick.Invoke();
        EXPECT_FLOAT_EQ(w.hero->MaxHp(), c.maxAfter);
        EXPECT_FLOAT_EQ(w.hero->currentHp, c.currentAfter);
        EXPECT_GE(w.hero->extraHp, 0);
        PSEffectManager& effects = PSEffectManager::Get();
        // Must stop the test when the list is empty, because calling back() on an empty container
        // is undefined.
        ASSERT_FALSE(effects.texts.empty());
        // The text shows the full cost even in the floor rows, where the hero loses less than 200.
        EXPECT_EQ(effects.texts.back()->damageText->text(), "-200") << "the cost floats over the hero";
        EXPECT_EQ(effects.texts.back()->damageText->color(), effects.BurningDamageColor);
        EXPECT_TRUE(TraderWorld::Holds(offer));
        EXPECT_FALSE(QV_LifeForPower::showing);
        EXPECT_EQ(w.followUps, 1);
        EXPECT_FALSE(w.hub->isPauseBattle());
    }
}

TEST(LifeForPower, AVideoGivesTheSkillFreeAndAMissedOneKeepsTheOfferOpen) {
    struct Case {
        eng::AdMode mode;
        bool taken;
    };
    const Case cases[] = {{eng::AdMode::Succeed, true}, {eng::AdMode::Fail, false}, {eng::AdMode::NoneReady, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TraderWorld w;
        QV_LifeForPower* trader = w.Open();
        const int offer = trader->skillId;
        // Changed after the offer is open, so the result depends on the ad state at the moment of
        // the press.
        OneAdsManager::Ads().SetMode(c.mode);
        trader->videoButton->onClick.Invoke();
        EXPECT_FLOAT_EQ(w.hero->MaxHp(), 1000) << "a video costs no hit points";
        EXPECT_EQ(TraderWorld::Holds(offer), c.taken);
        EXPECT_EQ(QV_LifeForPower::showing, !c.taken);
        EXPECT_EQ(w.followUps, c.taken ? 1 : 0);
        if (c.taken) continue;
        trader->rejectButton->onClick.Invoke();
        EXPECT_FALSE(QV_LifeForPower::showing) << "the offer can still be refused";
        // Refusing runs the same callback as accepting, so the count reaches 1 here too.
        EXPECT_EQ(w.followUps, 1);
    }
}

TEST(LifeForPower, RefusingTakesNothingAndClosesOnce) {
    TraderWorld w;
    QV_LifeForPower* trader = w.Open();
    eng::Handle<QV_LifeForPower> held = trader;
    const int offer = trader->skillId;
    trader->rejectButton->onClick.Invoke();
    // Pressed with no frame in between, while the closing offer still exists; it must neither
    // charge the hero nor run the callback again.
    trader->acceptButton->onClick.Invoke();
    EXPECT_FALSE(TraderWorld::Holds(offer));
    EXPECT_FLOAT_EQ(w.hero->MaxHp(), 1000) << "a press after the close pays nothing";
    EXPECT_EQ(w.followUps, 1);
    EXPECT_FALSE(w.hub->isPauseBattle());
    // The closed offer stays alive for the delay, so the handle is checked only just after that
    // has passed.
    w.tw.RunSeconds(QV_LifeForPower::kDestroyDelay + 0.1f);
    EXPECT_FALSE(held);
    EXPECT_EQ(QV_LifeForPower::Current(), nullptr);
}

TEST(LifeForPowerLayout, EveryLabelReadsATextInsideEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        QV_LifeForPower* trader = QV_LifeForPower::instance();
        // An empty callback is enough here, as nothing is pressed.
        trader->Setup([] {});
        tw.RunFrames(1);
        // At least 7 labels must be found, so an offer with missing texts cannot pass.
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*trader->gameObject(), window), 7);
    });
}

}  // namespace
