// Traps: who each target kind hurts, what each trap kind deals, when the timed, breakable and
// wave traps have their node switched on, and the small trap behaviours.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/TrapSceneBehaviours.h"
#include "battle/combat/TrapTemplates.h"
#include "battle/combat/Traps.h"
#include "battle/effects/SoundHandler.h"

namespace {

using trap_testing::TrapTest;

// ---- the hit rule of each kind ----

struct HitCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // just letters, digits and underscores.
    const char* name;
    GameTrapType type;
    RoleType victim;
    // Written over both the base and the current hit points of the victim, so the loss is measured
    // from a full bar.
    float victimHp;
    float trapUnitHp;  // 0: the trap has no unit of its own
    bool heroOwner;    // the hero cast the effect that carries the trap
    float lost;        // hit points the victim loses at once
    // None ends the test after the check of the immediate loss; otherwise the victim must carry
    // this buff after the touch.
    BuffType buff = BuffType::None;
    // Expected strength of the buff in hit points: one percent of 2000 is 20 for fire, half a
    // percent is 10 for poison.
    int buffValue = 0;
    float buffCount = 0;
};

// GoogleTest finds this overload by argument type and prints the case's name in a failure; without
// it the struct would show as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The shares have different bases. Steam, boxes, fire and poison go by the victim: 1 % of 1000 is
// 10, and 1 % of 50 is 0.5, raised to the floor of 1. Spikes and their like go by the trap's own
// unit: 10 % of 500 is 50, though the victim has 2000. With no unit, spikes fall back to 3 % of
// the victim, so 60.
const HitCase kHitCases[] = {
    {"SteamTakesOnePercent", GameTrapType::Steam, RoleType::Enemy_Normal, 1000, 0, false, 10},
    {"SteamNeverBelowOne", GameTrapType::Steam, RoleType::Enemy_Normal, 50, 0, false, 1},
    {"BombBoxHalvesAnEnemy", GameTrapType::BombBox, RoleType::Enemy_Normal, 1000, 0, false, 500},
    {"BombBoxTakesEightPercentOfTheHero", GameTrapType::BombBox, RoleType::Player, 1000, 0, false, 80},
    {"BombBoxOfTheHeroKeepsThreePercent", GameTrapType::BombBox, RoleType::Enemy_Normal, 1000, 0, true, 30},
    {"CrateHalvesAnEnemy", GameTrapType::WoodBox, RoleType::Enemy_Normal, 1000, 0, false, 500},
    {"SpikesTakeTenPercentOfTheTrapUnit", GameTrapType::SpikedItem, RoleType::Enemy_Normal, 2000, 500, false, 50},
    {"StoneAsSpikes", GameTrapType::Stone, RoleType::Player, 2000, 500, false, 50},
    {"SkillWaveAsSpikes", GameTrapType::SkillWave, RoleType::Enemy_Normal, 2000, 500, false, 50},
    {"RandomSkillAsSpikes", GameTrapType::RandomSkill, RoleType::Pet, 2000, 500, false, 50},
    {"SpikesWithoutAUnitTakeThreePercent", GameTrapType::SpikedItem, RoleType::Enemy_Normal, 2000, 0, false, 60},
    {"SwingDealsTwentyToAnEnemy", GameTrapType::BigSwingTrap, RoleType::Enemy_Normal, 2000, 500, false, 20},
    {"SwingTakesTenPercentOfTheTrapUnitFromTheHero", GameTrapType::BigSwingTrap, RoleType::Player, 2000, 500, false, 50},
    {"FireBurnsOnePercentFiveTimes", GameTrapType::Fire, RoleType::Enemy_Normal, 2000, 0, false, 0, BuffType::Burning, 20, 5},
    {"PoisonHalfPercentFifteenTimes", GameTrapType::Poison, RoleType::Enemy_Normal, 2000, 0, false, 0, BuffType::Poisoned, 10, 15},
};

// TrapTest already brings the GoogleTest base class, so the parameter is mixed in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class TrapHitRule : public TrapTest, public testing::WithParamInterface<HitCase> {};

