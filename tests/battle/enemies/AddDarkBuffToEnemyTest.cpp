// The dark buffs of enemies and bosses and the enemy shields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyRoom.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorNode.h"
#include "battle/enemies/AddDarkBossBuff.h"
#include "battle/enemies/AddDarkBuffToEnemy.h"
#include "battle/enemies/EnemyShieldDetectorHandler.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"

using enemy_testing::EnemyRoom;
using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

// An enemy of base 100 + 10 extra hit points (110 current), attack 10 + 2 extra, walking at 3,
// pausing up to 1 s, with a skin renderer for the outline.
EnemyAIController* BuffableEnemy(EnemyRoom& room, Vector3 at = {}) {
    EnemyAIController* ai = room.Enemy(at);
    DetectorHandler& unit = EnemyRoom::UnitOf(*ai);
    unit._baseHp = 100;
    unit.extraHp = 10;
    // Set by hand to match 100 + 10, because the fields are written directly and nothing fills up
    // the current hit points.
    unit.currentHp = 110;
    unit._baseAttack = 10;
    unit.extraAtk = 2;
    ai->walkSpeed = 3;
    ai->_idleMaxTime = 1;
    // The skin carries the name BodyNode uses for the body renderer and is also linked through
    // skinBody, the way SkinMaterial reaches it.
    GameObject* skin = GameObject::Create(BodyNode::kBodyRendererName, ai->transform());
    skin->AddComponent<eng::MeshRenderer>();
    ai->gameObject()->AddComponent<BodyNode>()->skinBody = skin;
    return ai;
}

// Needs an enemy made by BuffableEnemy: the body node, its skin and the renderer are followed
// without null checks.
eng::Material* SkinMaterial(EnemyAIController& ai) {
    return ai.gameObject()->GetComponent<BodyNode>()->skinBody->GetComponent<eng::Renderer>()->material();
}

// The state expected right after the buff is applied. The outline colour is read only when
// outlined is true, and fire tells whether burning drops are expected afterwards.
struct DarkBuffCase {
    std::string name;
    int value;
    float maxHp, currentHp, attack, walkSpeed, idleMax;
    bool outlined;
    Color outline;
    bool fire;
};

void PrintTo(const DarkBuffCase& c, std::ostream* os) { *os << c.name; }

// Each row builds its own room in the test body, so the fixture keeps nothing.
class DarkBuffEffect : public testing::TestWithParam<DarkBuffCase> {};

TEST_P(DarkBuffEffect, ChangesItsStatsAndOutline) {
    const DarkBuffCase& c = GetParam();
    int fires = 0;
    EnemyRoom room;
    // Registered for each row, so that a buff that should drop no fire would be caught by the
    // count. The hit node on the drop lets the test find it and see whom it belongs to.
    eng::Resources::RegisterTemplate("Summon/Drop_1", [&fires](GameObject& root) {
        ++fires;
        root.AddComponent<DetectorNode>();
    });
    EnemyAIController* ai = BuffableEnemy(room, {0, 3, 0});
    DetectorHandler& unit = EnemyRoom::UnitOf(*ai);
    auto* buff = ai->gameObject()->AddComponent<AddDarkBuffToEnemy>();
    // The checks that follow run without a frame in between, so the link, the stats and the
    // outline all have to be in place when this call returns.
    buff->AddDarkBuff(c.value);

    EXPECT_EQ(ai->addDarkBuff.get(), buff);
    // the hero's damage rules tell a dark-buffed attacker by it
    EXPECT_TRUE(unit.HasDarkBuff());
    // Without the hit point buff the enemy has at most 165 + 10 = 175 but currently 110 x 1.5 =
    // 165, because the extra 10 is added again on top of the raised base. With Hp_X3 the current
    // value is 165 x 3 = 495.
    EXPECT_FLOAT_EQ(unit.MaxHp(), c.maxHp);
    EXPECT_FLOAT_EQ(unit.currentHp, c.currentHp);
    EXPECT_FLOAT_EQ(unit.currentAttack(), c.attack);
    EXPECT_FLOAT_EQ(ai->walkSpeed, c.walkSpeed);
    EXPECT_FLOAT_EQ(ai->_idleMaxTime, c.idleMax);
    eng::Material* material = SkinMaterial(*ai);
    // Compares both ways: a buff with an outline has to switch the shader, and WalkWithFire and
    // NoBuff must leave it as it was.
    EXPECT_EQ(material->shaderName() == AddDarkBuffToEnemy::kEnemyOutlineShader, c.outlined);
    if (c.outlined) {
        Color shown = material->GetColor("_OutlineColor");
        EXPECT_NEAR(shown.r, c.outline.r, 1e-3);
        EXPECT_NEAR(shown.g, c.outline.g, 1e-3);
        EXPECT_NEAR(shown.b, c.outline.b, 1e-3);
        EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), 8);
    }

    // Drops fall on the first frame and at about 0.75 and 1.5 s, so 1.6 s holds three of them and
    // ends before a fourth.
    room.tw.RunSeconds(1.6f);
    EXPECT_EQ(fires, c.fire ? 3 : 0) << "the first frame, then every 0.75 s";
    for (DetectorNode* node : eng::World::Get().FindObjectsOfType<DetectorNode>()) {
        EXPECT_EQ(node->detectorHandler.get(), &unit);
        // The fire lies near the ground although the enemy was placed at height 3.
        EXPECT_FLOAT_EQ(node->transform()->position().y, 0.25f);
    }
}

