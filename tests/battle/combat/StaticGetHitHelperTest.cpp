/*
 * Exercises the static hit pipeline one stage at a time: damage, dodging, loss of hit points,
 * death and revival, the hit reaction, and the number and spark shown. The tests build fighters on
 * the CombatTest fixture, call a stage directly and read the outcome from the DamageInfo, the
 * unit, the fake battle or the effect manager. Chance is made exact by queueing values with
 * NextDraw before the call that rolls. Runes, battle mode and skills reach the stages through
 * shared state, so they must be set before the call. Effects that last or repeat show only once
 * the test world's time is run forward.
 */
#include "battle/skills/BattleSkillManager.h"
#include "battle/combat/StaticGetHitHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "CombatFixture.h"
#include "support/FakeBattleContext.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/physics/Rigidbody.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/QV_DamageText.h"
#include "battle/session/BodyNode.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace {

using combat_testing::CombatTest;

class StaticGetHitHelperTest : public CombatTest {
protected:
    // Takes attack before hit points, the reverse of MakeFighter's order, so a damage test can
    // leave the hit points at 100.
    DetectorHandler* Unit(RoleType role, float attack = 0, float hp = 100) { return MakeFighter(role, hp, attack); }
};

// An attack of 0.3 truncates to 0 and is then raised to 1, so even the weakest hit costs
// something. The default element entry carries nothing and must be gone from the list afterwards,
// which shows that the call edits the caller's vector.
TEST_F(StaticGetHitHelperTest, RawDamageIsTruncatedAndAtLeastOne) {
    auto* attacker = Unit(RoleType::Enemy_Normal, 0.3f);
    auto* target = Unit(RoleType::Player);
    DamageInfo info;
    std::vector<DamageInfo> elements{DamageInfo{}};
    StaticGetHitHelper::CalculateDamage(info, elements, target, attacker);
    EXPECT_EQ(info.damage, 1);
    EXPECT_TRUE(elements.empty());
}

// A damage of 50 filled in beforehand survives for the hero and for an enemy's freeze. An ordinary
// enemy hit drops it and uses the enemy's attack of 20 instead.
TEST_F(StaticGetHitHelperTest, PresetDamageFromAnEnemyIsReplacedUnlessFreeze) {
    auto* enemy = Unit(RoleType::Enemy_Normal, 20);
    auto* hero = Unit(RoleType::Player, 20);
    std::vector<DamageInfo> elements;
    struct Case {
        DetectorHandler* attacker;
        DamageType type;
        int expected;
    };
    for (const Case& c : {Case{enemy, DamageType::Normal, 20}, Case{enemy, DamageType::Enemy_Freeze, 50},
                          Case{hero, DamageType::Normal, 50}}) {
        SCOPED_TRACE(c.expected);
        DamageInfo info;
        info.damage = 50;
        info.type = c.type;
        // The target is whichever of the two is not attacking, so one pair of units serves all
        // three cases.
        StaticGetHitHelper::CalculateDamage(info, elements, hero == c.attacker ? enemy : hero, c.attacker);
        EXPECT_EQ(info.damage, c.expected);
    }
}

// A hit is critical when the chance is strictly greater than the draw: 30 beats 29 but not 30.
// Draws stop at 99, so a chance of 100 cannot fail and a chance of 0 cannot succeed.
TEST_F(StaticGetHitHelperTest, CriticalRollAtTheChanceBoundary) {
    struct Case {
        float chance;
        int draw;
        DamageType type;
        bool crit;
    };
    const Case cases[] = {
        {0, 0, DamageType::Normal, false},      // 0 is above no draw
        {100, 99, DamageType::Normal, true},    // 100 is above every draw
        {30, 29, DamageType::Normal, true},
        {30, 30, DamageType::Normal, false},
        {100, 0, DamageType::Satellite, false},  // satellites never roll
    };
    auto* target = Unit(RoleType::Enemy_Normal);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chance << " vs " << c.draw);
        auto* hero = Unit(RoleType::Player, 10);
        hero->_baseCriticalChangeRate = c.chance;
        DamageInfo info;
        info.type = c.type;
        std::vector<DamageInfo> elements;
        NextDraw(c.draw);
        StaticGetHitHelper::CalculateDamage(info, elements, target, hero);
        // A critical hit without any bonus doubles the attack, 10 to 20, and also rewrites the
        // type in the caller's DamageInfo. The type is therefore an output as well as an input
        // here.
        EXPECT_EQ(info.damage, c.crit ? 20 : 10);
        EXPECT_EQ(info.type == DamageType::Critical, c.crit);
    }
}