TEST_P(TrapHitRule, DealsItsShareOfHitPoints) {
    const HitCase& c = GetParam();
    // Made in each case, since the hero may be the victim or the trap's owner. When it is neither,
    // it stands 20 m off, clear of the node at the origin.
    DetectorHandler* hero = MakeVictim(RoleType::Player, 100, 0, {20, 0, 0});
    DetectorHandler* victim = c.victim == RoleType::Player ? hero : MakeVictim(c.victim, c.victimHp, 1);
    // Needed above all for the hero, which was made with 100 hit points whatever the case says:
    // the bomb box's 8 % would come to 8 instead of 80.
    victim->_baseHp = c.victimHp;
    victim->currentHp = c.victimHp;
    // The plain base class serves for each kind here, so what is tested is the damage chosen by
    // trapType and not the behaviour of a derived trap.
    auto* trap = MakeTrap<TrapBase>(c.type, AttackTargetType::Both, [&](TrapBase& t) {
        // Team 7 belongs to neither the hero (0) nor the other victims (1), so the rule that
        // spares a trap's own team cannot hide a hit.
        if (c.trapUnitHp > 0) GiveTrapUnit(t, c.trapUnitHp, 7);
        if (c.heroOwner) t.ownerDetector = hero;
    });
    // Calls the trigger handler directly and no frame runs afterwards, so a burn or poison has had
    // no time to tick: those cases expect a loss of 0 and look at the buff instead.
    Touch(*trap, *victim);
    EXPECT_FLOAT_EQ(Lost(*victim), c.lost);
    if (c.buff == BuffType::None) return;
    GameBuff* buff = victim->buffDetector()->Find(c.buff);
    // Stops the test here if the buff is missing, because the next lines read through the pointer.
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->value, c.buffValue);
    EXPECT_FLOAT_EQ(buff->totalCount, c.buffCount);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrapHitRule, testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- who a target kind hurts ----

