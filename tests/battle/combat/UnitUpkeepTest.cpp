// What a damageable unit does beside taking hits: the hero's rage skills each frame, the fast
// regeneration, the pet's share of the hero's heals, the weapon hit switches and the weapon kind.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "support/FakeBattleContext.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "platform/physics/Collider.h"
#include "battle/skills/BattleSkillManager.h"

namespace {

using combat_testing::CombatTest;

class UnitUpkeepTest : public CombatTest {};

// With 25 of 100 hit points left the missing share is 0.75. Attack and heart rate take it whole
// and attack speed takes half, 0.375. A maximum of 0 must count as a share of 0, since dividing by
// it would spoil the buffs.
TEST_F(UnitUpkeepTest, RageSkillsFollowTheMissingShareOfHitPoints) {
    struct Case {
        const char* name;
        int skill;
        float maxHp;
        float rageAttack, attackSpeed, heartRate;
    };
    const Case cases[] = {
        {"rage attack", 38, 100, 0.75f, 0, 0},
        {"rage speed", 37, 100, 0, 0.375f, 0},
        {"rage heart", 39, 100, 0, 0, 0.75f},
        {"no maximum counts as nothing missing", 38, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole list, so just one rage skill is active and the other two buffs must
        // stay at 0.
        BattleSkillManager::listOfSkillInt = {c.skill};
        auto* hero = MakeFighter(RoleType::Player, c.maxHp);
        hero->currentHp = 25;
        AnimatorHandler* animator = AddAnimator(hero);
        // The buffs are refreshed by the unit's frame update, so nothing would have changed yet
        // without this frame.
        tw.RunFrames(1);
        EXPECT_FLOAT_EQ(hero->buffData.rageAttack, c.rageAttack);
        EXPECT_FLOAT_EQ(hero->buffData.attackSpeed, c.attackSpeed);
        EXPECT_FLOAT_EQ(hero->buffData.heartRate, c.heartRate);
        // The same update must pass the resulting speed to the animator, or the animation would
        // play out of step with the buff.
        EXPECT_FLOAT_EQ(animator->GetFloatAnimationParameter("AttackSpeedMultipler"), hero->currentAttackSpeed());
        eng::Object::Destroy(hero->gameObject());
    }
}

// A tenth of 995 is 99.5, rounded up to 100, so two ticks lead from 100 to 300. Without rounding
// the result would be 299.
TEST_F(UnitUpkeepTest, FastRegenerationGivesATenthRoundedUpEveryQuarterSecond) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 995);
    enemy->currentHp = 100;
    AddAnimator(enemy);
    enemy->isSuperAddHp = true;
    tw.RunSeconds(0.3f);  // at the first frame and a quarter second later
    EXPECT_FLOAT_EQ(enemy->currentHp, 300.0f);
    enemy->isSuperAddHp = false;
    // Half a second is room for two more ticks, so an unchanged value shows that clearing the flag
    // stops the healing at once.
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(enemy->currentHp, 300.0f);
}