// The rune is stored as a fraction but added as percent points. On top of the plain critical's 200
// percent, 0.5 becomes 50 points, so 100 * 2.5 = 250. Adding the raw 0.5 to the 200 would leave
// the hit at about 200.
TEST_F(StaticGetHitHelperTest, GunShotCritDamageRuneCountsAsPercent) {
    battle->runes[RuneAffectType::CriticalDamage_Percent] = 0.5f;  // +50 percent points
    auto* hero = Unit(RoleType::Player, 10);
    hero->_baseCriticalChangeRate = 100;
    DamageInfo info(SkillTreeType::isGunFire);
    info.damage = 100;
    std::vector<DamageInfo> elements;
    NextDraw(0);
    StaticGetHitHelper::CalculateDamage(info, elements, Unit(RoleType::Enemy_Normal), hero);
    EXPECT_EQ(info.damage, 250);
}

// The main hit and both elements come to 50 + 5 + 5 = 60 against 30 hit points, and the rest is
// cut off at 0 instead of leaving -30. The attacker may be null at this stage.
TEST_F(StaticGetHitHelperTest, HitPointsNeverFallBelowZero) {
    auto* unit = Unit(RoleType::Enemy_Normal, 0, 30);
    DamageInfo info;
    info.damage = 50;
    DamageInfo element;
    element.damage = 5;
    StaticGetHitHelper::ReducePlayerHP(unit, nullptr, info, {element, element}, {}, false);
    EXPECT_FLOAT_EQ(unit->currentHp, 0.0f);
}

// Walks the reasons a hit can miss: an enemy does not dodge by chance but is spared by the
// invincible buff, while the hero rolls against the dodge skill.
TEST_F(StaticGetHitHelperTest, MissChain) {
    auto* enemy = Unit(RoleType::Enemy_Normal);
    EXPECT_FALSE(StaticGetHitHelper::MissDamageReturnChecking(enemy, {})) << "only the hero dodges";
    enemy->isBuffInvincible = true;
    EXPECT_TRUE(StaticGetHitHelper::MissDamageReturnChecking(enemy, {}));

    auto* hero = Unit(RoleType::Player);
    BattleSkillManager::dodgeMaster = 30;
    NextDraw(29);
    EXPECT_TRUE(StaticGetHitHelper::MissDamageReturnChecking(hero, {}));
    // The first draw equals the dodge chance of 30 and so fails, the same strict comparison as for
    // criticals. The two 99s are there for further rolls in the chain, so that none of them turns
    // the hit into a miss.
    for (int d : {30, 99, 99}) NextDraw(d);
    EXPECT_FALSE(StaticGetHitHelper::MissDamageReturnChecking(hero, {}));
}

// The miss rate is worked out again on each check from the hit points at that moment: nothing
// missing gives 0, and 75 of 100 missing gives 30. The return value is ignored because the result
// of interest is the rate left in buffData.
TEST_F(StaticGetHitHelperTest, RageMissGrowsWithMissingHitPoints) {
    BattleSkillManager::listOfSkillInt = {40};
    auto* hero = Unit(RoleType::Player, 0, 100);
    for (auto [hp, rate] : {std::pair{100.0f, 0.0f}, std::pair{25.0f, 30.0f}}) {
        hero->currentHp = hp;
        // High draws keep the rolls from succeeding, so the check does not end early on a lucky
        // dodge.
        for (int d : {99, 99, 99}) NextDraw(d);
        StaticGetHitHelper::MissDamageReturnChecking(hero, {});
        EXPECT_FLOAT_EQ(hero->buffData.missRate, rate);
    }
}