struct FilterCase {
    const char* name;
    AttackTargetType target;
    RoleType victim;
    // True gives the trap's unit the victim's team 3, false gives it team 9.
    bool trapUnitOnVictimsTeam;
    // Compared with whether any hit points were lost; how many is left to the hit rule cases.
    bool hit;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// Where a target kind spares a role, the trap's unit is on another team, so the role alone must
// explain the miss. The two rows with a shared team use a role that the same target kind does
// hurt, so there the team alone explains it.
const FilterCase kFilterCases[] = {
    {"BothHurtsTheHero", AttackTargetType::Both, RoleType::Player, false, true},
    {"BothHurtsAPetOfAnotherTeam", AttackTargetType::Both, RoleType::Pet, false, true},
    {"BothHurtsAnEnemy", AttackTargetType::Both, RoleType::Enemy_Normal, false, true},
    {"BothSparesItsOwnTeam", AttackTargetType::Both, RoleType::Pet, true, false},
    {"PlayerHurtsTheHero", AttackTargetType::Player, RoleType::Player, false, true},
    {"PlayerSparesTheHeroOfItsTeam", AttackTargetType::Player, RoleType::Player, true, false},
    {"PlayerSparesEnemies", AttackTargetType::Player, RoleType::Enemy_Normal, false, false},
    {"EnemyHurtsEnemies", AttackTargetType::Enemy, RoleType::Enemy_Boss, false, true},
    {"EnemySparesTheHero", AttackTargetType::Enemy, RoleType::Player, false, false},
    {"EnemySparesPets", AttackTargetType::Enemy, RoleType::Pet, false, false},
};

class TrapTargetFilter : public TrapTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(TrapTargetFilter, HitsOnlyItsTargetsAndCountsTheHerosTraps) {
    const FilterCase& c = GetParam();
    const int victimTeam = 3;
    DetectorHandler* victim = MakeVictim(c.victim, 1000, victimTeam);
    auto* trap = MakeTrap<TrapBase>(GameTrapType::Steam, c.target, [&](TrapBase& t) {
        GiveTrapUnit(t, 100, c.trapUnitOnVictimsTeam ? victimTeam : 9);
    });
    Touch(*trap, *victim);
    EXPECT_EQ(Lost(*victim) > 0, c.hit);
    // An absolute count, not a difference, so the counter has to stand at zero when each case
    // begins.
    const int counted = BattleQuestCounterManager::Get().GetResultCounter(QuestCounterType::No_TriggerAnyTrap);
    // The conjunction binds tighter than the conditional: 1 is expected when the hero is really
    // hit, and 0 for a spared hero or for any other victim.
    EXPECT_EQ(counted, c.hit && c.victim == RoleType::Player ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, TrapTargetFilter, testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, OnlyALivingUnitsCapsuleSpringsTheTrap) {
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1);
    auto* sensor = eng::GameObject::Create("sensor", enemy->transform());
    sensor->AddComponent<DetectorHandler>();
    // Sits on the enemy's own object beside its capsule, so the kind of collider is what differs
    // between this touch and one that counts.
    auto* box = enemy->gameObject()->AddComponent<eng::BoxCollider>();
    auto* trap = MakeTrap<TrapBase>(GameTrapType::Steam, AttackTargetType::Both);
    trap->TriggerEnter(box);
    EXPECT_FLOAT_EQ(Lost(*enemy), 0) << "a box collider of the unit does not count";
    // Just the flag is set and the hit points stay full, so a hit on the dead unit would still
    // show up as a loss.
    enemy->isDead = true;
    Touch(*trap, *enemy);
    EXPECT_FLOAT_EQ(Lost(*enemy), 0) << "a dead unit is not hit";
}

TEST(TrapBaseRealDamage, RoundsToNearestWithAFloorOfOne) {
    // 0.2 would round to 0 and is lifted to 1; 2.5 goes up to 3, which rounding halves to even
    // would make 2; 29.49 stays at 29.
    const std::pair<float, int> cases[] = {{0.2f, 1}, {1.0f, 1}, {1.4f, 1}, {1.6f, 2}, {2.5f, 3}, {29.49f, 29}};
    for (auto [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TrapBase::RealDamage(value), expected);
    }
}

// ---- timing ----

TEST_F(TrapTest, TimedTrapStartsClosedThenOpensAndClosesInTurn) {
    // Queued before MakeTrap wakes the trap, so the value is already waiting when the trap draws
    // its offset.
    tw.random().Push(0.0f);  // the start offset: 1 s more than the closed time
    auto* trap = MakeTrap<TrapTimingAttackController>(GameTrapType::Steam, AttackTargetType::Both, [&](auto& t) {
        t.psEffect = eng::GameObject::Create("flames", t.transform());
    });
    eng::Collider* node = trap->trapNode->nodeCollider();
    EXPECT_FALSE(trap->_isActive);
    EXPECT_FALSE(node->enabled());
    // The opening is due at 5 s. The looks at 4.9 s and 5.1 s bracket it, which leaves room for
    // the length of a frame.
    tw.RunSeconds(4.9f);
    EXPECT_FALSE(trap->_isActive) << "closed for 4 s plus the 1 s offset";
    tw.RunSeconds(0.2f);
    EXPECT_TRUE(trap->_isActive);
    EXPECT_TRUE(trap->psEffect->activeSelf());
    // while open the node is re-armed every half second: off at the start of each pulse
    int onFrames = 0, offFrames = 0;
    // Steps frame by frame and leaves on the frame that closes the trap, so the closed time below
    // is counted from there. The limit of 250 keeps a trap that never closes from hanging the
    // test; the check after the loop then fails.
    for (int i = 0; i < 250; ++i) {
        tw.RunFrames(1);
        if (!trap->_isActive) break;
        (node->enabled() ? onFrames : offFrames)++;
    }
    EXPECT_GT(onFrames, 0);
    EXPECT_GT(offFrames, 0);
    EXPECT_FALSE(trap->_isActive) << "open 3.55 s";
    EXPECT_FALSE(node->enabled());
    // The random offset applies to the first opening alone: from here the wait is the plain 4 s,
    // bracketed by 3.9 s and 4.1 s.
    tw.RunSeconds(3.9f);
    EXPECT_FALSE(trap->_isActive);
    tw.RunSeconds(0.2f);
    EXPECT_TRUE(trap->_isActive) << "closed 4 s";
}

TEST_F(TrapTest, ForeverOpenTrapNeverClosesAndKeepsReArmingItsNode) {
    auto* trap = MakeTrap<TrapTimingAttackController>(GameTrapType::Fire, AttackTargetType::Both, [&](auto& t) {
        t.isForeverOpen = true;
        t.psEffect = eng::GameObject::Create("flames", t.transform());
    });
    // Well past a whole timed cycle of 5 s closed, 3.55 s open and 4 s closed, so a trap that
    // ignored isForeverOpen would have shut by now.
    tw.RunSeconds(30);
    EXPECT_TRUE(trap->_isActive);
    eng::Collider* node = trap->trapNode->nodeCollider();
    bool sawOff = false, sawOn = false;
    // One look could fall on either state of the pulse, so the node is watched over a run of
    // frames until both have been seen.
    for (int i = 0; i < 30; ++i) {
        tw.RunFrames(1);
        (node->enabled() ? sawOn : sawOff) = true;
    }
    EXPECT_TRUE(sawOn && sawOff);
}

TEST_F(TrapTest, SpikesHurtWhatWalksIntoThemThroughPhysics) {
    // Starts outside the node's 1 m radius, so that the later move is a real entry for physics to
    // report.
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1, {5, 0, 0});
    auto* trap = MakeTrap<TrapSpikedItemController>(GameTrapType::SpikedItem, AttackTargetType::Enemy,
                                                    [&](auto& t) { GiveTrapUnit(t, 300, 7); });
    EXPECT_TRUE(trap->trapNode->nodeCollider()->enabled());
    tw.RunFrames(3);
    EXPECT_FLOAT_EQ(Lost(*enemy), 0);
    enemy->transform()->SetPosition({0.5f, 0, 0});
    tw.RunFrames(3);
    // 10 % of the trap unit's 300, not of the enemy's 1000. Several frames inside the node still
    // cost one hit, since the damage comes with the entry.
    EXPECT_FLOAT_EQ(Lost(*enemy), 30) << "an enemy-only trap uses its own unit's hit points";
}

