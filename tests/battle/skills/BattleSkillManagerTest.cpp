/*
 * Checks what a taken skill does to the battle: values and flags held as statics by
 * BattleSkillManager, bonuses written to the hero, and objects such as strikes, shields and glows.
 * AddSkill records the skill in two lists and applies its effect to the battle's hero, or leaves
 * it pending until there is one. ClearBattleSkill starts a new run, and RefreshResumePassiveSkill
 * applies recorded skills again. The fixture supplies one hero with round numbers, so the expected
 * values can be read as percentages of 1000, 100 and 50.
 */
#include "battle/skills/BattleSkillManager.h"

#include <gtest/gtest.h>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/combat/WeaponLayers.h"
#include "platform/anim/Anim.h"
#include "platform/physics/Collider.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "SkillRuneSums.h"
#include "data/rules/RuneHelper.h"
#include "support/FakeBattleContext.h"
#include "support/TestWorld.h"

using MST = MainSkillType;

namespace {

using skill_testing::SetRune;

std::shared_ptr<eng::AnimatorController> HeroController() {
    auto controller = std::make_shared<eng::AnimatorController>("Hero");
    // The run speed and jump attack tests read these two parameters back from the animator.
    controller->AddParameter("RunMultiplier", eng::AnimatorControllerParameterType::Float).defaultFloat = 1.0f;
    controller->AddParameter("CanSprint", eng::AnimatorControllerParameterType::Bool);
    controller->AddLayer("Base Layer").AddState("Idle", eng::AnimationClipData::Make("idle", 1.0f, true));
    return controller;
}

// A hero of 1000 hit points (at 500 now), melee attack 100 and shoot attack 50, with a body rig
// whose right-hand weapon has a box hit node, a melee range marker and a weapon model; the
// battle's hero is it and the map set-up has recorded its maximum.
class BattleSkillManagerTest : public ::testing::Test {
protected:
    BattleSkillManagerTest() {
        eng::GameObject* object = eng::GameObject::Create("Hero");
        object->AddComponent<eng::Animator>(HeroController());
        anim = object->AddComponent<AnimatorHandler>();
        hero = object->AddComponent<DetectorHandler>();
        hero->roleType_ = RoleType::Player;
        hero->_baseHp = 1000;
        // Half of the maximum, so that healing has room to show.
        hero->currentHp = 500;
        hero->_baseAttack = 100;
        hero->_baseShootAttack = 50;
        body = object->AddComponent<BodyNode>();
        eng::GameObject* weapon = eng::GameObject::Create("Sword", object->transform());
        box = weapon->AddComponent<eng::BoxCollider>();
        box->set_size({0.5f, 2.0f, 0.5f});
        // With a height of 2 and its centre at 1, the box starts at y = 0. The reach test relies
        // on these numbers.
        box->set_center({0.1f, 1.0f, 0.2f});
        weapon->AddComponent<DetectorNode>();
        body->weaponRight = weapon->AddComponent<WeaponHandler>();
        body->meleeAttackRangeCircle = eng::GameObject::Create("Range", object->transform())->transform();
        body->WeaponModel = eng::GameObject::Create("Model", weapon->transform())->transform();
        // Effects on the hero go to whatever this context names; a test that sets it to null makes
        // them wait.
        battle.hero = hero;
        // Gains in hit points are worked out from this recorded maximum, not from the hero's base,
        // so it has to be set before a skill is taken.
        BattleSkillManager::staticMaxHp = 1000;
    }

    // Takes the skills one at a time in the order given, which decides the order of the lists and
    // of the strikes.
    static void Take(std::initializer_list<MST> skills) {
        for (MST skill : skills) BattleSkillManager::AddSkill(static_cast<int>(skill));
    }
    bool HasBuff(BuffType type) {
        // Entries of the list may be empty, so each is tested before its type is read.
        for (auto& buff : hero->buffDetector()->buffs)
            if (buff && buff->buffType == type) return true;
        return false;
    }