// The ways out of death are tried in a fixed order: rune, extra life, half-life revive, the
// tower's other hero, then game over. The first case leaves the extra life and the half-life
// revive available too, which proves that the rune wins rather than merely works.
TEST_F(StaticGetHitHelperTest, RevivePrecedence) {
    struct Case {
        const char* name;
        float reviveRune;
        float extraLife;
        bool hp1Revive;
        bool tower;
        // The -2 and -3 are markers used by this table alone. The -1 is different: it is the value
        // the extra life really hands to the revive call.
        int expectedHp;  // -2: game over, -3: the tower's other hero
        bool bySkill;
    };
    const Case cases[] = {
        {"rune first", 0.5f, 1, true, false, 10, false},
        {"extra life next", 0, 1, true, false, -1, true},
        {"half-life revive", 0, 0, true, false, 50, true},
        {"tower hero", 0, 0, false, true, -3, false},
        {"game over", 0, 0, false, false, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->runes[RuneAffectType::Revive_Percent] = c.reviveRune;
        battle->mode = c.tower ? MultiPlayMode::UnlimitedTower : MultiPlayMode::None;
        BattleSkillManager::extraLife = c.extraLife;
        BattleSkillManager::haveHp1Revive = c.hp1Revive;
        testing_support::FakeBattleContext context;
        testing_support::FakeModeRules rules;
        // The fake rules agree to a tower switch in every case, so only the battle mode decides
        // whether they are asked.
        rules.towerSwitches = true;
        auto* hero = Unit(RoleType::Player, 0, 100);
        bool dead = false;
        // A draw of 10 is below the 50 percent of the rune in the first case, so the rune's roll
        // succeeds.
        NextDraw(10);
        StaticGetHitHelper::SetupPlayerDead(hero, nullptr, DamageInfo{}, dead);
        int hp = -2;
        bool bySkill = false;
        if (!context.revives.empty())
            std::tie(hp, bySkill) = context.revives.front();
        else if (rules.towerSwitchesAsked > 0)
            hp = -3;
        EXPECT_LE(context.revives.size(), 1u);
        EXPECT_EQ(context.gameOvers, c.expectedHp == -2 ? 1 : 0);
        EXPECT_EQ(hp, c.expectedHp);
        EXPECT_EQ(bySkill, c.bySkill);
        // The dead flag is set even when a revive follows. Only the switch to the other tower hero
        // leaves it false, since the fight goes on without a death.
        EXPECT_EQ(dead, c.expectedHp != -3);
    }
}

// The rune pushes a target only for the hero's own close attacks; shots, satellites and enemies
// leave it at rest. A sprint attack pushes much harder, 22.5 against 6.
TEST_F(StaticGetHitHelperTest, KnockBackOnlyFromTheHerosMelee) {
    battle->runes[RuneAffectType::KnockBack_Percent] = 0.5f;
    struct Case {
        const char* name;
        RoleType attacker;
        DamageType type;
        SkillTreeType skill;
        bool sprint;
        float speed;
    };
    const Case cases[] = {
        {"melee", RoleType::Player, DamageType::Normal, SkillTreeType::None, false, 6},
        {"sprint", RoleType::Player, DamageType::Normal, SkillTreeType::None, true, 22.5f},
        {"shot", RoleType::Player, DamageType::Normal, SkillTreeType::isGunFire, false, 0},
        {"satellite", RoleType::Player, DamageType::Satellite, SkillTreeType::None, false, 0},
        {"enemy", RoleType::Enemy_Normal, DamageType::Normal, SkillTreeType::None, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* attacker = Unit(c.attacker);
        attacker->isSprintAttack = c.sprint;
        auto* target = Unit(RoleType::Enemy_Normal);
        // The push is read from the body's velocity, so the target needs a Rigidbody.
        auto* body = target->gameObject()->AddComponent<eng::Rigidbody>();
        DamageInfo info(c.skill);
        info.type = c.type;
        StaticGetHitHelper::GetHitAndKnockDownAnimation(target, attacker, info);
        EXPECT_NEAR(body->velocity().z, c.speed, 1e-4);
    }
}

// The hit reaction takes no hit points itself; it only starts the healing. Each tick gives 3, so
// one second leads from 500 to 503 and ten ticks to 530.
TEST_F(StaticGetHitHelperTest, RestoringHealComesTenTimesOnceASecond) {
    BattleSkillManager::GetHitRestoreHp = true;
    auto* hero = Unit(RoleType::Player, 0, 1000);
    hero->currentHp = 500;
    DamageInfo info;
    info.damage = 250;
    StaticGetHitHelper::GetHitAndKnockDownAnimation(hero, nullptr, info);
    tw.RunSeconds(1.01f);
    EXPECT_FLOAT_EQ(hero->currentHp, 503.0f);
    // By now 11.01 seconds have passed, so an eleventh tick would have shown as 533.
    tw.RunSeconds(10);
    EXPECT_FLOAT_EQ(hero->currentHp, 530.0f);
}

// Chance and critical damage runes turn fractions into points, 0.1 into 10 and 0.2 into 20. Attack
// speed adds its fraction to the base of 1, and the damage rune gives a tenth of the attack, 50 *
// 0.1 = 5. The boosts checked after 3.1 seconds must be back at their starting values.
TEST_F(StaticGetHitHelperTest, OnHitRunesBoostTheHeroForThreeSeconds) {
    battle->runes[RuneAffectType::GetHitAddCriticalChance_Percent] = 0.1f;
    battle->runes[RuneAffectType::GetHitAddCriticalDamage_Percent] = 0.2f;
    battle->runes[RuneAffectType::GetHitAddAttackSpeed_Percent] = 0.15f;
    battle->runes[RuneAffectType::GetHitAddDamage_Percent] = 0.1f;
    auto* hero = Unit(RoleType::Player, 50);
    StaticGetHitHelper::GetHitAndKnockDownAnimation(hero, nullptr, DamageInfo{});
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 10.0f);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalDamage, 20.0f);
    EXPECT_FLOAT_EQ(hero->_baseAttackSpeed, 1.15f);
    EXPECT_FLOAT_EQ(hero->extraAtk, 5.0f);
    tw.RunSeconds(3.1f);
    EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 0.0f);
    EXPECT_FLOAT_EQ(hero->_baseAttackSpeed, 1.0f);
    EXPECT_FLOAT_EQ(hero->extraAtk, 0.0f);
}

}  // namespace