// common step: base (100 + 10) x 1.5 = 165, current 165; Hp_X3 then (165 + 10) x 3 = 525 (max 535)
INSTANTIATE_TEST_SUITE_P(EveryBuff, DarkBuffEffect,
                         testing::ValuesIn(std::vector<DarkBuffCase>{
                             {"Hp_X3", 0, 535, 495, 12, 3, 1, true, {0, 1, 0, 1}, false},
                             // the bonus alone is tripled: 10 + 2 x 3
                             {"Attack_X3", 1, 175, 165, 16, 3, 1, true, {1, 50 / 255.0f, 50 / 255.0f, 1}, false},
                             // 20 added to the pace of 3, not three times it
                             {"MoveSpeed_X3", 2, 175, 165, 12, 23, 1, true, {0, 1, 1, 1}, false},
                             {"NoCD", 3, 175, 165, 12, 3, 0, true, {1, 1, 1, 1}, false},
                             {"DieToSpwanX2", 4, 175, 165, 12, 3, 1, true, {0, 0, 0, 1}, false},
                             {"WalkWithFire", 5, 175, 165, 12, 3, 1, false, {}, true},
                             {"NoBuff", 6, 175, 165, 12, 3, 1, false, {}, false},
                         }),
                         [](const auto& info) { return info.param.name; });

// The attack buff triples the bonus only: the base attack and the shot stay, so an enemy with no
// bonus keeps every number and only shows the red outline.
TEST(AddDarkBuffToEnemy, TheAttackBuffTriplesOnlyTheBonus) {
    struct Row { float extra; float attackAfter; float extraAfter; };
    // With a bonus of 5 the bonus becomes 15 and the attack 10 + 15 = 25; tripling the whole
    // attack would give 45.
    const Row rows[] = {{0, 10, 0}, {2, 16, 6}, {5, 25, 15}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extra);
        EnemyRoom room;
        EnemyAIController* ai = BuffableEnemy(room);
        DetectorHandler& unit = EnemyRoom::UnitOf(*ai);
        unit.extraAtk = row.extra;
        // The shot values are not zero, so that a buff that tripled them as well would show: the
        // bonus of 1 would turn into 3.
        unit._baseShootAttack = 7;
        unit.extraShootAtk = 1;
        ai->gameObject()->AddComponent<AddDarkBuffToEnemy>()->AddDarkBuff(static_cast<int>(DarkModeEnemyBuff::Attack_X3));
        EXPECT_FLOAT_EQ(unit.baseAttack(), 10);
        EXPECT_FLOAT_EQ(unit.extraAtk, row.extraAfter);
        EXPECT_FLOAT_EQ(unit.currentAttack(), row.attackAfter);
        EXPECT_FLOAT_EQ(unit.baseShootAttack(), 7);
        EXPECT_FLOAT_EQ(unit.extraShootAtk, 1);
    }
}

// Real buff values pass through unchanged, while 6, the value of NoBuff, is replaced by a real
// one. The replacement is not fixed by the test, so it is asked for fifty times and checked by its
// range.
TEST(AddDarkBuffToEnemy, TheSpawnerNeverGivesAValueThatIsNoBuff) {
    testing_support::TestWorld tw;
    for (int drawn : {0, 3, 5}) EXPECT_EQ(AddDarkBuffToEnemy::SpawnBuffValue(drawn), drawn);
    for (int i = 0; i < 50; ++i) {
        const int v = AddDarkBuffToEnemy::SpawnBuffValue(6);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, kDarkModeEnemyBuffCount);
    }
}