    // Declared first, so it is built before the fake context and before the constructor's body
    // creates objects, and is destroyed last.
    testing_support::TestWorld tw;
    testing_support::FakeBattleContext battle;
    DetectorHandler* hero = nullptr;
    AnimatorHandler* anim = nullptr;
    BodyNode* body = nullptr;
    eng::BoxCollider* box = nullptr;
};

// One row of the value table. The reader is a plain function pointer, so its lambda cannot capture
// anything; it is handed the hero because some values live there and others are statics of the
// manager.
struct ValueCase {
    const char* name;
    std::vector<MST> skills;
    float (*read)(DetectorHandler&);
    float expected;
};

TEST_F(BattleSkillManagerTest, TakenSkillsSetTheirValues) {
    // Shot damage multiplies: 0.9 * 0.9 = 0.81, and with the front arrow 0.9 * 0.75 = 0.675.
    // Defend adds up, 0.1 twice. Sword winds count from -1, so three give 2. Hit points gain 20%
    // of 1000, which also heals 500 to 700. The big attack skill adds 30% of each base, 30 on 100
    // and 15 on 50, while good at magic adds 20% to shots and takes 20% from melee.
    const ValueCase cases[] = {
        {"two multishots", {MST::Multishot, MST::Multishot}, [](DetectorHandler&) { return BattleSkillManager::shootDmgPercent; }, 0.81f},
        {"multishot and front arrow", {MST::Multishot, MST::FrontArrow}, [](DetectorHandler&) { return BattleSkillManager::shootDmgPercent; }, 0.675f},
        {"crit chance", {MST::CritMaster, MST::CritMaster_BIG}, [](DetectorHandler&) { return BattleSkillManager::criticalChance; }, 15},
        {"crit damage", {MST::CritMaster, MST::CritMaster_BIG}, [](DetectorHandler&) { return BattleSkillManager::criticalDamage; }, 60},
        {"three sword winds", {MST::SwordWind, MST::SwordWind, MST::SwordWind}, [](DetectorHandler&) { return float(BattleSkillManager::currentSwordWind); }, 2},
        {"dodge", {MST::DodgeMaster}, [](DetectorHandler&) { return BattleSkillManager::dodgeMaster; }, 20},
        {"extra lives", {MST::ExtraLife, MST::ExtraLife}, [](DetectorHandler&) { return BattleSkillManager::extraLife; }, 2},
        {"head shot", {MST::Headshot}, [](DetectorHandler&) { return BattleSkillManager::headShot; }, 3.5f},
        {"slow projectiles", {MST::SlowProjectile}, [](DetectorHandler&) { return BattleSkillManager::slowProjectileRate; }, 1},
        {"smart", {MST::Smart}, [](DetectorHandler&) { return BattleSkillManager::smartEXPRate; }, 0.25f},
        {"two defends", {MST::Defend, MST::Defend}, [](DetectorHandler&) { return BattleSkillManager::damageDefend; }, 0.2f},
        {"both run speeds", {MST::RunSpeed_Small, MST::RunSpeed_Big}, [](DetectorHandler&) { return BattleSkillManager::runSpeedRate; }, 0.3f},
        {"strong heart", {MST::StrongHeart}, [](DetectorHandler& h) { return h._strongHeartRate; }, 0.2f},
        {"attack speeds", {MST::Attack_Speed_Up, MST::Attack_Speed_Up_Big}, [](DetectorHandler& h) { return h._baseAttackSpeed; }, 1.19f},
        {"hp up", {MST::HP_UP}, [](DetectorHandler& h) { return float(h.extraHp); }, 200},
        {"hp up heals", {MST::HP_UP}, [](DetectorHandler& h) { return h.currentHp; }, 700},
        {"big attack, melee", {MST::ATK_UP_BIG}, [](DetectorHandler& h) { return h.extraAtk; }, 30},
        {"big attack, shots", {MST::ATK_UP_BIG}, [](DetectorHandler& h) { return h.extraShootAtk; }, 15},
        {"sword master", {MST::SwordMaster}, [](DetectorHandler& h) { return h.extraAtk; }, 40},
        {"good at magic, shots", {MST::GoodAtMagic}, [](DetectorHandler& h) { return h.extraShootAtk; }, 10},
        {"good at magic, melee", {MST::GoodAtMagic}, [](DetectorHandler& h) { return h.extraAtk; }, -20},
        {"melee reach", {MST::PowerRangeUp, MST::PowerRangeUp}, [](DetectorHandler&) { return float(BattleSkillManager::attackPower); }, 2},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the manager's side; the hero's own fields are put back by hand below. Without
        // both, one row's gains would add to the next.
        BattleSkillManager::ClearBattleSkill();
        hero->extraHp = 0;
        hero->currentHp = 500;
        hero->extraAtk = hero->extraShootAtk = 0;
        hero->_strongHeartRate = 0;
        hero->_baseAttackSpeed = 1;
        for (MST skill : c.skills) BattleSkillManager::AddSkill(static_cast<int>(skill));
        EXPECT_NEAR(c.read(*hero), c.expected, 1e-4f);
        // Every taken skill adds an entry, repeated ones too: two multishots make a list of two.
        EXPECT_EQ(BattleSkillManager::listOfSkillInt.size(), c.skills.size());
    }
}

TEST_F(BattleSkillManagerTest, FlagSkillsAreSeenByTheHitRules) {
    // Each skill is paired with the address of its static flag, so one loop can watch the flag
    // before, during and after.
    const std::pair<MST, bool*> cases[] = {
        {MST::ChillingBlast, &BattleSkillManager::chillingBlast},
        {MST::DeathBomb, &BattleSkillManager::deathBomb},
        {MST::BloodThirst, &BattleSkillManager::bloodThirst},
        {MST::DeathNova, &BattleSkillManager::deathNova},
        {MST::RestoreMagicFast, &BattleSkillManager::restoreMagicFast},
        {MST::Hp1Revive, &BattleSkillManager::haveHp1Revive},
        {MST::GetHitRestoreHp, &BattleSkillManager::GetHitRestoreHp},
        {MST::MeleeKillAddAttack, &BattleSkillManager::MeleeKillAddAttack},
        {MST::MagicKillAddAttack, &BattleSkillManager::MagicKillAddAttack},
        {MST::JumpAttack, &BattleSkillManager::CanJumpAttack},
    };
    for (auto [skill, flag] : cases) {
        SCOPED_TRACE(static_cast<int>(skill));
        BattleSkillManager::ClearBattleSkill();
        // Checked before taking the skill, so a flag that was already set cannot pass for its
        // effect.
        EXPECT_FALSE(*flag);
        Take({skill});
        EXPECT_TRUE(*flag);
        BattleSkillManager::ClearBattleSkill();
        EXPECT_FALSE(*flag) << "a new run starts without it";
    }
}

TEST_F(BattleSkillManagerTest, ShotMultiplierReachesTheHerosShootAttack) {
    // Read before the skill is taken, so the drop below is due to the skill alone.
    const float before = hero->currentShootAttack();
    Take({MST::Multishot});
    EXPECT_FLOAT_EQ(BattleSkillManager::shootDmgPercent, 0.9f);
    EXPECT_LT(hero->currentShootAttack(), before);
}

TEST_F(BattleSkillManagerTest, AttackGainsRoundHalvesToEven) {
    hero->_baseAttack = 5;
    hero->_baseShootAttack = 7;
    // Bases of 5 and 7 put both gains on a half. Rounding halves up would give 3 for the first,
    // and cutting off the fraction would give 3 for the second; only rounding to the even
    // neighbour gives 2 and 4.
    BattleSkillManager::AddAttack(hero, 0.5f);
    EXPECT_FLOAT_EQ(hero->extraAtk, 2) << "2.5 goes to 2";
    EXPECT_FLOAT_EQ(hero->extraShootAtk, 4) << "3.5 goes to 4";
    // The gain follows this maximum of 5, giving 2.5 and so 2. Worked out from the hero's base of
    // 1000 it would be 500.
    BattleSkillManager::staticMaxHp = 5;
    BattleSkillManager::AddHp(hero, 0.5f);
    EXPECT_EQ(hero->extraHp, 2);
}

TEST_F(BattleSkillManagerTest, SkillsWithoutAnEffectOnlyGrowTheLists) {
    Take({MST::Ricochet});
    // The list of numbers holds the skill type's own value, which is 5 for this one.
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{5});
    ASSERT_EQ(BattleSkillManager::listOfSkill.size(), 1u);
    EXPECT_EQ(BattleSkillManager::listOfSkill[0].mainSkillType, MST::Ricochet);
    EXPECT_EQ(BattleSkillManager::listOfSkill[0].Id, 0) << "a taken skill keeps id 0";
    EXPECT_TRUE(BattleSkillManager::listOfSkill[0].isRun);
    EXPECT_FLOAT_EQ(BattleSkillManager::shootDmgPercent, 1);
    EXPECT_FLOAT_EQ(hero->extraAtk, 0);
    EXPECT_FLOAT_EQ(hero->currentHp, 500);
    // -1 stands for no sword wind at all; the first one taken raises it to 0.
    EXPECT_EQ(BattleSkillManager::currentSwordWind, -1);