TEST_F(TrapTest, CrateBreaksOnceAndHitsWhatStandsAroundForHalfASecond) {
    // Stands within the 2 m node from the start, so a node that was on too early would hurt it
    // before the break.
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1, {0.5f, 0, 0});
    auto* crate = MakeTrap<TrapWoodBox>(GameTrapType::WoodBox, AttackTargetType::Both, {}, 2.0f);
    tw.RunFrames(2);
    EXPECT_FLOAT_EQ(Lost(*enemy), 0) << "the node is off until the break";
    const size_t playedBefore = SoundHandler::Get().played().size();
    crate->BreakItem();
    crate->BreakItem();
    EXPECT_EQ(SoundHandler::Get().played().size(), playedBefore + 1) << "a crate broken twice plays its sound once";
    // Switching the node on does no damage by itself; physics has to step before it reports the
    // enemy already inside.
    tw.RunFrames(3);
    // Half of 1000, taken once although BreakItem was called twice.
    EXPECT_FLOAT_EQ(Lost(*enemy), 500);
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(crate->trapNode->nodeCollider()->enabled());
}

TEST_F(TrapTest, HitDispatchPushesACrateButExplodesABombBoxOnce) {
    // Far outside the 2 m node, so the hero deals the blow without being caught in the blast.
    DetectorHandler* hero = MakeVictim(RoleType::Player, 100, 0, {30, 0, 0});
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1, {0.5f, 0, 0});
    auto* box = MakeTrap<TrapBreakableItemController>(GameTrapType::BombBox, AttackTargetType::Both, [](auto& t) {
        // The generic lambda makes the type of t dependent, so the template keyword is needed for
        // the compiler to read the angle brackets as template arguments.
        t.gameObject()->template AddComponent<eng::BoxCollider>();
        t.psEffect = eng::GameObject::Create("blast", t.transform());
        t.item = eng::GameObject::Create("box", t.transform());
    }, 2.0f);
    box->gameObject()->set_tag("BreakableItem");
    DetectData record;
    record.target = box->gameObject();
    // The same box is listed twice in one blow, as if two hits had landed on it; the enemy must
    // still lose a single 500.
    hero->DamageAttach({record, record});
    tw.RunFrames(3);
    EXPECT_FLOAT_EQ(Lost(*enemy), 500);
    EXPECT_FALSE(box->item->activeSelf());
    EXPECT_TRUE(box->psEffect->activeSelf());
    EXPECT_FALSE(box->GetComponent<eng::BoxCollider>()->enabled());
    EXPECT_EQ(box->GetComponent<eng::BoxCollider>()->size(), eng::Vector3(1.2f, 1.83f, 1.2f));
}