// The value is stored before the unit is needed, so an object with no enemy on it still remembers
// its buff. WalkWithFire is used because it would act on the very first frame.
TEST(AddDarkBuffToEnemy, WithoutAUnitOnlyTheValueIsKept) {
    EnemyRoom room;
    GameObject* bare = GameObject::Create("Bare");
    auto* buff = bare->AddComponent<AddDarkBuffToEnemy>();
    buff->AddDarkBuff(static_cast<int>(DarkModeEnemyBuff::WalkWithFire));
    EXPECT_EQ(buff->myBuffs, DarkModeEnemyBuff::WalkWithFire);
    room.tw.RunFrames(3);  // no unit: no fire, and nothing logged
    EXPECT_FALSE(room.tw.log().Contains("fire trail", eng::LogLevel::Error));
}

// Each heal line is stored with the unit it belongs to, while DisableBloodLines is given a place
// in the hub's list. The place therefore has to be turned into a unit at the time of the call,
// because places shift when an enemy leaves.
TEST(AddDarkBuffToEnemy, HealLinesFollowTheirEnemyNotItsPlaceInTheList) {
    EnemyRoom room;
    EnemyAIController* owner = BuffableEnemy(room);
    EnemyAIController* first = room.Enemy({2, 0, 0});
    EnemyAIController* second = room.Enemy({4, 0, 0});
    EnemyAIController* unlinked = room.Enemy({6, 0, 0});
    auto* buff = owner->gameObject()->AddComponent<AddDarkBuffToEnemy>();
    std::vector<eng::Handle<GameObject>> lines;
    for (EnemyAIController* linked : {first, second}) {
        GameObject* line = GameObject::Create("HealLine");
        lines.push_back(line);
        EnemyRoom::UnitOf(*linked).isSuperAddHp = true;
        // A link has two sides: the entry with its line here, and the isSuperAddHp flag on the
        // unit. Removing a line has to undo both.
        buff->SuperAddHpLines.push_back({&EnemyRoom::UnitOf(*linked), line->AddComponent<eng::LineRenderer>()});
    }
    EnemyRoom::UnitOf(*unlinked).isSuperAddHp = true;  // regenerating for a reason of its own

    // the first linked enemy leaves the list: the second moves up to its place
    auto& enemys = room.hub->enemys;
    // The list was owner, first, second, unlinked. After the removal the second enemy stands at 1,
    // where the first stood, so a lookup by remembered places would take away the wrong line.
    enemys.erase(enemys.begin() + 1);
    buff->DisableBloodLines(1);  // the second linked enemy's place now
    room.tw.RunFrames(1);
    ASSERT_EQ(buff->SuperAddHpLines.size(), 1u);
    EXPECT_EQ(buff->SuperAddHpLines[0].enemy.get(), &EnemyRoom::UnitOf(*first));
    // The second enemy loses its regeneration together with its line, while the first keeps both
    // its entry and its line object.
    EXPECT_FALSE(EnemyRoom::UnitOf(*second).isSuperAddHp);
    EXPECT_TRUE(lines[0]);
    EXPECT_FALSE(lines[1]);

    buff->DisableBloodLines(17);  // outside the list: nothing
    EXPECT_EQ(buff->SuperAddHpLines.size(), 1u);

    // A place of -1 asks for all the lines at once, unlike 17 above, which is outside the list and
    // changes nothing.
    buff->DisableBloodLines(-1);
    room.tw.RunFrames(1);
    EXPECT_TRUE(buff->SuperAddHpLines.empty());
    EXPECT_FALSE(lines[0]);
    EXPECT_FALSE(EnemyRoom::UnitOf(*first).isSuperAddHp);
    EXPECT_TRUE(EnemyRoom::UnitOf(*unlinked).isSuperAddHp) << "only linked enemies lose the regeneration";
}

}  // namespace

namespace {

// The templates for the first two ids carry a boss power; the one for kMinionId carries none, so a
// minion can be summoned without setting off anything more.
constexpr int kBossId = 9001;
constexpr int kSummonId = 9002;
constexpr int kMinionId = 9003;

// A boss room: the spawner with three points along z and the templates of the test enemies.
struct BossRoom : EnemyRoom {
    // Base classes are constructed before members, so the world of EnemyRoom already stands when
    // the spawner is created here.
    BattleEnemySpawningHandler* spawner = GameObject::Create("Spawner")->AddComponent<BattleEnemySpawningHandler>();
    // Counts the fireballs made in this room; the template's builder reaches it through the
    // captured this.
    int balls = 0;