    // Refused outright: the list still holds just the earlier skill.
    BattleSkillManager::AddSkill(0);
    EXPECT_EQ(BattleSkillManager::listOfSkillInt.size(), 1u) << "id 0 is no skill";
}

TEST_F(BattleSkillManagerTest, ResumeRunsEverySkillAgainOnTheRebuiltHero) {
    BattleSkill hpUp, extraLife;
    hpUp.mainSkillType = MST::HP_UP;
    // Both records say that they have already run. The resume has to apply them regardless,
    // because the hero has been built anew without their gains.
    hpUp.isRun = true;
    extraLife.mainSkillType = MST::ExtraLife;
    extraLife.isRun = true;
    BattleSkillManager::listOfSkill = {hpUp, extraLife};
    BattleSkillManager::listOfSkillInt = {1, 27};
    BattleSkillManager::RefreshResumePassiveSkill();
    // 200 and not 400: each recorded skill is applied once.
    EXPECT_EQ(hero->extraHp, 200);
    EXPECT_FLOAT_EQ(hero->currentHp, 700);
    EXPECT_FLOAT_EQ(BattleSkillManager::extraLife, 1);
    for (const BattleSkill& skill : BattleSkillManager::listOfSkill) EXPECT_TRUE(skill.isRun);
}

TEST_F(BattleSkillManagerTest, HeroEffectWaitsForAHeroInsteadOfBeingLost) {
    battle.hero = nullptr;
    // The two skills part ways here. The flag needs no hero and is set at once, while the hit
    // points need one, so that record stays marked as not run and a warning is logged.
    Take({MST::HP_UP, MST::DeathBomb});
    EXPECT_TRUE(BattleSkillManager::deathBomb);
    EXPECT_FALSE(BattleSkillManager::listOfSkill[0].isRun);
    EXPECT_TRUE(tw.log().Contains("waits for the hero", eng::LogLevel::Warning));

    battle.hero = hero;
    // Taking any further skill also applies the ones still waiting; this one has no effect of its
    // own that could blur the result.
    Take({MST::Ricochet});
    EXPECT_EQ(hero->extraHp, 200) << "applied once the hero is there, and only once";
    // The second time shows that an applied skill is marked as run and not applied again.
    Take({MST::Ricochet});
    EXPECT_EQ(hero->extraHp, 200);
}

