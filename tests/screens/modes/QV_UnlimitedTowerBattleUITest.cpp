#include "screens/modes/QV_UnlimitedTowerBattleUI.h"

#include <gtest/gtest.h>

#include "battle/session/ModeRules.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_Formula.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::kMainHero;
using tower_testing::kSubHero;
using tower_testing::TowerWorld;

void Learn(UserProfile& profile, UnlimitedTowerSkill skill, int level) {
    profile.unlimitedTowerSkill[static_cast<int>(skill)] = level;
}

// The main hero carries the skill's share of the sub hero's hit points: 5.5 % at level 1, cut to
// a whole number; the lent attack stays 0 (the value over 100).
TEST(QVUnlimitedTowerBattleUI, TheMainHeroCarriesItsShareOfTheSubHerosHitPoints) {
    for (int level : {0, 1, 9}) {
        SCOPED_TRACE(level);
        TowerWorld w;
        Learn(w.profile, UnlimitedTowerSkill::MainHeroHaveSubHeroPower, level);
        w.Enter(1);
        const float share = level == 0 ? 0.0f : 5.0f + 0.5f * static_cast<float>(level);
        const int subMax = QV_Formula::Total_Def(w.profile.userHeroMap.at(kSubHero).get());
        EXPECT_EQ(w.hud->GetSubHeroMaxHp(), subMax);
        EXPECT_EQ(w.hud->subExtraHp, static_cast<int>(share * static_cast<float>(subMax) / 100.0f));
        EXPECT_EQ(w.hud->subExtraAtk, 0);
        EXPECT_EQ(w.hud->GetMainHeroMaxHp(),
                  QV_Formula::Total_Def(w.profile.userHeroMap.at(kMainHero).get()) + w.hud->subExtraHp);
        EXPECT_EQ(w.hud->usingId, kMainHero);
        EXPECT_EQ(BattleRulesView::TowerUsingId(), kMainHero);
    }
    // the figure of the table: 5.5 % of 2000
    EXPECT_EQ(static_cast<int>(5.5f * 2000.0f / 100.0f), 110);
}

// A change blocks the hero switched in for 60 s less the cool-down skill (4 s at level 10),
// the bar starting at 56/60; a press during a hero's own cool-down, on the hero in the body or
// on a fallen hero does nothing.
TEST(QVUnlimitedTowerBattleUI, ChangesKeepEachHerosCoolDownAndRefuseWhatCannotChange) {
    TowerWorld w;
    Learn(w.profile, UnlimitedTowerSkill::ChangeHeroCD, 10);
    w.Enter(1);
    QV_UnlimitedTowerBattleUI& hud = *w.hud;
    EXPECT_FALSE(hud.OnClickMainHero(false)) << "the main hero is in the body";
    const float before = eng::Time::time();
    ASSERT_TRUE(hud.OnClickSubHero(false));
    EXPECT_EQ(hud.usingId, kSubHero);
    EXPECT_EQ(BattleRulesView::TowerUsingId(), kSubHero);
    EXPECT_NEAR(hud.subCD - before, 56.0f, 0.05f);
    w.tw.RunFrames(1);
    EXPECT_NEAR(hud.subCDBar->fillAmount(), 56.0f / 60.0f, 0.01f);
    EXPECT_TRUE(hud.subCDText->gameObject()->activeSelf());
    EXPECT_EQ(static_cast<int>(w.hero()->currentHp), hud.subCurrentHp);

    // back to the main hero at once: only the hero switched in waits
    ASSERT_TRUE(hud.OnClickMainHero(false));
    EXPECT_FALSE(hud.OnClickSubHero(false)) << "the sub hero's cool-down still runs";
    EXPECT_TRUE(hud.OnClickSubHero(true)) << "a forced change ignores it";
    hud.OnClickMainHero(true);
    hud.subCurrentHp = 0;
    EXPECT_FALSE(hud.OnClickSubHero(true)) << "a fallen hero never comes back";
    EXPECT_EQ(hud.usingId, kMainHero);
}