    BossRoom() {
        eng::LayerMask::Define(9, "Enemy");
        BattleManager::missionId = 1001;
        for (int i = 0; i < 3; ++i) {
            GameObject* point = GameObject::Create("Point");
            // The points stand at z 0, 4 and 8. The boss takes the first, and the copies are
            // expected on the second and third.
            point->transform()->SetPosition({0, 0, 4.0f * static_cast<float>(i)});
            point->AddComponent<BattleEnemySpawningPoint>();
            spawner->spawningPoints.push_back(point->transform());
        }
        Template(kBossId, DarkBossBuff::SmallBoss_X2, true);
        Template(kSummonId, DarkBossBuff::SmallBoss_X2, true);
        Template(kMinionId, DarkBossBuff::SmallBoss_X2, false);
        eng::Resources::RegisterTemplate(AddDarkBossBuff::kFireBallTemplate, [this](GameObject& root) {
            ++balls;
            root.AddComponent<DetectorNode>();
        });
    }
    // The builder runs later, when the spawner makes the enemy, so it captures id and power by
    // value; references to these parameters would dangle by then.
    static void Template(int id, DarkBossBuff power, bool withPower) {
        eng::Resources::RegisterTemplate(eng::Format("Prefabs/Enemy/{0}", id), [=](GameObject& root) {
            auto* unit = root.AddComponent<DetectorHandler>();
            // Starts as a full boss, so that the mini boss role the tests find on copies and
            // summons must have been given by the buff.
            unit->roleType_ = RoleType::Enemy_Boss;
            root.AddComponent<eng::Seeker>();
            root.AddComponent<EnemyAIController>()->walkSpeed = 2;
            if (withPower) root.AddComponent<AddDarkBossBuff>()->bossBuff = power;
        });
    }
    // A unit of that id with its table statistics: the reference for the factors.
    DetectorHandler* Plain(int id) {
        // Keeps the reference out of the hub's list, whose size and places the tests rely on. The
        // list of handles ends with this function, but the unit lives on in the world.
        std::vector<eng::Handle<DetectorHandler>> aside;
        return spawner->CreateEnemy(id, nullptr, nullptr, false, nullptr, false, aside);
    }
    // Spawns a boss on the first point and gives it a power. The id must be kBossId or kSummonId,
    // because the buff is used without a null check and kMinionId's template has none.
    DetectorHandler* Boss(int id, DarkBossBuff power, int summonId = 0) {
        eng::Transform* at = spawner->spawningPoints[0].get();
        DetectorHandler* boss = spawner->CreateEnemy(id, at, nullptr, true, nullptr, false, hub->enemys);
        boss->SetMaxHp(1000);
        boss->currentHp = 1000;
        boss->setBaseAttack(40);
        auto* buff = boss->GetComponent<AddDarkBossBuff>();
        // Power and summon id are written before the boss is switched on, so that its first action
        // uses them and not the SmallBoss_X2 from the template, which would add two copies to each
        // room.
        buff->bossBuff = power;
        buff->summonId = summonId;
        boss->gameObject()->SetActive(true);
        return boss;
    }
};

}  // namespace

// A copy comes from the same template and so carries the same power; isCopy is what keeps it from
// copying itself in turn. Three frames leave time for a second round, which would raise the list
// above three.
TEST(AddDarkBossBuff, SmallBossX2PutsTwoTougherShrunkenCopiesThatDoNotCopyThemselves) {
    BossRoom room;
    DetectorHandler* boss = room.Boss(kBossId, DarkBossBuff::SmallBoss_X2);
    room.tw.RunFrames(3);
    auto& enemys = room.hub->enemys;
    ASSERT_EQ(enemys.size(), 3u) << "the boss and two copies, and no copy of a copy";
    for (size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        DetectorHandler* copy = enemys[i].get();
        EXPECT_NE(copy, boss);
        EXPECT_EQ(copy->enemyId, kBossId);
        EXPECT_TRUE(copy->GetComponent<AddDarkBossBuff>()->isCopy);
        EXPECT_EQ(copy->roleType(), RoleType::Enemy_MiniBoss);
        EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 0.75f);
        // The copy at place i in the list stands on point i, so the two copies are at z 4 and 8,
        // clear of the boss at 0.
        EXPECT_FLOAT_EQ(Vector3::Distance(copy->transform()->position(), room.spawner->spawningPoints[i]->position()), 0);
    }
}