TEST_F(BattleSkillManagerTest, HealSkillHealsFortyPercentRaisedByHeartAndRune) {
    // Low enough that the full 528 fits below the maximum of 1000, so a cap cannot hide a wrong
    // factor.
    hero->currentHp = 100;
    hero->_strongHeartRate = 0.2f;
    SetRune(RuneAffectType::RejuvenationHeal_Percent, 0.1f);
    SetRune(RuneAffectType::HeadShotAfterHeal, 10);  // flat hit points for head shots: no factor here
    Take({MST::Heal});
    // 400, then x1.2 = 480, then x1.1 = 528
    EXPECT_FLOAT_EQ(hero->currentHp, 628);
    // Healing must not raise the maximum.
    EXPECT_EQ(hero->extraHp, 0);
}

TEST_F(BattleSkillManagerTest, TwoReachSkillsGrowTheHitBoxFromItsFirstSize) {
    // Both gains are counted from the first size. The marker goes to 1 + 2 * 0.2 = 1.4, where
    // compounding would give 1.44. The box goes to 2 * (1 + 2 * 0.3) = 3.2, where compounding
    // would give 3.38.
    Take({MST::PowerRangeUp, MST::PowerRangeUp});
    EXPECT_FLOAT_EQ(body->meleeAttackRangeCircle->localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(body->meleeAttackRangeCircle->localScale().z, 1.4f);
    EXPECT_NEAR(box->size().y, 3.2f, 1e-5f);
    // The centre grows by the same factor as the height, 1 to 1.6, so the lower end stays at y = 0
    // and only the far end moves out. The other axes keep their values.
    EXPECT_NEAR(box->center().y, 1.6f, 1e-5f);
    EXPECT_FLOAT_EQ(box->size().x, 0.5f);
    EXPECT_FLOAT_EQ(box->center().z, 0.2f);
    // The height from before the first reach skill, still unchanged after the second; it is the
    // base both are counted from.
    EXPECT_FLOAT_EQ(BattleSkillManager::ori_ColiderSizeY, 2.0f);
}

TEST_F(BattleSkillManagerTest, StrikesAreSpacedAndShownAgainShortlyAfter) {
    // Set before the strikes are taken, since the speed they are given includes it: 1 + 0.25 =
    // 1.25.
    SetRune(RuneAffectType::AfterGotRotateSwordFaster_Percent, 0.25f);
    Take({MST::FireStrike, MST::FrostStrike});
    // A static list shared by all strikes, in the order they were taken: fire first, frost second.
    auto& strikes = ProjectileStrike::existingShield;
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_NEAR(strikes[0]->transform()->eulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(strikes[1]->transform()->eulerAngles().y, 90, 1e-3f);
    for (auto& strike : strikes) {
        EXPECT_EQ(strike->owner.get(), hero);
        EXPECT_FLOAT_EQ(strike->_anim->speed(), 1.25f);
        // The strikes are hidden directly after being taken and are back within 0.15 seconds, so a
        // check of their visibility has to allow for that gap.
        EXPECT_FALSE(strike->gameObject()->activeSelf());
    }
    tw.RunSeconds(0.15f);
    for (auto& strike : strikes) EXPECT_TRUE(strike->gameObject()->activeSelf());
    EXPECT_EQ(strikes[1]->shield_1->elementType, ElementType::Ice);
}

TEST_F(BattleSkillManagerTest, ShieldCarriesTheHerosCurrentAttack) {
    SetRune(RuneAffectType::ShieldFaster_Percent, 0.5f);
    Take({MST::ShieldGuard});
    ASSERT_EQ(ProjectileShield::existingShield.size(), 1u);
    ProjectileShield* shield = ProjectileShield::existingShield[0].get();
    EXPECT_EQ(shield->owner.get(), hero);
    // 1 plus the rune's 0.5.
    EXPECT_FLOAT_EQ(shield->gameObject()->GetComponent<eng::Animator>()->speed(), 1.5f);
    // Read before the attack is raised. The shield already exists by then, so the increase has to
    // be passed on to it and not merely used for later shields.
    const int before = shield->shield_1->damageValue;
    Take({MST::ATK_UP_BIG});
    EXPECT_GT(shield->shield_1->damageValue, before) << "a raised attack reaches the shield at once";
}

TEST_F(BattleSkillManagerTest, ElementSkillsAddLastingBuffs) {
    Take({MST::Bolt, MST::Blaze});
    EXPECT_TRUE(HasBuff(BuffType::PowerUp_AddLightDamage));
    EXPECT_TRUE(HasBuff(BuffType::PowerUp_AddFireDamage));
    // Time passes here because a buff with a short life would still be present directly after
    // being taken.
    tw.RunSeconds(2);
    EXPECT_TRUE(HasBuff(BuffType::PowerUp_AddLightDamage)) << "they never run out";
}

TEST_F(BattleSkillManagerTest, SecondMeleeElementReplacesTheGlowAndKeepsBothBuffs) {
    Take({MST::MeleeBolt});
    // A handle to the first glow, which turns false once the second element has destroyed it.
    eng::Handle<eng::Transform> first = body->currentEffect;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), body->WeaponModel.get());
    Take({MST::MeleeFreeze});
    // The old glow is looked at after a frame has passed, not directly after the second skill.
    tw.RunFrames(1);
    EXPECT_FALSE(first) << "the first glow is gone";
    ASSERT_TRUE(body->currentEffect);
    EXPECT_EQ(body->currentEffect->parent(), body->WeaponModel.get());
    EXPECT_TRUE(HasBuff(BuffType::PowerUp_AddMeleeLightDamage));
    EXPECT_TRUE(HasBuff(BuffType::PowerUp_AddMeleeIceDamage));
    // The attack gains of both skills remain, 20 on a base of 100 together, even though only one
    // glow is shown.
    EXPECT_FLOAT_EQ(hero->extraAtk, 20);
}