TEST_F(TrapTest, BombLightsOnceThenExplodesOnce) {
    auto* bomb = MakeTrap<TrapBomb>(GameTrapType::BombBox, AttackTargetType::Both, [](auto& t) {
        t.isSelfBomb = true;
        t.SelfBombTime = 2;
        t.staticBomb = eng::GameObject::Create("resting", t.transform());
        t.timeCountingBomb = eng::GameObject::Create("counting", t.transform());
        t.bombEffect = eng::GameObject::Create("blast", t.transform());
    });
    // The fuse of 2 s is bracketed by looks at 1.9 s and 2.1 s; nobody touches the bomb, so the
    // timer alone lights it.
    tw.RunSeconds(1.9f);
    EXPECT_FALSE(bomb->ignite);
    tw.RunSeconds(0.2f);
    EXPECT_TRUE(bomb->ignite);
    EXPECT_TRUE(bomb->timeCountingBomb->activeSelf());
    // Counted after the bomb is lit, so a sound played on lighting cannot be taken for the one of
    // the explosion.
    const size_t playedBefore = SoundHandler::Get().played().size();
    // Breaks the bomb while it is still counting: the explosion need not wait for the count, and
    // the second call must add nothing.
    bomb->BreakItem();
    bomb->BreakItem();
    EXPECT_EQ(SoundHandler::Get().played().size(), playedBefore + 1);
    EXPECT_TRUE(bomb->bombEffect->activeSelf());
    EXPECT_FALSE(bomb->timeCountingBomb->activeSelf());
}

TEST_F(TrapTest, SkillWaveHitsForFourTenthsOfASecondEachTimeItIsEnabled) {
    auto* wave = MakeTrap<TrapBase>(GameTrapType::SkillWave, AttackTargetType::Enemy);
    eng::Collider* node = wave->trapNode->nodeCollider();
    EXPECT_TRUE(node->enabled());
    tw.RunSeconds(0.5f);
    EXPECT_FALSE(node->enabled());
    wave->gameObject()->SetActive(false);
    wave->gameObject()->SetActive(true);
    // No frame has run since the wave was switched back on, so the node must be armed in the
    // enabling itself and not in a later update.
    EXPECT_TRUE(node->enabled());
}

TEST_F(TrapTest, TimedDeathTakesItsShareEverySecond) {
    auto* unit = MakeVictim(RoleType::Enemy_Normal, 100, 1);
    // The unit is switched off while the timer is added, so that the timer wakes with its
    // timeToDie already set, the same order MakeTrap keeps.
    unit->gameObject()->SetActive(false);
    auto* timer = unit->gameObject()->AddComponent<SuperTimerDie>();
    timer->timeToDie = 4;
    unit->gameObject()->SetActive(true);
    tw.RunSeconds(3.1f);
    // A share is 100 / 4 = 25, so three shares by 3.1 s leave 25; the fourth, due at 4 s, kills.
    // The tolerance allows for float rounding in repeated subtraction.
    EXPECT_NEAR(unit->currentHp, 25, 1e-3);
    EXPECT_FALSE(unit->IsDead());
    tw.RunSeconds(1.1f);
    EXPECT_TRUE(unit->IsDead());
}

TEST_F(TrapTest, KillZoneKillsEnemiesAndPutsTheHeroBackUnhurt) {
    auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    auto* mode = eng::GameObject::Create("mode")->AddComponent<BattleKillEnemyModeHandler>();
    mode->playerStartPoint = eng::GameObject::Create("start")->transform();
    mode->playerStartPoint->SetPosition({-4, 0, 2});
    // Away from the start point at (-4, 0, 2), so the position check below can pass only if the
    // zone moved the hero.
    DetectorHandler* hero = MakeVictim(RoleType::Player, 100, 0, {9, 0, 9});
    hub->player = hero;
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1);
    auto* zone = eng::GameObject::Create("zone")->AddComponent<SuperKillEnemy>();
    // The zone has no collider here; the message is delivered by hand, and the results are read
    // without running a frame.
    eng::World::Get().SendTriggerEnter(*zone->gameObject(), enemy->GetComponent<eng::CapsuleCollider>());
    eng::World::Get().SendTriggerEnter(*zone->gameObject(), hero->GetComponent<eng::CapsuleCollider>());
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(hero->transform()->position(), eng::Vector3(-4, 0, 2));
    EXPECT_FLOAT_EQ(Lost(*hero), 0);
}

TEST_F(TrapTest, BackslashSoundNamesPlayWithForwardSlashes) {
    // The doubled backslash is C++ escaping: the string holds a single one, which becomes a single
    // slash.
    EXPECT_EQ(SoundPath("OrlenSound\\Flame_4S"), "OrlenSound/Flame_4S");
    auto* trap = MakeTrap<TrapTimingAttackController>(GameTrapType::Fire, AttackTargetType::Both, [&](auto& t) {
        t.isForeverOpen = true;
        t.playSound = true;
        t.soundName = "OrlenSound\\Flame_4S";
        t.psEffect = eng::GameObject::Create("flames", t.transform());
    });
    ASSERT_NE(trap, nullptr);
    // Guards the next line, as back() on an empty list is undefined. No frame has run, so the
    // sound must start as the trap wakes.
    ASSERT_FALSE(SoundHandler::Get().played().empty());
    EXPECT_EQ(SoundHandler::Get().played().back(), "OrlenSound/Flame_4S");
}

}  // namespace