// The factor applies to the summoned enemy's own table values and not to the boss's 1000 hit
// points and attack of 40. A plain unit of the same id serves as the reference, so the test does
// not depend on the numbers in the table.
TEST(AddDarkBossBuff, CopiesHaveFiveTimesTheTableStats) {
    BossRoom room;
    DetectorHandler* reference = room.Plain(kMinionId);
    const float hp = reference->MaxHp(), current = reference->currentHp, attack = reference->baseAttack();
    // With a zero in the table, five times the value would equal the value and the checks below
    // would prove nothing.
    ASSERT_GT(hp, 0);
    ASSERT_GT(attack, 0);
    room.Boss(kBossId, DarkBossBuff::SummonBoss, kMinionId);
    room.tw.RunFrames(1);
    ASSERT_EQ(room.hub->enemys.size(), 2u);
    DetectorHandler* copy = room.hub->enemys[1].get();
    EXPECT_EQ(copy->enemyId, kMinionId);
    EXPECT_FLOAT_EQ(copy->MaxHp(), hp * 5);
    EXPECT_FLOAT_EQ(copy->currentHp, current * 5);
    EXPECT_FLOAT_EQ(copy->baseAttack(), attack * 5);
    EXPECT_FLOAT_EQ(Vector3::Distance(copy->transform()->position(), room.spawner->spawningPoints[1]->position()), 0);
}

// The template behind kSummonId has SmallBoss_X2, which would add two more enemies if it ran.
// After five frames the list still holds just the boss and the one it summoned.
TEST(AddDarkBossBuff, ASummonedBossDoesNotUseItsOwnPower) {
    BossRoom room;
    room.Boss(kBossId, DarkBossBuff::SummonBoss, kSummonId);
    room.tw.RunFrames(5);
    ASSERT_EQ(room.hub->enemys.size(), 2u);
    EXPECT_EQ(room.hub->enemys[1]->enemyId, kSummonId);
}

// An unknown value has to fall through without choosing a default power. Twelve seconds is well
// past the 4.1 s at which the first fireball would fall.
TEST(AddDarkBossBuff, AValueThatIsNoPowerDoesNothing) {
    BossRoom room;
    room.Boss(kBossId, static_cast<DarkBossBuff>(7));
    room.tw.RunSeconds(12);
    EXPECT_EQ(room.hub->enemys.size(), 1u);
    EXPECT_EQ(room.balls, 0);
}

// Death is looked at between volleys and not between balls. The boss dies after the first ball,
// three more still fall within the next 0.4 s, and ten further seconds bring no new volley.
TEST(AddDarkBossBuff, FireBallVolleysStopAfterTheBossDiesButAStartedVolleyEnds) {
    BossRoom room;
    DetectorHandler* boss = room.Boss(kBossId, DarkBossBuff::RandomFireBall);
    room.tw.RunSeconds(4.05f);
    EXPECT_EQ(room.balls, 0) << "the first ball falls 4.1 s after the boss appears";
    room.tw.RunSeconds(0.1f);
    EXPECT_EQ(room.balls, 1);
    // Only the flag is set, so the boss object stays in the world and can still be named as the
    // owner of the later balls.
    boss->isDead = true;
    room.tw.RunSeconds(0.4f);
    EXPECT_EQ(room.balls, 4);
    for (DetectorNode* node : eng::World::Get().FindObjectsOfType<DetectorNode>()) {
        EXPECT_EQ(node->detectorHandler.get(), boss) << "its hits count as the boss's";
        EXPECT_FLOAT_EQ(node->transform()->localScale().x, 0.65f);
        Vector3 p = node->transform()->position();
        EXPECT_EQ(p.y, 0);
        // The landing place varies, so the test checks the area it must lie in, together with the
        // ground height of 0.
        EXPECT_TRUE(p.x >= -8 && p.x <= 7 && p.z >= -20 && p.z <= 19);
    }
    room.tw.RunSeconds(10);
    EXPECT_EQ(room.balls, 4);
}