TEST_F(BattleSkillManagerTest, RunSpeedSetsTheRunMultiplierWithTheRuneBonus) {
    SetRune(RuneAffectType::MoveSpeed_Percent, 0.05f);
    Take({MST::RunSpeed_Big});
    // The bonuses are added, 1 + 0.2 from the skill + 0.05 from the rune. Multiplying 1.2 by 1.05
    // would give 1.26.
    EXPECT_FLOAT_EQ(anim->GetFloatAnimationParameter("RunMultiplier"), 1.25f);
}

TEST_F(BattleSkillManagerTest, JumpAttackRevealsTheButtonAndLetsTheHeroSprint) {
    eng::GameObject* buttonObject = eng::GameObject::Create("JumpButton");
    auto* button = buttonObject->AddComponent<QV_JumpAttackEnableButton>();
    button->whiteIcon = eng::GameObject::Create("White", buttonObject->transform());
    button->blackIcon = eng::GameObject::Create("Black", buttonObject->transform());
    // Hidden before the skill is taken, so the skill has to find a button that is not active.
    buttonObject->SetActive(false);
    Take({MST::JumpAttack});
    EXPECT_TRUE(buttonObject->activeSelf());
    EXPECT_TRUE(button->isEnable);
    EXPECT_TRUE(button->whiteIcon->activeSelf());
    EXPECT_FALSE(button->blackIcon->activeSelf());
    EXPECT_TRUE(anim->GetBoolAnimationParameter("CanSprint"));
}