namespace {

TEST_F(TrapTest, PushedCrateSlidesAwayFromTheHeroAndBreaksOnTheWallHurtingWhoStandsThere) {
    // Comes before Instantiate, which looks the crate up by its template name.
    trap_templates::RegisterTemplates();
    auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    // Hero, crate and wall stand in line along z, so a push away from the hero sends the crate
    // straight at the wall.
    DetectorHandler* hero = MakeVictim(RoleType::Player, 100, 0, {0, 0, -3});
    hub->player = hero;
    auto* ground = eng::GameObject::Create("ground");
    // The slab is 1 m thick, so a centre at -0.5 puts its top at height 0, where the units and the
    // crate are placed.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->set_size({40, 1, 40});
    auto* wall = eng::GameObject::Create("wall");
    // With a thickness of 1 m the near face is at z = 5.5, so a crate stopped by it has passed the
    // z = 4 checked below.
    wall->transform()->SetPosition({0, 1, 6});
    wall->AddComponent<eng::BoxCollider>()->set_size({10, 2, 1});
    // Beside the crate's path and close to the wall: it is reached by the break there, not run
    // into on the way.
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1, {2.2f, 0, 5});
    // A handle, because the crate removes itself after the break: the handle then tests false,
    // where a raw pointer would dangle.
    eng::Handle<TrapWoodBox> crate =
        eng::Resources::Instantiate(trap_templates::kPushCrate, {0, 0, 0}, eng::Quaternion::identity())
            ->GetComponent<TrapWoodBox>();
    tw.RunFrames(2);
    ASSERT_TRUE(crate->rigid->isKinematic()) << "a crate rests until pushed";
    crate->AddForce(RoleType::Enemy_Normal);
    EXPECT_FALSE(crate->active) << "enemies do not push crates";
    crate->AddForce(RoleType::Player);
    EXPECT_TRUE(crate->active);
    ASSERT_TRUE(tw.RunUntil([&] { return !crate || !crate->_onTrap; }, 200)) << "the crash against the wall breaks it";
    EXPECT_GT(crate->transform()->position().z, 4) << "pushed away from the hero";
    // Gives physics time to report the enemy to the node that the break has just switched on.
    tw.RunFrames(3);
    EXPECT_FLOAT_EQ(Lost(*enemy), 500);
    EXPECT_FLOAT_EQ(Lost(*hero), 0) << "a crate's break hurts enemies only";
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(crate) << "removed after the break";
}

}  // namespace

namespace {

TEST_F(TrapTest, HeroLightsABombThatExplodesAfterItsCountHurtingEveryoneNear) {
    trap_templates::RegisterTemplates();
    // Begins 8 m away, out of reach of the fuse, so the first look shows what the enemy alone
    // does.
    DetectorHandler* hero = MakeVictim(RoleType::Player, 1000, 0, {8, 0, 0});
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 1000, 1, {-1.5f, 0, 0});
    eng::Handle<TrapBomb> bomb = eng::Resources::Instantiate(trap_templates::kBomb, {}, eng::Quaternion::identity())
                                     ->GetComponent<TrapBomb>();
    tw.RunFrames(2);
    EXPECT_FALSE(bomb->ignite) << "an enemy near the fuse does not light it";
    hero->transform()->SetPosition({1.2f, 0, 0});
    tw.RunFrames(2);
    EXPECT_TRUE(bomb->ignite);
    // The looks at about 2.8 s and 3.2 s after the lighting bracket the end of the count.
    tw.RunSeconds(2.8f);
    EXPECT_TRUE(bomb->_onTrap) << "still counting";
    tw.RunSeconds(0.4f);
    EXPECT_FALSE(bomb->_onTrap);
    // The full half, not the 3 % taken by a bomb box whose owner is the hero: lighting the fuse
    // does not make the hero its owner.
    EXPECT_FLOAT_EQ(Lost(*enemy), 500);
    // 8 % of 1000: the same blast takes each victim's own share, and the one who lit it is not
    // spared.
    EXPECT_FLOAT_EQ(Lost(*hero), 80);
    tw.RunSeconds(5);
    EXPECT_FALSE(bomb);
}

}  // namespace
