// Worn runes, summed from the profile, changing the hero's hits and stats through the combat
// rules, so that each reader takes its kind at the scale the rune sums hand out.
#include <gtest/gtest.h>

#include <memory>

#include "../combat/CombatFixture.h"
#include "battle/combat/StaticGetHitHelper.h"
#include "data/content/RuneData.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

namespace {

// A main-mode battle whose rune values are the installed sums.
class InstalledRunesView final : public BattleRulesView {
public:
    // Mode, tower and defence values are neutral, so a change in damage can come from the runes.
    // The rune lookup goes straight to the installed sums, the path these tests are about.
    MultiPlayMode CurrentGameMode() const override { return MultiPlayMode::None; }
    int UnlimitedTowerUsingId() const override { return 0; }
    float GetRuneAffectValue(RuneAffectType kind) const override { return RuneHelper::GetRuneAffectValue(kind); }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill) const override { return 0; }
    float damageDefend() const override { return 0; }
    DamageTextColors DamageColors() const override { return {}; }
};

// Puts a real profile behind the combat fixture, so a rune passes through the same summing as a
// worn one before a hit reads it. A test calls Wear, makes its fighters, fixes the next random
// draw where chance matters and then runs the hit rule.
class RuneHit : public combat_testing::CombatTest {
protected:
    std::shared_ptr<UserProfile> profile = std::make_shared<UserProfile>();

    void SetUp() override {
        CombatTest::SetUp();
        // Follows the base set-up, so this view is the current one when a test starts.
        BattleRulesView::SetCurrent(std::make_shared<InstalledRunesView>());
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        // The profile handed over is the object that Wear edits later. The manager component is
        // created first.
        SaveDataManager::UpdateUserProfile(profile);
    }

    // Wears one rune in slot 0 and installs the sums, as the battle map set-up does.
    void Wear(MainRuneType main, float mainValue, SubRuneType sub = SubRuneType::AllAttack, float subValue = 0) {
        // The sub runes are two parallel lists, a kind and its value at the same index. By default
        // the sub rune has the value 0 and adds nothing, so a test can look at the main rune
        // alone.
        RuneData rune;
        rune.MainRune = main;
        rune.MainRuneValue = mainValue;
        rune.SubRune = {static_cast<int>(sub)};
        rune.SubRuneValue = {subValue};
        profile->myEquipRune[0] = rune;
        // Must follow the write to the slot: hits read the installed sums, so a rune changed in
        // the profile has no effect until this runs.
        RuneHelper::InstallRuneEffectToPlayer();
    }
    static constexpr auto kNoMain = static_cast<MainRuneType>(0);
};

TEST_F(RuneHit, OnHitAttackSpeedRuneOfFiveRaisesTheSpeedFactorByFiveHundredths) {
    Wear(kNoMain, 0, SubRuneType::GetHitAddAttackSpeed_Percent, 5);
    auto* hero = MakeFighter(RoleType::Player, 100, 50);
    const float before = hero->_baseAttackSpeed;
    StaticGetHitHelper::GetHitAndKnockDownAnimation(hero, nullptr, DamageInfo{});
    // The rune's 5 counts as percent, so the factor grows by 5/100. The gain is temporary and is
    // gone after 3.1 seconds.
    EXPECT_FLOAT_EQ(hero->_baseAttackSpeed, before + 0.05f);
    tw.RunSeconds(3.1f);
    EXPECT_FLOAT_EQ(hero->_baseAttackSpeed, before);
}

TEST_F(RuneHit, FlatMeleeRuneAddsAttackPointsToAMeleeHit) {
    Wear(kNoMain, 0, SubRuneType::MeleeAttack, 10);
    auto* hero = MakeFighter(RoleType::Player, 100, 50);
    DamageInfo info;
    std::vector<DamageInfo> elements;
    // Fixed just before the rule that uses it. The flat 10 then joins the attack of 50 without a
    // critical to double it: 60.
    NextDraw(99);  // no critical
    StaticGetHitHelper::CalculateDamage(info, elements, MakeFighter(RoleType::Enemy_Normal, 100), hero);
    EXPECT_EQ(info.damage, 60);
}

TEST_F(RuneHit, CriticalChanceRuneOfTwentyFiveIsATwentyFivePercentChance) {
    Wear(MainRuneType::CriticalChance, 25);
    auto* target = MakeFighter(RoleType::Enemy_Normal, 100);
    struct Case {
        int draw;
        bool crit;
    };
    // The two draws sit on either side of the limit. A draw must be below 25 to win, so 0 to 24
    // are twenty-five winning values; the critical doubles 10 to 20.
    for (Case c : {Case{24, true}, Case{25, false}}) {
        SCOPED_TRACE(c.draw);
        auto* hero = MakeFighter(RoleType::Player, 100, 10);
        DamageInfo info;
        std::vector<DamageInfo> elements;
        NextDraw(c.draw);
        StaticGetHitHelper::CalculateDamage(info, elements, target, hero);
        EXPECT_EQ(info.type == DamageType::Critical, c.crit);
        EXPECT_EQ(info.damage, c.crit ? 20 : 10);
    }
}

TEST_F(RuneHit, CriticalDamageRuneOfFiftyAddsHalfADamageToAGunCritical) {
    Wear(MainRuneType::CriticalDamage, 50);
    auto* hero = MakeFighter(RoleType::Player, 100, 10);
    // A chance of 100 and a draw of 0 make the critical certain, so the result depends on the
    // multiplier alone.
    hero->_baseCriticalChangeRate = 100;
    DamageInfo info(SkillTreeType::isGunFire);
    // A gun hit brings its own damage, and the hero's attack of 10 isn't added. A critical counts
    // double and the rune adds 0.5, so 100 x 2.5 = 250.
    info.damage = 100;
    std::vector<DamageInfo> elements;
    NextDraw(0);
    StaticGetHitHelper::CalculateDamage(info, elements, MakeFighter(RoleType::Enemy_Normal, 100), hero);
    EXPECT_EQ(info.damage, 250);
}

}  // namespace
