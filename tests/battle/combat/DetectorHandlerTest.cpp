/*
 * Puts DetectorHandler units through hits, heals and deaths, then reads back their hit points,
 * last damage, buffs and death counts. The tests build units with the CombatTest fixture, set
 * static skill fields of BattleSkillManager, and queue random draws before the hit that uses them.
 * Where a rule needs the hero, the enemy list or a revive, a FakeBattleContext is kept alive in
 * scope; the units are never handed it. A hit carries either a packet with its damage set or
 * nullopt, in which case the attacker's own attack is the damage. Delayed effects show only after
 * tw has run the clock.
 */
#include "battle/skills/BattleSkillManager.h"
#include "battle/combat/DetectorHandler.h"

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "support/FakeBattleContext.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/ProtectedUnits.h"

namespace {

using combat_testing::CombatTest;

// A unit that counts its deaths.
class CountingUnit final : public DetectorHandler {
public:
    int deaths = 0;
    // Counts calls instead of setting a flag, so that a second death of the same unit would show
    // as 2.
    void OnDead() override { ++deaths; }
};

// A crate that counts its breaks.
class Crate final : public eng::Behaviour, public BreakableTarget {
public:
    int breaks = 0;
    void BreakItem(RoleType) override { ++breaks; }
};

class DetectorHandlerTest : public CombatTest {
protected:
    // The default attack of 0 suits units that are only struck. An attacker whose hit passes
    // nullopt needs an attack of its own, since no packet supplies the damage.
    CountingUnit* Unit(RoleType role, float hp = 1000, float attack = 0) {
        return MakeFighter<CountingUnit>(role, hp, attack);
    }
    // Sets only the skill kind and the damage; the other fields keep the defaults of DamageInfo,
    // and a test may change them on the returned copy.
    static DamageInfo Packet(int damage, SkillTreeType skill = SkillTreeType::None) {
        DamageInfo info(skill);
        info.damage = damage;
        return info;
    }
};

TEST_F(DetectorHandlerTest, HeroTakesOneHitPerTenthOfASecond) {
    auto* hero = Unit(RoleType::Player, 100);
    hero->GetHit(nullptr, {}, Packet(10));
    hero->GetHit(nullptr, {}, Packet(10));
    EXPECT_FLOAT_EQ(hero->currentHp, 90.0f);
    tw.RunSeconds(0.12f);
    hero->GetHit(nullptr, {}, Packet(10));
    EXPECT_FLOAT_EQ(hero->currentHp, 80.0f);
}

TEST_F(DetectorHandlerTest, NoUnitIsHurtWhileHitsAreSuspended) {
    auto* enemy = Unit(RoleType::Enemy_Normal, 100);
    // Constructing the context is enough for the enemy to see it, so it must exist before the hit
    // and outlive it.
    testing_support::FakeBattleContext context;
    context.hitsSuspended = true;
    enemy->GetHit(nullptr, {}, Packet(10));
    EXPECT_FLOAT_EQ(enemy->currentHp, 100.0f);
}

TEST_F(DetectorHandlerTest, PetsAndHeroDoNotHurtEachOther) {
    auto* hero = Unit(RoleType::Player, 100, 10);
    auto* pet = Unit(RoleType::Pet, 100, 10);
    // Both units have an attack of 10 and no packet is given, so a hit let through in either
    // direction would leave 90.
    pet->GetHit(hero, {}, std::nullopt);
    hero->GetHit(pet, {}, std::nullopt);
    EXPECT_FLOAT_EQ(pet->currentHp, 100.0f);
    EXPECT_FLOAT_EQ(hero->currentHp, 100.0f);
}

TEST_F(DetectorHandlerTest, ElementEffectsOfTheHerosSkills) {
    struct Case {
        const char* name;
        std::vector<int> skills;
        SkillTreeType skill;
        bool hasEffect;
        BuffType expected;
        float valueII;  // of the expected buff
    };
    // Skill 88 alone gives Burning_Small, but next to 15 it strengthens Burning from 15 to 20.
    // Skill 86 next to 13 changes nothing: the value stays 0.5. The last row repeats the blaze
    // packet with hasEffect off, so the same skill must leave no buff while the damage still
    // lands.
    const Case cases[] = {
        {"freeze shot", {13}, SkillTreeType::isGunFire, true, BuffType::Frostbite, 0.5f},
        {"freeze with small", {13, 86}, SkillTreeType::isGunFire, true, BuffType::Frostbite, 0.5f},
        {"melee freeze", {55}, SkillTreeType::None, true, BuffType::Frostbite, 0.75f},
        {"small freeze", {82}, SkillTreeType::None, true, BuffType::Frostbite, 0.85f},
        {"blaze", {15}, SkillTreeType::isGunFire, true, BuffType::Burning, 15.0f},
        {"both blazes", {15, 88}, SkillTreeType::isGunFire, true, BuffType::Burning, 20.0f},
        {"small blaze", {88}, SkillTreeType::isGunFire, true, BuffType::Burning_Small, 15.0f},
        {"poison", {56, 83}, SkillTreeType::None, true, BuffType::Poisoned, 15.0f},
        {"no effect packet", {15}, SkillTreeType::isGunFire, false, BuffType::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is static and outlives a case, so it is replaced as a whole; adding to it would
        // carry one row's skills into the next.
        BattleSkillManager::listOfSkillInt = c.skills;
        auto* hero = Unit(RoleType::Player, 100, 100);
        auto* enemy = Unit(RoleType::Enemy_Normal, 10000);
        DamageInfo info = Packet(100, c.skill);
        info.hasEffect = c.hasEffect;
        // The hero's hit makes a critical roll, so the draw has to be queued before GetHit. A
        // critical would break the 10000 - 100 = 9900 below.
        NextDraw(99);  // no critical
        enemy->GetHit(hero, {}, info);
        EXPECT_FLOAT_EQ(enemy->currentHp, 9900.0f);
        auto* buffs = enemy->buffDetector();
        if (c.expected == BuffType::None) {
            EXPECT_TRUE(buffs->buffs.empty());
        } else {
            // The assertion ends the test when the buff is absent, which keeps the next line from
            // reading through a null pointer.
            ASSERT_NE(buffs->Find(c.expected), nullptr);
            EXPECT_FLOAT_EQ(buffs->Find(c.expected)->valueII, c.valueII);
        }
    }
}

TEST_F(DetectorHandlerTest, HeadShotConditions) {
    // A roll must be below this chance to count: of the draws in the table 9 is a head shot and 10
    // is a miss.
    BattleSkillManager::headShot = 10;
    // The heal is cut to a whole number: 50 + 7.9 gives 57, not 57.9.
    battle->runes[RuneAffectType::HeadShotAfterHeal] = 7.9f;
    struct Case {
        const char* name;
        RoleType target;
        bool heroAttacks;
        int critDraw;  // the critical roll against a chance of 50
        int draw;      // the head-shot roll; -1: none is made
        bool sprinting;
        int expectedDamage;
        float heroHpAfter;
    };
    // A plain hit does the hero's attack of 100, a critical 200. A critical, a boss target or
    // another attacker ends the matter before the head-shot roll, hence draw -1. A sprinting
    // target takes 2999999 instead of 9999999, yet it still counts as a head shot because the hero
    // is healed.
    const Case cases[] = {
        {"head shot heals the hero", RoleType::Enemy_Normal, true, 99, 9, false, 9999999, 57},
        {"missed roll", RoleType::Enemy_Normal, true, 99, 10, false, 100, 50},
        {"never on a boss", RoleType::Enemy_Boss, true, 99, -1, false, 100, 50},
        {"a critical is no head shot", RoleType::Enemy_Normal, true, 0, -1, false, 200, 50},
        {"sprinting target", RoleType::Enemy_Normal, true, 99, 0, true, 2999999, 57},
        {"only the hero's hits", RoleType::Enemy_Normal, false, -1, -1, false, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* hero = Unit(RoleType::Player, 100, 100);
        hero->currentHp = 50;
        hero->_baseCriticalChangeRate = 50;
        auto* attacker = c.heroAttacks ? hero : Unit(RoleType::Enemy_Normal, 100, 100);
        // With 1e8 hit points the target survives a head shot. The result is read from lastDamage,
        // because a float of that size moves in steps of 8 and could not show a loss of 100
        // exactly.
        auto* enemy = Unit(c.target, 1e8f);
        enemy->teamIndex = 1;
        enemy->isSprintAttack = c.sprinting;
        // Draws are used in the order they are queued: the critical roll comes first, the
        // head-shot roll second. A roll that is not made gets no draw, or the value would be left
        // for a later roll.
        if (c.critDraw >= 0) NextDraw(c.critDraw);
        if (c.draw >= 0) NextDraw(c.draw);
        enemy->GetHit(attacker, {}, std::nullopt);
        EXPECT_EQ(enemy->lastDamage, c.expectedDamage);
        EXPECT_FLOAT_EQ(hero->currentHp, c.heroHpAfter);
    }
}

// The hit is divided by the number of linked enemies, and each of them, the struck one included,
// takes four fifths of that share, wherever it stands in the list.
TEST_F(DetectorHandlerTest, LinkedEnemiesShareTheDamage) {
    struct Case {
        const char* name;
        int linked;       // linked enemies, the struck one included
        int struckIndex;  // its place in the enemy list
        int hit;
        float each;       // what every linked enemy loses
    };
    // Two linked: 100 / 2 = 50, of which four fifths is 40. Three linked: 300 / 3 = 100, so 80
    // each. A unit linked to nobody is the exception: it loses 100, not 80.
    const Case cases[] = {
        {"two linked, a hit of 100", 2, 0, 100, 40},
        {"two linked, the struck one last", 2, 1, 100, 40},
        {"three linked, a hit of 300", 3, 1, 300, 80},
        {"alone it keeps the whole hit", 1, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts with an empty enemy list; units of
        // earlier cases would otherwise raise the divisor.
        testing_support::FakeBattleContext context;
        std::vector<CountingUnit*> units;
        for (int i = 0; i < c.linked; ++i) {
            auto* u = Unit(RoleType::Enemy_Normal, 1000);
            u->isBalanceHp = true;
            units.push_back(u);
            context.enemies.push_back(u);
        }
        units[static_cast<size_t>(c.struckIndex)]->GetHit(nullptr, {}, Packet(c.hit));
        for (size_t i = 0; i < units.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(units[i]->currentHp, 1000.0f - c.each);
        }
    }
}

TEST_F(DetectorHandlerTest, ChainLightningLinksLoseATenthEach) {
    auto* struck = Unit(RoleType::Enemy_Normal, 1000);
    std::vector<CountingUnit*> others;
    std::vector<DetectorHandler*> enemies{struck};
    for (int i = 1; i <= 3; ++i) {
        auto* u = Unit(RoleType::Enemy_Normal, 1000);
        // Placed at x = 1, 2 and 3, so that order by distance from the struck unit and order in
        // the list agree.
        u->transform()->SetPosition({static_cast<float>(i), 0, 0});
        others.push_back(u);
        enemies.push_back(u);
    }
    testing_support::FakeBattleContext context;
    context.enemies = enemies;
    struck->Lightning(100, 99, nullptr);
    EXPECT_FLOAT_EQ(struck->currentHp, 900.0f);
    // The jumps take time, so the others are checked only after the clock has run. The damage goes
    // 100, 90, 81, and then 72.9 cut to 72, which leaves 928.
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(others[0]->currentHp, 910.0f);
    EXPECT_FLOAT_EQ(others[1]->currentHp, 919.0f);
    EXPECT_FLOAT_EQ(others[2]->currentHp, 928.0f);

    auto* lone = Unit(RoleType::Enemy_Normal, 1000);
    lone->transform()->SetPosition({0, 0, 50});
    // Replacing the list takes the first struck unit and others[2] out of the second chain. Its
    // first jump does 10 - 1 = 9 to others[0], so 910 becomes 901.
    context.enemies = {lone, others[0], others[1]};
    lone->Lightning(10, 2, nullptr);
    tw.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(others[0]->currentHp, 901.0f) << "maxHit 2: the struck unit and one more";
    EXPECT_FLOAT_EQ(others[1]->currentHp, 919.0f);
}

TEST_F(DetectorHandlerTest, DiesOnceAndDropsItsBuffs) {
    auto* enemy = Unit(RoleType::Enemy_Normal, 20);
    // The buff is added while the unit is alive, so that the empty list at the end proves that
    // death removed it.
    enemy->buffDetector()->QV_AddBuff(BuffType::Poisoned, 3, nullptr);
    enemy->GetHit(nullptr, {}, Packet(50));
    // The dead unit is struck again through both DoGetHit and GetHit, as neither way in may run
    // the death a second time.
    enemy->DoGetHit(nullptr, {}, Packet(50), {}, false);
    enemy->GetHit(nullptr, {}, Packet(50));
    EXPECT_EQ(enemy->deaths, 1);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(enemy->buffDetector()->buffs.empty());
    EXPECT_FLOAT_EQ(enemy->currentHp, 0.0f);
}

TEST_F(DetectorHandlerTest, RegenerationIsCappedAndANegativeOneStopsAtZeroAndKills) {
    auto* enemy = Unit(RoleType::Enemy_Normal, 100);
    enemy->currentHp = 90;
    // 90 + 30 is capped at the maximum of 100, while the text shows the 30 asked for and not the
    // 10 gained.
    enemy->RegenHp(30, false);
    EXPECT_FLOAT_EQ(enemy->currentHp, 100.0f);
    EXPECT_EQ(enemy->lastHpText, "+ 30");
    enemy->RegenHp(-250, false);
    EXPECT_FLOAT_EQ(enemy->currentHp, 0.0f);
    EXPECT_EQ(enemy->deaths, 1);
    EXPECT_TRUE(enemy->IsDead());
}

TEST_F(DetectorHandlerTest, PercentHealsShareOfMissingAndLossesShareOfCurrent) {
    auto* unit = Unit(RoleType::Enemy_Normal, 1000);
    unit->currentHp = 600;
    // 400 points are missing, and a tenth of them is 40, giving 640. The loss is then half of the
    // current 640, not of the maximum, which leaves 320.
    unit->AddHp(10);
    EXPECT_FLOAT_EQ(unit->currentHp, 640.0f);
    unit->AddHp(-50);
    EXPECT_FLOAT_EQ(unit->currentHp, 320.0f);
    EXPECT_EQ(unit->lastHpText, "320");
}

TEST_F(DetectorHandlerTest, DeathBombHitsEveryFoeInRangeWithTheBlastsOwnDamage) {
    BattleSkillManager::deathBomb = true;
    auto* hero = Unit(RoleType::Player, 100, 30);
    testing_support::FakeBattleContext context;
    context.hero = hero;
    auto* dying = Unit(RoleType::Enemy_Normal, 10);
    std::vector<CountingUnit*> foes;
    std::vector<DetectorHandler*> enemies{dying};
    for (float x : {1.0f, 2.0f, 10.0f}) {
        auto* foe = Unit(RoleType::Enemy_Normal, 1e8f);
        foe->transform()->SetPosition({x, 0, 0});
        foes.push_back(foe);
        enemies.push_back(foe);
    }
    context.enemies = enemies;
    // The killing packet has no attacker and does 50. The blast does 30, the attack of the hero
    // found through the context, so neither the packet's damage nor its attacker matters.
    dying->DoGetHit(nullptr, {}, Packet(50), {}, false);
    EXPECT_EQ(foes[0]->lastDamage, 30);
    EXPECT_EQ(foes[1]->lastDamage, 30);
    EXPECT_EQ(foes[2]->lastDamage, 0) << "out of range";
}

TEST_F(DetectorHandlerTest, BloodThirstHealsTheHeroOnEveryNonSummonKill) {
    BattleSkillManager::bloodThirst = true;
    // The heal is one hundredth of the maximum: 1000 gives 10, so 500 becomes 510. Neither kill
    // names the hero as attacker, so the heal does not depend on who struck.
    BattleSkillManager::staticMaxHp = 1000;
    auto* hero = Unit(RoleType::Player, 1000);
    hero->currentHp = 500;
    testing_support::FakeBattleContext context;
    context.hero = hero;
    auto* summon = Unit(RoleType::Enemy_Normal, 10);
    summon->isSummon = true;
    summon->DoGetHit(nullptr, {}, Packet(50), {}, false);
    EXPECT_FLOAT_EQ(hero->currentHp, 500.0f);
    Unit(RoleType::Enemy_Normal, 10)->DoGetHit(nullptr, {}, Packet(50), {}, false);
    EXPECT_FLOAT_EQ(hero->currentHp, 510.0f);
}

TEST_F(DetectorHandlerTest, RevivedHeroDoesNotDie) {
    BattleSkillManager::extraLife = 1;
    auto* hero = Unit(RoleType::Player, 100);
    testing_support::FakeBattleContext context;
    // The refill comes from this callback. The hero's survival is judged after it has run, with
    // hit points back at the maximum.
    context.onRevive = [hero](int, bool) { hero->currentHp = hero->MaxHp(); };
    hero->GetHit(nullptr, {}, Packet(500));
    EXPECT_FALSE(hero->IsDead());
    EXPECT_FLOAT_EQ(hero->currentHp, 100.0f);
}

TEST_F(DetectorHandlerTest, DispatchHitsFoesBreaksScenerySparesFriendsAndGoesOn) {
    auto* hero = Unit(RoleType::Player, 100, 10);
    hero->teamIndex = -1;
    auto* crateObject = eng::GameObject::Create("crate");
    crateObject->set_tag("BreakableItem");
    auto* crate = crateObject->AddComponent<Crate>();
    std::vector<CountingUnit*> units;
    for (int team : {0, -1, 0}) {
        auto* unit = Unit(RoleType::Enemy_Normal, 100);
        unit->teamIndex = team;
        unit->gameObject()->set_tag("Enemy");
        units.push_back(unit);
    }
    // Five records but four targets: the last one stays empty and must be passed over. The crate
    // comes first and the friend stands between two foes, so stopping at either would leave a
    // later foe unhurt.
    std::vector<DetectData> records(5);
    records[0].target = crateObject;
    records[1].target = units[0]->gameObject();
    records[2].target = units[1]->gameObject();
    records[3].target = units[2]->gameObject();
    records[3].damageInfo = DamageInfo{};
    records[3].damageInfo->damage = 25;  // a preset packet of the hero stays as it is
    // One non-critical draw for each of the two foes struck; the crate and the friend use none.
    for (int i = 0; i < 2; ++i) NextDraw(99);
    hero->DamageAttach(records);
    EXPECT_EQ(crate->breaks, 1);
    EXPECT_FLOAT_EQ(units[0]->currentHp, 90.0f);
    EXPECT_FLOAT_EQ(units[1]->currentHp, 100.0f) << "same team";
    EXPECT_FLOAT_EQ(units[2]->currentHp, 75.0f);
    EXPECT_TRUE(DetectorHandler::IsDetectorHandlerTag("ProtectedObject"));
    EXPECT_FALSE(DetectorHandler::IsDetectorHandlerTag("BreakableItem"));
}

}  // namespace
