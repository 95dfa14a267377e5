/*
 * Checks the effect manager's pools, its dependence on quality level and the damage-text switch,
 * and its clean-up. Each test creates a TestWorld first and then works on the one manager that
 * Get() returns. Running the world's clock is what lets timed returns and object destruction take
 * place, so checks on those come after RunSeconds or RunFrames. Tests whose result depends on
 * quality or the switch set them beforehand through static calls.
 */
#include "effects/PSEffectManager.h"

#include <gtest/gtest.h>

#include "startup/QV_PlayerPref.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

TEST(PSEffectManager, ShownEffectGoesBackToItsPoolAndIsReused) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    auto* first = manager.PSEffect("Hit_Fire", {1, 0, 2});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->position(), eng::Vector3(1, 0, 2));

    // While the first is showing, a second request gets its own object.
    auto* second = manager.PSEffect("Hit_Fire", {0, 0, 0});
    EXPECT_NE(second, first);

    // After 3.1 s the first effect is inactive again, so the next request gets the same object
    // back and the pool stays at two entries instead of growing to three.
    tw.RunSeconds(3.1f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(manager.PSEffect("Hit_Fire", {5, 0, 5}), first);
    EXPECT_EQ(manager.psEffects["Hit_Fire"].size(), 2u);
}

TEST(PSEffectManager, CreatedEffectWaitsForTheCallerToSwitchItOn) {
    TestWorld tw;
    auto* effect = PSEffectManager::Get().CreatePSEffect("Smoke", {0, 1, 0});
    ASSERT_NE(effect, nullptr);
    // PSEffect returns an active object; this one arrives inactive.
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(PSEffectManager::Get().CreatePSEffect("", {0, 0, 0}), nullptr);
}

TEST(PSEffectManager, BloodNeedsQualityTwoAndShowsBloodOnlyForAKill) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    // The kill flag is true here, so the null result comes from the quality level alone.
    eng::QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(manager.BloodEffect(0, {0, 0, 0}, true, 0), nullptr);

    eng::QualitySettings::SetQualityLevel(2);
    auto* spark = manager.BloodEffect(0, {0, 0, 0}, false, 0);
    auto* blood = manager.BloodEffect(0, {0, 0, 0}, true, 0);
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(spark->name(), "Blood_Spark_TopLayer");
    EXPECT_EQ(blood->name(), "Blood_Robot_FF7_Medium_2");
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(spark->activeSelf());
}

TEST(PSEffectManager, DamageTextFollowsTheSwitchAndQuality) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    eng::QualitySettings::SetQualityLevel(2);
    QV_PlayerPref::SetDamageTextOn(false);
    manager.DamageText("12", DamageType::Normal, {0, 0, 0}, false);
    EXPECT_TRUE(manager.shownTexts().empty());

    QV_PlayerPref::SetDamageTextOn(true);
    manager.DamageText("12", DamageType::Normal, {0, 0, 0}, false);
    manager.DamageText("99", DamageType::HeadShot, {0, 0, 0}, false);
    manager.DamageText("5", DamageType::Healing, {0, 0, 0}, true);
    ASSERT_EQ(manager.shownTexts().size(), 3u);
    EXPECT_EQ(manager.shownTexts()[0].text, "12");
    EXPECT_NE(manager.shownTexts()[1].text, "99");  // the head-shot words replace the number
    EXPECT_EQ(manager.shownTexts()[2].color, manager.baseHealHpColor);

    // A refused request adds nothing, and the three earlier entries stay in the list.
    eng::QualitySettings::SetQualityLevel(0);
    manager.DamageText("7", DamageType::Normal, {0, 0, 0}, false);
    EXPECT_EQ(manager.shownTexts().size(), 3u);
}

TEST(PSEffectManager, ClearAllDestroysEveryPooledObject) {
    TestWorld tw;
    auto& manager = PSEffectManager::Get();
    eng::QualitySettings::SetQualityLevel(2);
    QV_PlayerPref::SetDamageTextOn(true);
    // A Handle is kept because it tests false once its object is destroyed, where a raw pointer
    // would dangle.
    eng::Handle<eng::GameObject> effect = manager.PSEffect("Hit_Ice", {0, 0, 0});
    manager.DamageText("3", DamageType::Normal, {0, 0, 0}, false);
    manager.ClearAllPSEffect();
    EXPECT_TRUE(manager.psEffects.empty());
    tw.RunFrames(2);
    EXPECT_FALSE(effect);
    // A delayed return for a destroyed effect must not run into freed memory.
    tw.RunSeconds(3.5f);
}

}  // namespace