TEST_F(BattleSkillManagerTest, ClearingKeepsTheRecordedMaximumAndTheChallenges) {
    Take({MST::Multishot, MST::CritMaster, MST::SwordWind, MST::PowerRangeUp, MST::Smart, MST::BloodThirst});
    // Set by hand, to show below that clearing leaves it alone, as it does the recorded maximum.
    BattleSkillManager::staticAttackChallenge = 3;
    BattleSkillManager::ClearBattleSkill();
    EXPECT_TRUE(BattleSkillManager::listOfSkill.empty());
    EXPECT_TRUE(BattleSkillManager::listOfSkillInt.empty());
    EXPECT_FLOAT_EQ(BattleSkillManager::shootDmgPercent, 1);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 0);
    // Back to -1, not 0, since 0 would already mean one sword wind.
    EXPECT_EQ(BattleSkillManager::currentSwordWind, -1);
    EXPECT_EQ(BattleSkillManager::attackPower, 0);
    // The remembered height is dropped, so the old weapon's size is not carried into a new run.
    EXPECT_FLOAT_EQ(BattleSkillManager::ori_ColiderSizeY, 0);
    EXPECT_FLOAT_EQ(BattleSkillManager::smartEXPRate, 0);
    EXPECT_FALSE(BattleSkillManager::bloodThirst);
    EXPECT_FLOAT_EQ(BattleSkillManager::staticMaxHp, 1000);
    EXPECT_EQ(BattleSkillManager::staticAttackChallenge, 3);
}

// Uses no fixture and has no hero: the defence is a static value, so it reaches the rules through
// the BattleManager created here without one.
TEST(BattleSkillManager, DefendReachesTheDamageRulesOfTheBattle) {
    testing_support::TestWorld tw;
    eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    BattleSkillManager::AddSkill(static_cast<int>(MST::Defend));
    EXPECT_FLOAT_EQ(BattleRulesView::SkillDamageDefend(), 0.1f);
}

}  // namespace