namespace {

// A hit's own point may lie far from the unit struck (a shot's spawn at the door, a blast's
// centre); the number rises from the unit, from its lock-on point when it has one.
TEST_F(StaticGetHitHelperTest, TheNumberRisesFromTheUnitStruckWhereverTheHitLanded) {
    GameSettings::QualitySettingNum = 2;
    QV_PlayerPref::SetDamageTextOn(true);
    eng::GameObject* cameraObject = eng::GameObject::Create("Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    // The number is placed in UI space through the main camera, so a camera must look down on both
    // the unit and the door for the positions to be comparable.
    cameraObject->transform()->SetPosition({0, 9, -8});
    cameraObject->transform()->SetEulerAngles({50, 0, 0});
    const eng::Vector3 door{0, 0, 18};
    const struct {
        const char* name;
        bool lockPoint;
        eng::Vector3 expected;  // where the number starts, in the world
    } cases[] = {{"a plain unit", false, {2, PSEffectManager::kTextOriginHeight, 3}}, {"a unit with a lock-on point", true, {2, 1.6f, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorHandler* target = Unit(RoleType::Enemy_Normal);
        target->transform()->SetPosition({2, 0, 3});
        if (c.lockPoint) {
            auto* body = target->gameObject()->AddComponent<BodyNode>();
            auto* point = eng::GameObject::Create("LockPoint", target->transform());
            point->transform()->SetLocalPosition({0, 1.6f, 0});
            body->lockPoint = point->transform();
        }
        tw.RunFrames(1);
        PSEffectManager& effects = PSEffectManager::Get();
        DamageInfo info;
        info.damage = 37;
        StaticGetHitHelper::GetHitTextAndPSEffect(target, nullptr, info, {}, door, false, false);
        ASSERT_FALSE(effects.texts.empty());
        const eng::Vector3 shown = effects.texts.back()->transform()->position();
        // The number starts half a unit above its origin in the world, and the further 0.1
        // expected below is added after the conversion to UI space.
        const eng::Vector3 wanted = effects.OverlayPositionToUIPosition(c.expected + eng::Vector3(0, 0.5f, 0));
        EXPECT_NEAR(shown.x, wanted.x, 1e-3f);
        EXPECT_NEAR(shown.y, wanted.y + 0.1f, 1e-3f);
        EXPECT_EQ(effects.texts.back()->damageText->text(), "37");
        const eng::Vector3 atTheDoor = effects.OverlayPositionToUIPosition(door + eng::Vector3(0, 0.5f, 0));
        // Guards the test itself: the door's point lies more than 50 UI units away in height, so a
        // number raised from there could not pass by accident.
        EXPECT_GT(std::abs(shown.y - atTheDoor.y), 50.0f);
    }
}

}  // namespace

namespace {

// A blow sparks and flashes where it lands; a shot's point far from the unit struck would put
// the spark in the air, so it shows on the unit instead.
TEST_F(StaticGetHitHelperTest, ABlowSparksWithAFlashWhereItLandsOrOnTheUnitStruck) {
    const struct {
        const char* name;
        eng::Vector3 hit;
        eng::Vector3 spark;
    } cases[] = {{"on the body", {2.4f, 1.2f, 2.8f}, {2.4f, 1.2f, 2.8f}},
                 {"fired from afar", {2, 1, 15}, {2, PSEffectManager::kTextOriginHeight, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetectorHandler* attacker = Unit(RoleType::Player, 10);
        DetectorHandler* target = Unit(RoleType::Enemy_Normal);
        target->transform()->SetPosition({2, 0, 3});
        PSEffectManager& effects = PSEffectManager::Get();
        DamageInfo info;
        info.damage = 5;
        StaticGetHitHelper::GetHitTextAndPSEffect(target, attacker, info, {}, c.hit, false, false);
        // The attacker has neither an animator nor a weapon, so its weapon kind reads as Gun and
        // the spark is filed under that effect name.
        const auto& shown = effects.psEffects[PSEffectManager::HitEffectName(static_cast<int>(WeaponType::Gun))];
        ASSERT_FALSE(shown.empty());
        eng::GameObject* spark = shown.back().get();
        EXPECT_TRUE(spark->activeSelf());
        EXPECT_NEAR(eng::Vector3::Distance(spark->transform()->position(), c.spark), 0.0f, 1e-4f);
        eng::Transform* flash = spark->transform()->Find("Flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_NE(flash->gameObject()->GetComponent<eng::ParticleSystem>(), nullptr);
    }
}

}  // namespace