// The cap counts places in the hub's list, empty handles included: with 26 listed nothing is
// summoned, with 25 one minion comes. The empty entries fill the list without putting real enemies
// into the room.
TEST(AddDarkBossBuff, SummonsRespectTheCapAndStandStillWhileWakingUp) {
    for (size_t listed : {26u, 25u}) {
        SCOPED_TRACE(listed);
        BossRoom room;
        room.Boss(kBossId, DarkBossBuff::SummonMiniEnemy, kMinionId);
        auto& enemys = room.hub->enemys;
        while (enemys.size() < listed) enemys.push_back(eng::Handle<DetectorHandler>());
        const bool summons = listed == 25u;
        // Stops as soon as the list grows, so the speed checks below start from the moment the
        // minion appears. In the capped case the wait runs to its limit and has to report false.
        const bool appeared = room.tw.RunUntil([&] { return enemys.size() > listed; }, 500);
        ASSERT_EQ(appeared, summons);
        if (!summons) continue;
        // New enemies are added at the end, so the minion's place is the old length of the list.
        DetectorHandler* minion = enemys[listed].get();
        EXPECT_TRUE(minion->isSummon);
        EXPECT_EQ(minion->roleType(), RoleType::Enemy_MiniBoss);
        auto* ai = minion->GetComponent<EnemyAIController>();
        // The speed passes through three stages: the template's 2 at first, 0 by 0.25 s and still
        // at 1.65 s, then 2 again by 1.75 s. The original value therefore has to be kept while the
        // minion stands still.
        EXPECT_FLOAT_EQ(ai->walkSpeed, 2);
        room.tw.RunSeconds(0.25f);
        EXPECT_FLOAT_EQ(ai->walkSpeed, 0);
        room.tw.RunSeconds(1.4f);
        EXPECT_FLOAT_EQ(ai->walkSpeed, 0);
        room.tw.RunSeconds(0.1f);
        EXPECT_FLOAT_EQ(ai->walkSpeed, 2);
    }
}

namespace {

// Without a kind the hit counts as a melee blow in the shield tests; isGunFire makes it a shot.
DamageInfo Hit(int damage, SkillTreeType kind = SkillTreeType::None) {
    DamageInfo info;
    info.damage = damage;
    info.skillType = kind;
    return info;
}

// A hero, an enemy and a shield effect under the enemy. The effect stays inactive while its
// controller and its two seconds are set, because the shield begins its work when it is switched
// on.
struct ShieldRoom : EnemyRoom {
    EnemyAIController* enemy = Enemy({0, 0, 2});
    GameObject* effect = nullptr;
    QV_EnemyShield* shield = nullptr;

    ShieldRoom() {
        Hero({0, 0, 0}, 1000);
        effect = GameObject::Create("Shield", enemy->transform());
        effect->SetActive(false);
        shield = effect->AddComponent<QV_EnemyShield>();
        shield->enemyAIController = enemy;
        shield->effectTime = 2;
    }
    // Strikes the enemy and returns its hit points once it can be hurt again. Each call uses up
    // 0.15 s of the shield's time as well, which matters when a test calls it more than once.
    float HpAfter(const DamageInfo& info) {
        DetectorHandler& unit = UnitOf(*enemy);
        unit.GetHit(hero, unit.transform()->position(), info);
        tw.RunSeconds(0.15f);  // past the hit lock
        return unit.currentHp;
    }
};

}  // namespace

// From 50 hit points a shot takes nothing, a blow of 5 leaves 45, and the same shot leaves 40 once
// the shield has ended. The two hits and the wait make 2.3 s, past the shield's 2 s.
TEST(QVEnemyShield, BlocksShotsButNotMeleeWhileOn) {
    ShieldRoom room;
    room.effect->SetActive(true);
    EXPECT_TRUE(room.enemy->noShootDmg);
    EXPECT_FLOAT_EQ(room.HpAfter(Hit(5, SkillTreeType::isGunFire)), 50);
    EXPECT_EQ(EnemyRoom::UnitOf(*room.enemy).lastDamageType, DamageType::Block) << "the blocked text";
    EXPECT_FLOAT_EQ(room.HpAfter(Hit(5)), 45);
    room.tw.RunSeconds(2);
    EXPECT_FALSE(room.enemy->noShootDmg);
    EXPECT_FALSE(room.effect->activeSelf());
    EXPECT_FLOAT_EQ(room.HpAfter(Hit(5, SkillTreeType::isGunFire)), 40);
}

// The shield comes on at 0 s and again at 1.5 s. At 2.5 s the first timer would have ended it, but
// the second runs to 3.5 s, so it is still on; at 3.6 s it is off. An old timer must not end a
// newer run.
TEST(QVEnemyShield, SwitchingOnAgainRestartsItsTime) {
    ShieldRoom room;
    room.effect->SetActive(true);
    room.tw.RunSeconds(1.5f);
    room.effect->SetActive(false);
    EXPECT_TRUE(room.enemy->noShootDmg) << "switched off by something else, the time still runs";
    room.effect->SetActive(true);
    room.tw.RunSeconds(1.0f);  // past the first timer's end
    EXPECT_TRUE(room.enemy->noShootDmg);
    EXPECT_TRUE(room.effect->activeSelf());
    room.tw.RunSeconds(1.1f);
    EXPECT_FALSE(room.enemy->noShootDmg);
    EXPECT_FALSE(room.effect->activeSelf());
}

