// The floating hp bars: made and pooled by the effects manager, shown above their owner for a
// while, and the boss bar taken only while it is free.
#include "battle/effects/HpBarHandler.h"

#include <gtest/gtest.h>

#include "../combat/CombatFixture.h"
#include "battle/effects/PSEffectManager.h"

namespace {

using combat_testing::CombatTest;

class HpBarHandlerTest : public CombatTest {};

TEST_F(HpBarHandlerTest, ARefreshShowsTheBarAboveItsOwnerForFiveSeconds) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 250);
    enemy->transform()->SetPosition({3, 0, 1});
    HpBarHandler* bar = enemy->hpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maxHpText, "250");
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a new bar waits for its first refresh";
    enemy->currentHp = 99.7f;
    enemy->RefreshHpBar();
    EXPECT_TRUE(bar->gameObject()->activeSelf());
    EXPECT_EQ(bar->currentHpText, "99");
    EXPECT_FLOAT_EQ(bar->fillAmount, 99.7f / 250);
    EXPECT_EQ(bar->transform()->position(), (eng::Vector3{3, 4, 1}));
    tw.RunSeconds(0.7f);
    EXPECT_NEAR(bar->trailFillAmount, bar->fillAmount, 1e-5f) << "the trailing fill catches up in 0.6 s";
    tw.RunSeconds(4.5f);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(HpBarHandlerTest, OnlyABarReleasedFromItsOwnerIsTakenAgain) {
    auto* first = MakeFighter(RoleType::Enemy_Normal, 100);
    HpBarHandler* bar = first->hpBar();
    auto* second = MakeFighter(RoleType::Enemy_Normal, 100);
    EXPECT_NE(second->hpBar(), bar) << "a hidden bar that still has an owner is not free";
    bar->DisableHpBar();
    auto* third = MakeFighter(RoleType::Enemy_Normal, 100);
    EXPECT_EQ(third->hpBar(), bar);
    EXPECT_EQ(bar->owner.get(), third);
}

TEST_F(HpBarHandlerTest, ABossBarOwnedByAnotherBossIsNotTakenOver) {
    auto* screen = eng::GameObject::Create("boss bar");
    auto* bossBar = screen->AddComponent<BossHpBarHandler>();
    auto* first = MakeFighter(RoleType::Enemy_Boss, 1000);
    first->bossHpBar = bossBar;
    EXPECT_EQ(first->hpBar(), bossBar);
    EXPECT_TRUE(bossBar->isBoss);
    auto* second = MakeFighter(RoleType::Enemy_Boss, 1000);
    second->bossHpBar = bossBar;
    HpBarHandler* floating = second->hpBar();
    EXPECT_NE(floating, bossBar);
    EXPECT_FALSE(second->bossHpBar);
    EXPECT_FALSE(floating->isBoss);
}

TEST_F(HpBarHandlerTest, NothingShowsForAnOwnerWithoutARoleAndAZeroMaximumFillsNothing) {
    auto* prop = MakeFighter(RoleType::None, 100);
    HpBarHandler* bar = prop->hpBar();
    prop->RefreshHpBar();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    auto* empty = MakeFighter(RoleType::Enemy_Normal, 0);
    empty->RefreshHpBar();
    EXPECT_FLOAT_EQ(empty->hpBar()->fillAmount, 0.0f);
}

TEST_F(HpBarHandlerTest, TheHerosBarComesFromItsOwnTemplate) {
    bool heroTemplateUsed = false;
    eng::Resources::RegisterTemplate("Prefabs/UIShare/HpBar_Player", [&](eng::GameObject&) { heroTemplateUsed = true; });
    auto* hero = MakeFighter(RoleType::Player, 100);
    HpBarHandler* bar = hero->hpBar();
    EXPECT_TRUE(heroTemplateUsed);
    EXPECT_EQ(bar->transform()->parent(), PSEffectManager::Get().hpBarGroup->transform());
}

}  // namespace