// When the fighting hero falls the other takes the body at once, whatever its cool-down; when
// both have fallen no change saves the body, and the end button opens the tower result.
TEST(QVUnlimitedTowerBattleUI, AFallenHeroIsReplacedAndBothFallenEndTheRun) {
    TowerWorld w;
    w.Enter(1);
    QV_UnlimitedTowerBattleUI& hud = *w.hud;
    ASSERT_TRUE(hud.OnClickSubHero(false));
    ASSERT_TRUE(hud.OnClickMainHero(false));
    const int subHp = hud.subCurrentHp;
    w.hero()->currentHp = 0;
    w.hero()->RefreshHpBar();
    EXPECT_EQ(hud.mainCurrentHp, 0);
    EXPECT_TRUE(hud.mainDead->activeSelf());
    EXPECT_EQ(hud.usingId, kSubHero);
    EXPECT_EQ(static_cast<int>(w.hero()->currentHp), subHp);
    EXPECT_TRUE(ModeRules::Current().TowerSwitchHero()) << "the sub hero still stands";

    hud.subCurrentHp = 0;
    hud.RefreshIconHp();
    EXPECT_TRUE(hud.subDead->activeSelf());
    EXPECT_FALSE(ModeRules::Current().TowerSwitchHero());
    hud.OnClickEndGame();
    EXPECT_EQ(w.hub().lastResultPage, BattleResultPage::UnlimitedTower);
}

// The body keeps its extra hit points from one tower run to the next: a new run takes off the
// last run's lend before it lends again, so the main hero's maximum does not grow run by run.
TEST(QVUnlimitedTowerBattleUI, ASecondRunLendsOnceAgainNotTwice) {
    TowerWorld w;
    Learn(w.profile, UnlimitedTowerSkill::MainHeroHaveSubHeroPower, 9);
    w.Enter(1);
    ASSERT_GT(w.hud->subExtraHp, 0);
    const int extra = w.hero()->extraHp;
    const float max = w.hero()->MaxHp();
    w.hud->SetupIcon();
    EXPECT_EQ(w.hero()->extraHp, extra);
    EXPECT_FLOAT_EQ(w.hero()->MaxHp(), max);
    // a run that ended with the sub hero in the body carries no lend
    ASSERT_TRUE(w.hud->OnClickSubHero(true));
    const int withoutLend = w.hero()->extraHp;
    w.hud->SetupIcon();
    EXPECT_EQ(w.hero()->extraHp, withoutLend + w.hud->subExtraHp);
}

// A kill feeds the waiting hero the skill's value while it still stands.
TEST(QVUnlimitedTowerBattleUI, AKillFeedsTheWaitingHero) {
    TowerWorld w;
    w.Enter(1);
    QV_UnlimitedTowerBattleUI& hud = *w.hud;
    const int sub = hud.subCurrentHp;
    ModeRules::Current().TowerRestoreOtherHero(12);
    EXPECT_EQ(hud.subCurrentHp, sub + 12);
    hud.subCurrentHp = 0;
    ModeRules::Current().TowerRestoreOtherHero(12);
    EXPECT_EQ(hud.subCurrentHp, 0) << "a fallen hero is not raised";
}

// The plain attack and damage-reduction skills act through both of their kinds.
TEST(QVUnlimitedTowerBattleUI, ThePlainAttackAndReductionSkillsActThroughBothKinds) {
    TowerWorld w;
    Learn(w.profile, UnlimitedTowerSkill::Attack, 2);
    Learn(w.profile, UnlimitedTowerSkill::MeleeAttack, 1);
    Learn(w.profile, UnlimitedTowerSkill::ReduceDamage, 1);
    w.Enter(1);
    EXPECT_FLOAT_EQ(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MagicAttack), 12.0f);
    EXPECT_FLOAT_EQ(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MeleeAttack), 12.0f + 22.0f);
    EXPECT_FLOAT_EQ(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MagicReduceDamage), 11.0f);
    EXPECT_FLOAT_EQ(BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::MeleeReduceDamage), 11.0f);
}

}  // namespace