// With nobody to protect, the shield reports an error and switches its object off again within
// SetActive(true), since no frame runs before the check.
TEST(QVEnemyShield, WithoutAControllerItStaysOff) {
    EnemyRoom room;
    GameObject* effect = GameObject::Create("Shield");
    effect->SetActive(false);
    effect->AddComponent<QV_EnemyShield>();
    effect->SetActive(true);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(room.tw.log().Contains("no controller", eng::LogLevel::Error));
}

// A shield ignores a hit that names no attacker, whether or not damage details come with it, while
// an ordinary unit is hurt by the same hit. The last row shows that the rule belongs to the shield
// and not to GetHit in general.
TEST(EnemyShieldDetectorHandler, IgnoresHitsWithoutAnAttacker) {
    EnemyRoom room;
    DetectorHandler* hero = room.Hero({0, 0, 0});
    struct Case {
        const char* name;
        bool shield;
        bool withAttacker;
        bool withInfo;
        bool hurt;
    };
    for (const Case& c : {Case{"shield, no attacker", true, false, true, false},
                          Case{"shield, no attacker, no info", true, false, false, false},
                          Case{"shield, attacker", true, true, true, true},
                          Case{"unit, no attacker", false, false, true, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Target");
        DetectorHandler* unit = c.shield ? go->AddComponent<EnemyShieldDetectorHandler>() : go->AddComponent<DetectorHandler>();
        unit->roleType_ = RoleType::Enemy_Normal;
        unit->_baseHp = 30;
        unit->currentHp = 30;
        // The shield handler tags its object as an enemy as soon as it is added, with no frame
        // needed.
        if (c.shield) { EXPECT_EQ(go->tag(), "Enemy"); }
        // Stays empty when the row has no damage details, so GetHit is also tried with neither
        // attacker nor info.
        std::optional<DamageInfo> info;
        if (c.withInfo) info = Hit(10);
        unit->GetHit(c.withAttacker ? hero : nullptr, {}, info);
        EXPECT_EQ(unit->currentHp < 30, c.hurt);
    }
}

// The collider is still on after 0.4 s and off after 0.6 s, when the body has also become
// kinematic and physics no longer moves it.
TEST(EnemyShieldDetectorHandler, BrokenShieldStopsCollidingHalfASecondLater) {
    EnemyRoom room;
    GameObject* go = GameObject::Create("Shield");
    auto* collider = go->AddComponent<eng::BoxCollider>();
    auto* body = go->AddComponent<eng::Rigidbody>();
    auto* shield = go->AddComponent<EnemyShieldDetectorHandler>();
    shield->roleType_ = RoleType::Enemy_Normal;
    shield->DelayDropItem();
    room.tw.RunSeconds(0.4f);
    EXPECT_TRUE(collider->enabled());
    room.tw.RunSeconds(0.2f);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(body->isKinematic());

    // destroyed before the step: nothing runs on it
    GameObject* other = GameObject::Create("Shield2");
    other->AddComponent<eng::BoxCollider>();
    other->AddComponent<EnemyShieldDetectorHandler>()->DelayDropItem();
    eng::Object::Destroy(other);
    room.tw.RunSeconds(1);
    EXPECT_FALSE(room.tw.log().Contains("", eng::LogLevel::Error));
}

#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/ZombieTemplates.h"
#include "support/ProfileWorld.h"

// A dark stage spawned by the spawner with the game's enemy templates: three dark buffs land on
// its enemies, and each buffed enemy shows its buff (the outline, or the fire it drops).
TEST(AddDarkBuffToEnemy, ADarkStageCarriesThreeBuffsThatShow) {
    testing_support::ProfileWorld pw;
    pw.profile->userIntroStep = 10;
    eng::LayerMask::Define(9, "Enemy");
    auto* hub = GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    GameObject::Create("Mode")->AddComponent<enemy_testing::PlainMode>();
    pw.tw.RunFrames(1);
    enemy_templates::RegisterTemplates();
    zombie_templates::Install();
    auto* spawner = GameObject::Create("BattleEnemySpawningHandler")->AddComponent<BattleEnemySpawningHandler>();
    for (int i = 0; i < 8; ++i) {
        GameObject* point = GameObject::Create("Point");
        // Eight points in a row along x, from -10 to 11 in steps of 3, all at z 6.
        point->transform()->SetPosition({3.0f * static_cast<float>(i) - 10, 0, 6});
        spawner->spawningPoints.push_back(point->transform());
    }
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 12;
    BattleManager::missionPrefabId = 11;
    BattleManager::isDarkMode = true;
    // The id is built from the same floor, session and dark mode as the fields above, so all of
    // them have to be changed together.
    BattleManager::missionId = BattleManager::MainMissionId(3, 12, true);
    // The spawning runs as a coroutine, so the list fills up over the following frames and is read
    // only after two seconds.
    spawner->StartCoroutine(spawner->InitEnemy(false));
    pw.tw.RunSeconds(2);

    int buffs = 0;
    for (auto& unit : hub->enemys) {
        if (!unit) continue;
        // Goes through all the buffs on a unit, so an enemy given two of them would count twice
        // towards the total.
        for (AddDarkBuffToEnemy* buff : unit->gameObject()->GetComponents<AddDarkBuffToEnemy>()) {
            ++buffs;
            const int value = static_cast<int>(buff->myBuffs);
            SCOPED_TRACE(value);
            ASSERT_TRUE(value >= 0 && value < kDarkModeEnemyBuffCount) << "every buffed enemy carries a real buff";
            auto* ai = unit->GetComponent<EnemyAIController>();
            ASSERT_NE(ai, nullptr);
            EXPECT_NE(ai->addDarkBuff.get(), nullptr);
            // WalkWithFire is the one real buff without an outline, so it is recognised by its
            // running fire counter instead of its shader.
            if (buff->myBuffs == DarkModeEnemyBuff::WalkWithFire) {
                EXPECT_GT(buff->_counter, 0) << "it drops fire";
            } else {
                eng::Material* material = unit->bodyNode()->skinBody->GetComponent<eng::Renderer>()->material();
                EXPECT_EQ(material->shaderName(), AddDarkBuffToEnemy::kEnemyOutlineShader);
            }
        }
    }
    // The total is for the whole stage and not for each enemy; finding fewer means that a buff was
    // lost or landed on nobody.
    EXPECT_EQ(buffs, 3);
}

// Death with DieToSpwanX2 puts two new enemies of the same id into the room, one on the spot and
// one two units to the right. They carry no buff, and that is what ends the chain.
TEST(AddDarkBuffToEnemy, ASplittingEnemyLeavesTwoPlainHalvesThatDoNotSplit) {
    BossRoom room;
    eng::Transform* point = room.spawner->spawningPoints[2].get();
    // Turned a quarter so that the enemy's right is no longer the world's x axis; an offset that
    // ignored the enemy's rotation would miss the expected place.
    point->SetRotation(eng::Quaternion::Euler(0, 90, 0));
    DetectorHandler* enemy = room.spawner->CreateEnemy(kMinionId, point, nullptr, true, nullptr, true, room.hub->enemys);
    enemy->gameObject()->AddComponent<AddDarkBuffToEnemy>()->AddDarkBuff(static_cast<int>(DarkModeEnemyBuff::DieToSpwanX2));
    // Position and direction are taken before the blow, so the checks do not depend on what death
    // does to the enemy.
    const Vector3 at = enemy->transform()->position();
    const Vector3 right = enemy->transform()->right();
    DamageInfo kill;
    kill.damage = 1000000;
    // The halves are looked for right after this call with no frame in between, so the split takes
    // place while the hit is being handled.
    enemy->GetHit(nullptr, at, kill);
    ASSERT_TRUE(enemy->IsDead());
    std::vector<DetectorHandler*> halves;
    for (auto& unit : room.hub->enemys)
        if (unit && unit.get() != enemy) halves.push_back(unit.get());
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_LT(Vector3::Distance(halves[0]->transform()->position(), at), 1e-3f);
    EXPECT_LT(Vector3::Distance(halves[1]->transform()->position(), at + right * 2), 1e-3f);
    for (DetectorHandler* half : halves) {
        EXPECT_EQ(half->enemyId, kMinionId);
        EXPECT_TRUE(half->isSummon);
        EXPECT_EQ(half->GetComponent<AddDarkBuffToEnemy>(), nullptr);
    }
    room.tw.RunSeconds(0.2f);
    halves[0]->GetHit(nullptr, at, kill);
    size_t left = 0;
    // The first enemy and the struck half are dead, so one living unit remains, the other half. If
    // the struck half had split as well, there would be three.
    for (auto& unit : room.hub->enemys)
        if (unit && !unit->IsDead()) ++left;
    EXPECT_EQ(left, 1u) << "a half splits no further";
}