// The pet's share comes from the amount asked for, not from what the hero could take. With 30
// asked and only 10 missing, the pet still gets 30 / 5 = 6 and goes from 50 to 56. The text
// likewise shows the 30 asked for, and a hero already at full shows none.
TEST_F(UnitUpkeepTest, TheFirstPetSharesAFifthOfTheHerosHealsAskedFor) {
    struct Case {
        const char* name;
        float heroHp;
        float petHp;
        float heal;
        float heroAfter, petAfter;
        const char* text;
    };
    const Case cases[] = {
        {"hero at full still feeds the pet", 100, 50, 50, 100, 60, ""},
        {"capped hero, pet gets the fifth asked", 90, 50, 30, 100, 56, "+ 30"},
        {"the pet stops at its maximum", 50, 198, 30, 80, 200, "+ 30"},
        {"a fallen pet gains nothing", 50, 0, 30, 80, 0, "+ 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* hero = MakeFighter(RoleType::Player, 100);
        hero->currentHp = c.heroHp;
        auto* pet = MakeFighter(RoleType::Pet, 200);
        pet->currentHp = c.petHp;
        testing_support::FakeBattleContext context;
        context.pets = {pet};
        // Texts from earlier cases may still be listed, so the check compares with the count
        // before the heal.
        const size_t textsBefore = PSEffectManager::Get().shownTexts().size();
        hero->RegenHp(c.heal, false);
        EXPECT_FLOAT_EQ(hero->currentHp, c.heroAfter);
        EXPECT_FLOAT_EQ(pet->currentHp, c.petAfter);
        EXPECT_EQ(hero->lastHpText, c.text);
        EXPECT_EQ(PSEffectManager::Get().shownTexts().size(), textsBefore + (*c.text ? 1 : 0));
    }
}

// If the enemy's heal were shared, the pet would rise from 10 to 20.
TEST_F(UnitUpkeepTest, AnEnemysRegenerationNeverReachesThePet) {
    auto* enemy = MakeFighter(RoleType::Enemy_Normal, 100);
    enemy->currentHp = 10;
    auto* pet = MakeFighter(RoleType::Pet, 100);
    pet->currentHp = 10;
    testing_support::FakeBattleContext context;
    context.pets = {pet};
    enemy->RegenHp(50, false);
    EXPECT_FLOAT_EQ(pet->currentHp, 10.0f);
}

// A full restore fills the pet to its maximum, 5 to 80, instead of giving it a fifth, and does so
// even when the hero lacks nothing. The text shows the amount really gained, 100 - 40 = 60, unlike
// RegenHp, which shows the amount asked for.
TEST_F(UnitUpkeepTest, FullRestoreFillsTheFirstPetAndShowsOnlyWhatWasHealed) {
    auto* hero = MakeFighter(RoleType::Player, 100);
    auto* pet = MakeFighter(RoleType::Pet, 80);
    pet->currentHp = 5;
    testing_support::FakeBattleContext context;
    context.pets = {pet};
    PSEffectManager& effects = PSEffectManager::Get();
    hero->RegenAllHp(true);
    EXPECT_TRUE(effects.shownTexts().empty()) << "nothing was missing";
    EXPECT_EQ(effects.shownEffects().back(), "Healing");
    EXPECT_FLOAT_EQ(pet->currentHp, 80.0f);
    hero->currentHp = 40;
    hero->RegenAllHp(true);
    ASSERT_FALSE(effects.shownTexts().empty());
    EXPECT_EQ(effects.shownTexts().back().text, "+ 60");
}

// A unit with a body rig whose two hands hold weapons with a hit collider each.
class WeaponSwitchTest : public CombatTest {
protected:
    // These members are initialised in the order they are declared: the body needs the unit, and
    // Weapon() uses both the unit and the body's slots. Reordering them would read members that
    // are not set yet.
    DetectorHandler* unit = MakeFighter(RoleType::Enemy_Normal, 100);
    BodyNode* body = unit->gameObject()->AddComponent<BodyNode>();
    eng::Collider* right = Weapon(body->weaponRight, "right");
    eng::Collider* left = Weapon(body->weaponLeft, "left");

    // Fills the given hand slot and returns the collider on the same object. The collider starts
    // disabled so that a test can see it being armed.
    eng::Collider* Weapon(eng::Handle<WeaponHandler>& slot, const char* name) {
        auto* go = eng::GameObject::Create(name, unit->transform());
        slot = go->AddComponent<WeaponHandler>();
        auto* collider = go->AddComponent<eng::BoxCollider>();
        collider->set_enabled(false);
        return collider;
    }
};

TEST_F(WeaponSwitchTest, ClipEventsArmAndDisarmBothHandsUnlessTheUnitIsInAHitReaction) {
    AnimatorHandler* animator = AddAnimator(unit);
    tw.RunFrames(1);
    // Sent by name, the way an animation clip event arrives, so renaming the method on the unit
    // would break this path without a compile error.
    unit->gameObject()->SendMessage("EnableRightWeaponDetection");
    EXPECT_TRUE(right->enabled());
    EXPECT_FALSE(left->enabled());
    unit->gameObject()->SendMessage("DisableWeaponDetection");
    EXPECT_FALSE(right->enabled());
    // The animator's GetHit flag is what blocks arming. Once it is cleared, the direct call below
    // arms both hands again.
    animator->SetAnimatorParameter("GetHit", true);
    unit->gameObject()->SendMessage("EnableWeaponDetection");
    EXPECT_FALSE(right->enabled()) << "a unit in a hit reaction does not arm its weapons";
    EXPECT_FALSE(left->enabled());
    animator->SetAnimatorParameter("GetHit", false);
    unit->EnableWeaponDetection();
    EXPECT_TRUE(right->enabled());
    EXPECT_TRUE(left->enabled());
}

// Without an animator wrapper the kind is Gun, even though the right hand already holds a weapon.
// With a wrapper that has not supplied a kind, the right hand is asked on each call, so changing
// its weapon from spear to axe shows at once.
TEST_F(WeaponSwitchTest, WeaponKindFollowsTheRightHandUntilTheAnimatorTellsIt) {
    EXPECT_EQ(unit->currentWeaponType(), WeaponType::Gun) << "no animator wrapper";
    AnimatorHandler* animator = AddAnimator(unit, false);
    tw.RunFrames(1);
    body->weaponRight->weaponType = WeaponType::SpearWeapon;
    EXPECT_EQ(unit->currentWeaponType(), WeaponType::SpearWeapon);
    body->weaponRight->weaponType = WeaponType::TwoHandAxe;
    EXPECT_EQ(unit->currentWeaponType(), WeaponType::TwoHandAxe);
    (void)animator;
}

// The animator holds the kind as a number, and 8 reads as SamuraiSword. The first successful read
// is kept, so the later change to 1 has no effect.
TEST_F(WeaponSwitchTest, ReadWeaponKindOfTheAnimatorNoLongerChanges) {
    AnimatorHandler* animator = AddAnimator(unit);
    tw.RunFrames(1);
    animator->SetAnimatorParameter("WeaponType", 8.0f);
    EXPECT_EQ(unit->currentWeaponType(), WeaponType::SamuraiSword);
    animator->SetAnimatorParameter("WeaponType", 1.0f);
    EXPECT_EQ(unit->currentWeaponType(), WeaponType::SamuraiSword);
}

}  // namespace

namespace {

// Respawning raises 0 hit points to 1 but leaves 40 alone and does not refill to the maximum of
// 100. A caller can therefore set the hit points first and respawn afterwards.
TEST_F(UnitUpkeepTest, ARespawnedUnitStandsWithAtLeastOneHitPointAndItsFlagsCleared) {
    struct Case {
        const char* name;
        float hp;
        float after;
    };
    for (const Case& c : {Case{"fallen", 0, 1}, Case{"hit points given first", 40, 40}}) {
        SCOPED_TRACE(c.name);
        auto* hero = MakeFighter(RoleType::Player, 100);
        AnimatorHandler* animator = AddAnimator(hero);
        tw.RunFrames(1);
        // The death is set on both the animator and the unit, because the respawn has to clear
        // both; a flag left behind would keep the unit lying down or in its hit reaction.
        animator->SetAnimatorParameter("Dead", true);
        animator->SetAnimatorParameter("GetHit", true);
        hero->isDead = true;
        hero->currentHp = c.hp;
        hero->RespawnCharacter(false);
        EXPECT_FALSE(hero->IsDead());
        EXPECT_FLOAT_EQ(hero->currentHp, c.after);
        EXPECT_FALSE(animator->GetBoolAnimationParameter("Dead"));
        EXPECT_FALSE(animator->GetBoolAnimationParameter("GetHit"));
    }
}

// An invincible animation stops an ordinary hit, but a timed death must still get through. It goes
// in as damage of 1000, enough to finish the 500 hit points, and lastDamage shows that it was
// dealt as a hit and not just by setting the dead flag.
TEST_F(UnitUpkeepTest, TimedDeathKillsThroughThePipelineDespiteAnInvincibleAnimation) {
    class Dancer final : public DetectorHandler {
    public:
        bool IsInvincibleAnimation(SkillTreeType) const override { return true; }
    };
    auto* dancer = MakeFighter<Dancer>(RoleType::Enemy_Normal, 500);
    dancer->GetHit(nullptr, {}, DamageInfo{});
    EXPECT_FLOAT_EQ(dancer->currentHp, 500.0f) << "its animation shrugs off an ordinary hit";
    dancer->GoToDie();
    EXPECT_TRUE(dancer->IsDead());
    EXPECT_EQ(dancer->lastDamage, 1000);
}

}  // namespace
