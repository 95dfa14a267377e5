// Bullets: what a contact with a unit, a wall or a crate does, the hero's ricochet, pierce and
// bounce with their rolls, trap bullets, the pause, the time limit and the clearing of all.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/combat/ProtectedUnits.h"
#include "data/settings/GameSettings.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "battle/skills/BattleSkillManager.h"
#include "platform/render/ParticleSystem.h"

namespace {

using eng::Vector3;
using weapon_testing::RecordingUnit;
using weapon_testing::WeaponTest;

// Contacts are sent by hand through Touch and Wall, so the order of hits is fixed by the test and
// a bullet need not fly into anything. As long as no frame is run, the bullet also stays where it
// was made, which keeps distances and headings exact.
class ProjectileMoverTest : public WeaponTest {
protected:
    RecordingUnit* hero = nullptr;
    // In the order of creation, so enemies[0] is the first one a test made.
    std::vector<DetectorHandler*> enemies;

    void SetUp() override {
        WeaponTest::SetUp();
        // Far behind the origin, where the bullets start, so the hero is not in the way.
        hero = Unit(RoleType::Player, -1, "Player", {0, 0, -50});
        context.hero = hero;
    }
    // Registers the unit in context.enemies as well as in the test's own list, so that the battle
    // knows of it as a possible next target.
    RecordingUnit* Enemy(Vector3 at) {
        RecordingUnit* e = Unit(RoleType::Enemy_Normal, 1, "Enemy", at);
        enemies.push_back(e);
        context.enemies.push_back(e);
        return e;
    }
    // A hero bullet at the origin heading +z, carrying `damage`.
    ProjectileMover* HeroBullet(int damage = 100, ShootType type = ShootType::Player, DetectorHandler* owner = nullptr) {
        ProjectileDetector* gun = Shooter(owner ? owner : hero, type, "Prefabs/PlayerBall/Player15001_Ball_0");
        // The shooter is detached first and placed at the origin after that, otherwise the bullet
        // would start from the owner, 50 units away in the hero's case.
        gun->transform()->SetParent(nullptr);
        gun->transform()->SetPosition({0, 0, 0});
        ProjectileMover* bullet = gun->GetProjectile();
        // Replaces the damage taken from the owner's attack, so the losses in the tests can be
        // followed from a round number.
        bullet->AssignDamage(damage);
        return bullet;
    }
    void Touch(ProjectileMover* bullet, DetectorHandler* unit) { Enter(bullet, ColliderOf(unit)); }
    // Reports a collision with a bare object that has no unit and no tag set. The contact point is
    // the bullet's own position, and the normal should face the bullet: {0, 0, -1} for one flying
    // along +z.
    void Wall(ProjectileMover* bullet, Vector3 normal) {
        auto* wall = eng::GameObject::Create("Wall");
        eng::Collision hit;
        hit.gameObject = wall;
        hit.transform = wall->transform();
        hit.contacts.push_back({bullet->transform()->position(), normal});
        tw.world().SendCollisionEnter(*bullet->gameObject(), hit);
    }
    // An explosion marks the object for destruction but leaves it in place until a frame runs.
    // That is why tests can still read carryDamage from an exploded bullet, provided they do so
    // before the next RunFrames.
    static bool Exploded(ProjectileMover* bullet) { return bullet->gameObject()->IsDestroyPending(); }
    // Replaces the whole skill list, so the skills a test needs have to be passed in one call.
    void Take(std::initializer_list<int> skills) { BattleSkillManager::listOfSkillInt = skills; }
};

// A hit deals what the bullet carries, and the loss comes afterwards. Piercing keeps 70 percent
// (100, 70, 49) and a wall bounce keeps half, cut to a whole number: 49 / 2 gives 24. The two
// losses multiply instead of starting again from 100.
TEST_F(ProjectileMoverTest, PiercingTwiceThenBouncingOffAWallHalvesWhatIsLeft) {
    Take({ProjectileMover::kPiercingShotSkill, ProjectileMover::kBouncyWallSkill});
    RecordingUnit* first = Enemy({0, 0, 1});
    RecordingUnit* second = Enemy({0, 0, 2});
    ProjectileMover* bullet = HeroBullet(100);
    Touch(bullet, first);
    Touch(bullet, second);
    EXPECT_EQ(first->LastDamage(), 100);
    EXPECT_EQ(second->LastDamage(), 70);
    EXPECT_EQ(bullet->carryDamage, 49);
    Wall(bullet, {0, 0, -1});
    EXPECT_EQ(bullet->carryDamage, 24);
    EXPECT_EQ(bullet->BounceWallCount, 3);
    EXPECT_FALSE(Exploded(bullet));
    EXPECT_EQ(first->hits[0].info->skillType, SkillTreeType::isGunFire);
}

// The bullet sits at the origin throughout, so the headings follow from the positions: the near
// enemy on +z is yaw 0, the far one on -x is yaw 270. Damage keeps 70 percent per contact, 100,
// 70, 49, 34 (34.3 cut). The last contact has no further target, yet it still costs damage and the
// bullet flies on without exploding.
TEST_F(ProjectileMoverTest, ARicochetVisitsTheOthersNearestFirstThenFliesOnPastTheEnd) {
    Take({ProjectileMover::kRicochetSkill});
    RecordingUnit* hit = Enemy({1, 0, 0});
    // Made before the nearer one on purpose of the order: creation order is far, near, so a bullet
    // that merely walked the list of enemies would turn to 270 degrees first.
    RecordingUnit* far = Enemy({-6, 0, 0});
    RecordingUnit* near = Enemy({0, 0, 3});
    ProjectileMover* bullet = HeroBullet(100);
    Touch(bullet, hit);
    EXPECT_NEAR(bullet->transform()->eulerAngles().y, 0.0f, 0.01f) << "turned to the nearest of the others";
    EXPECT_EQ(bullet->carryDamage, 70);
    Touch(bullet, near);
    EXPECT_NEAR(bullet->transform()->eulerAngles().y, 270.0f, 0.01f);
    EXPECT_EQ(near->LastDamage(), 70);
    Touch(bullet, far);
    EXPECT_EQ(far->LastDamage(), 49);
    EXPECT_NEAR(bullet->transform()->eulerAngles().y, 270.0f, 0.01f) << "no entry left: straight on";
    EXPECT_EQ(bullet->carryDamage, 34);
    EXPECT_FALSE(Exploded(bullet));
    EXPECT_EQ(bullet->BounceEnemyCount, 1);
}

// The bullet turns to entry 1 of the sorted list. A survivor of the hit is itself entry 0, which
// makes entry 1 the nearest of the others. A unit killed by the hit is not listed, so the enemy at
// distance 3 becomes entry 0 and the bullet goes to the one at distance 6.
TEST_F(ProjectileMoverTest, AKillLeavesTheDeadOutOfTheRicochetList) {
    Take({ProjectileMover::kRicochetSkill});
    RecordingUnit* hit = Enemy({1, 0, 0});
    hit->diesOnHit = true;
    Enemy({0, 0, 3});
    Enemy({-6, 0, 0});
    ProjectileMover* bullet = HeroBullet(100);
    Touch(bullet, hit);
    // The two living enemies. The check is fatal because the heading below rests on which of them
    // is entry 1.
    ASSERT_EQ(bullet->SortEnemyByDist.size(), 2u);
    EXPECT_NEAR(bullet->transform()->eulerAngles().y, 270.0f, 0.01f) << "entry 1: the second nearest living";
}

// A set of hero skills and whether the bullet is gone after hitting the single enemy on the field.
struct LoneCase {
    const char* name;
    std::vector<int> skills;
    bool explodes;
};

void PrintTo(const LoneCase& c, std::ostream* os) { *os << c.name; }

class ProjectileMoverLone : public ProjectileMoverTest, public testing::WithParamInterface<LoneCase> {};

// With one enemy the sorted list holds no entry 1, so a ricochet has nowhere to go and the bullet
// ends as if it had no skill. Piercing does not need a next target and keeps it flying. The enemy
// takes the full 100 in each row, since the hit is dealt whatever becomes of the bullet.
TEST_P(ProjectileMoverLone, WithOnlyTheEnemyJustHitARicochetExplodesUnlessItPierces) {
    // Assigned directly because Take accepts an initializer list and the row holds a vector.
    BattleSkillManager::listOfSkillInt = GetParam().skills;
    RecordingUnit* only = Enemy({1, 0, 0});
    ProjectileMover* bullet = HeroBullet(100);
    Touch(bullet, only);
    EXPECT_EQ(Exploded(bullet), GetParam().explodes);
    EXPECT_EQ(only->LastDamage(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileMoverLone,
                         testing::ValuesIn(std::vector<LoneCase>{
                             {"RicochetOnly", {ProjectileMover::kRicochetSkill}, true},
                             {"RicochetAndPierce", {ProjectileMover::kRicochetSkill, ProjectileMover::kPiercingShotSkill}, false},
                             {"NoSkill", {}, true},
                         }),
                         [](const auto& info) { return info.param.name; });

// For Pet_Rico the type of the shooter is enough: no skill is taken, no bounces are left and
// noBoom is set, and the bullet still turns to the other enemy and keeps 70 percent of its damage.
TEST_F(ProjectileMoverTest, APetsRicochetBulletRicochetsOnEveryHitWhateverIsLeft) {
    RecordingUnit* pet = Unit(RoleType::Pet, -1, "Follower", {0, 0, -40});
    RecordingUnit* first = Enemy({1, 0, 0});
    Enemy({0, 0, 3});
    ProjectileMover* bullet = HeroBullet(100, ShootType::Pet_Rico, pet);
    // With a count of 0 a hero's bullet would not ricochet, so the turn seen below can come from
    // the pet's type alone.
    bullet->BounceEnemyCount = 0;
    bullet->noBoom = true;
    Touch(bullet, first);
    EXPECT_EQ(bullet->carryDamage, 70);
    EXPECT_NEAR(bullet->transform()->eulerAngles().y, 0.0f, 0.01f);
    // HeroBullet is given the pet as owner here, and the hit must be credited to the pet and not
    // to the hero.
    EXPECT_EQ(first->hits[0].attacker, pet);
}

// One contact under scripted rolls: the hero bullet meets a unit (or a wall) with runes worn.
struct RollCase {
    const char* name;
    RuneAffectType rune;
    float value;
    // The number handed out by NextDraw, compared with the rune's value in percent.
    int roll;
    bool wall;
    bool exploded;
    // What the bullet carries after the contact. A failed roll leaves it at 100, because the
    // bullet explodes without paying for a bounce or a pierce.
    int damageAfter;
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class ProjectileMoverRoll : public ProjectileMoverTest, public testing::WithParamInterface<RollCase> {};

TEST_P(ProjectileMoverRoll, RunesRollAgainstAWholeNumberAndNoRuneNeverPasses) {
    const RollCase& c = GetParam();
    battle->runes[c.rune] = c.value;
    // Scripted before the contact, since the roll is made while the contact is handled.
    NextDraw(c.roll);
    Enemy({1, 0, 0});
    // A second enemy gives the ricochet rows somewhere to go. With just the enemy that is hit, a
    // passed ricochet roll would still end in an explosion.
    Enemy({0, 0, 3});
    ProjectileMover* bullet = HeroBullet(100);
    if (c.wall)
        Wall(bullet, {0, 0, -1});
    else
        Touch(bullet, enemies[0]);
    EXPECT_EQ(Exploded(bullet), c.exploded);
    EXPECT_EQ(bullet->carryDamage, c.damageAfter);
}

// Rows on either side of the limit for each rune, plus a roll of 0 without the rune for bounce and
// pierce. A bounce leaves 100 / 2 = 50, a ricochet or a pierce leaves 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectileMoverRoll,
    testing::ValuesIn(std::vector<RollCase>{
        {"BounceRuneAtItsValue", RuneAffectType::MagicWillWithBouncyWall_Percent, 0.3f, 30, true, false, 50},
        {"BounceRuneAboveItsValue", RuneAffectType::MagicWillWithBouncyWall_Percent, 0.3f, 31, true, true, 100},
        {"NoBounceRuneNoFreeBounceOnZero", RuneAffectType::MagicWillWithBouncyWall_Percent, 0, 0, true, true, 100},
        {"RicochetRune", RuneAffectType::MagicWillWithRicochet_Percent, 0.5f, 50, false, false, 70},
        {"RicochetRuneMissed", RuneAffectType::MagicWillWithRicochet_Percent, 0.5f, 51, false, true, 100},
        {"PierceRune", RuneAffectType::MagicWillWithPiercingShot_Percent, 0.2f, 20, false, false, 70},
        {"PierceRuneMissed", RuneAffectType::MagicWillWithPiercingShot_Percent, 0.2f, 21, false, true, 100},
        {"NoPierceRuneNoFreePierceOnZero", RuneAffectType::MagicWillWithPiercingShot_Percent, 0, 0, false, true, 100},
    }),
    [](const auto& info) { return info.param.name; });

// The two runes must be judged apart. The scripted 0 would pass against the ricochet rune's 50, so
// if the pierce check looked at that rune the bullet would survive.
TEST_F(ProjectileMoverTest, TheRicochetRuneDoesNotMakeABulletPierce) {
    battle->runes[RuneAffectType::MagicWillWithRicochet_Percent] = 0.5f;
    Enemy({1, 0, 0});
    ProjectileMover* bullet = HeroBullet(100);
    bullet->BounceEnemyCount = 0;  // no ricochet left, so only a pierce could save it
    NextDraw(0);
    Touch(bullet, enemies[0]);
    EXPECT_TRUE(Exploded(bullet));
}

// A hero bullet ignores a pet altogether: no hit is recorded and the bullet is not used up. The
// same pet stops an enemy bullet and takes its full damage.
TEST_F(ProjectileMoverTest, HeroBulletsPassThroughPetsWhileEnemyBulletsHitThem) {
    RecordingUnit* pet = Unit(RoleType::Pet, -1, "Follower", {0, 0, 1});
    ProjectileMover* heroBullet = HeroBullet(100);
    Touch(heroBullet, pet);
    EXPECT_TRUE(pet->hits.empty());
    EXPECT_FALSE(Exploded(heroBullet));

    RecordingUnit* enemy = Enemy({0, 0, 5});
    ProjectileMover* enemyBullet = Shooter(enemy, ShootType::Single)->GetProjectile();
    enemyBullet->AssignDamage(30);
    Touch(enemyBullet, pet);
    EXPECT_EQ(pet->LastDamage(), 30);
    EXPECT_TRUE(Exploded(enemyBullet));
}

// The bullet remembers the unit it hit last and ignores a repeated contact with it, so one passage
// through a unit does not deal damage twice. Bouncing off a wall clears that memory, because the
// bullet may then come back to the same unit in earnest. Both skills are needed to keep it alive
// through the three contacts.
TEST_F(ProjectileMoverTest, TheSameUnitTwiceInARowCountsOnceUntilAWallBounce) {
    Take({ProjectileMover::kPiercingShotSkill, ProjectileMover::kBouncyWallSkill});
    RecordingUnit* enemy = Enemy({0, 0, 1});
    ProjectileMover* bullet = HeroBullet(100);
    Touch(bullet, enemy);
    Touch(bullet, enemy);
    EXPECT_EQ(enemy->hits.size(), 1u);
    Wall(bullet, {0, 0, -1});
    Touch(bullet, enemy);
    EXPECT_EQ(enemy->hits.size(), 2u);
}

// At yaw 45 the bullet moves equally along +x and +z. A wall facing -z turns the z part round and
// leaves x alone, which gives yaw 135.
TEST_F(ProjectileMoverTest, ABounceReflectsTheHeadingOnTheWall) {
    Take({ProjectileMover::kBouncyWallSkill});
    ProjectileMover* bullet = HeroBullet(100);
    // The heading is changed before the frame below, since the bounce works with the recorded one.
    bullet->transform()->SetEulerAngles({0, 45, 0});
    tw.RunFrames(1);  // a physics step records the heading
    Wall(bullet, {0, 0, -1});
    EXPECT_NEAR(bullet->transform()->eulerAngles().y, 135.0f, 0.05f);
}

// The touched unit's tag and team under a play mode, and whether a trap bullet hits it. The trap's
// own unit is on team 3.
struct TrapCase {
    const char* name;
    MultiPlayMode mode;
    const char* tag;
    int team;
    bool hits;
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }

class ProjectileMoverTrap : public ProjectileMoverTest, public testing::WithParamInterface<TrapCase> {};

// Outside the fish mode a trap bullet hits the tags Player and Follower and passes enemies. In the
// fish mode it hits enemies of another team, while those of the trap's team and pets are passed.
// Damage is a share of the victim's hit points, 25 of 1000, and no attacker is named. A unit that
// is passed does not use up the bullet.
TEST_P(ProjectileMoverTrap, TrapBulletsHitTheHerosSideForAShareOfItsHitPoints) {
    const TrapCase& c = GetParam();
    battle->mode = c.mode;
    RecordingUnit* trapUnit = Unit(RoleType::Object, 3, "Untagged", {0, 0, -30});
    // The role is Enemy_Normal even in the Hero and Pet rows, so the outcome there is decided by
    // the tag and team, not by the role.
    RecordingUnit* touched = Unit(RoleType::Enemy_Normal, c.team, c.tag, {0, 0, 1}, 1000);
    ProjectileDetector* gun = Shooter(trapUnit, ShootType::Single);
    // Has to be set before the bullet is made, as the shooter then leaves itself without an owner.
    gun->isTrap = true;
    ProjectileMover* bullet = gun->GetProjectile();
    Touch(bullet, touched);
    EXPECT_EQ(!touched->hits.empty(), c.hits);
    EXPECT_EQ(Exploded(bullet), c.hits);
    if (c.hits) {
        EXPECT_EQ(touched->hits[0].attacker, nullptr);
        EXPECT_EQ(touched->LastDamage(), 25);
    }
    // Compares two truths, so it also fails when the error line turns up in a row that should not
    // log it.
    EXPECT_EQ(tw.log().Contains("中 - ", eng::LogLevel::Error), c.hits && c.mode == MultiPlayMode::FishGame);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileMoverTrap,
                         testing::ValuesIn(std::vector<TrapCase>{
                             {"Hero", MultiPlayMode::None, "Player", -1, true},
                             {"Pet", MultiPlayMode::None, "Follower", -1, true},
                             {"EnemyPassesOutsideTheFishMode", MultiPlayMode::None, "Enemy", 1, false},
                             {"FishModeEnemyOfAnotherTeam", MultiPlayMode::FishGame, "Enemy", 1, true},
                             {"FishModeEnemyOfTheTrapsTeam", MultiPlayMode::FishGame, "Enemy", 3, false},
                             {"FishModePet", MultiPlayMode::FishGame, "Follower", -1, false},
                         }),
                         [](const auto& info) { return info.param.name; });

// A crate as the dispatch and the bullets see it.
class Crate final : public eng::Behaviour, public BreakableTarget {
public:
    int breaks = 0;
    RoleType by = RoleType::None;
    // Counts calls, so a crate broken twice by one contact would show, and keeps the role it was
    // handed.
    void BreakItem(RoleType attackerRole) override {
        ++breaks;
        by = attackerRole;
    }
};

TEST_F(ProjectileMoverTest, ABulletBreaksACrateAndExplodes) {
    auto* crate = eng::GameObject::Create("Crate");
    // The crate is no unit and has no hit points. It carries this tag and a BreakableTarget
    // component, and the role passed to BreakItem is that of the bullet's owner.
    crate->set_tag("BreakableItem");
    auto* collider = crate->AddComponent<eng::BoxCollider>();
    auto* breakable = crate->AddComponent<Crate>();
    ProjectileMover* bullet = HeroBullet(100);
    Enter(bullet, collider);
    EXPECT_EQ(breakable->breaks, 1);
    EXPECT_EQ(breakable->by, RoleType::Player);
    EXPECT_TRUE(Exploded(bullet));
}

// Pausing takes the velocity away but not the speed, so one frame after the pause the bullet is
// back at its 15 units per second.
TEST_F(ProjectileMoverTest, WhilePausedABulletStandsStill) {
    context.paused = true;
    ProjectileMover* bullet = HeroBullet(100);
    tw.RunFrames(2);
    EXPECT_EQ(bullet->rb->velocity(), Vector3::zero());
    context.paused = false;
    tw.RunFrames(1);
    EXPECT_NEAR(bullet->rb->velocity().z, 15.0f, 1e-3f);
}

// Checks the time limit from both sides, alive at 4.9 seconds and gone at 5.1, and then what the
// explosion leaves behind: the extra, owned by the hero and a quarter unit above the bullet's
// height, and a hit effect that is gone half a second later.
TEST_F(ProjectileMoverTest, AfterFiveSecondsABulletExplodesLeavesItsExtraAndItsEffectGoesOnItsOwn) {
    GameSettings::QualitySettingNum = 2;
    // Registered under a name of the test's own, so that dropExtra has a real template to load.
    // The DetectorNode on it is what receives the owner and what the test looks for afterwards.
    eng::Resources::RegisterTemplate("Test/BurningPatch", [](eng::GameObject& root) {
        root.AddComponent<eng::BoxCollider>()->set_isTrigger(true);
        root.AddComponent<WeaponHandler>();
        root.AddComponent<DetectorNode>();
    });
    ProjectileMover* bullet = HeroBullet(100);
    bullet->dropExtra = eng::Resources::LoadTemplate("Test/BurningPatch");
    bullet->rb->set_velocity({});
    // Velocity and speed are both cleared. With the speed left in place the bullet would set off
    // again and might end on something before its time was up.
    bullet->speed = 0;
    eng::Handle<ProjectileMover> flying = bullet;
    tw.RunSeconds(4.9f);
    ASSERT_TRUE(flying);
    tw.RunSeconds(0.2f);
    EXPECT_FALSE(flying);
    auto* patch = tw.world().FindObjectOfType<DetectorNode>();
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->detectorHandler.get(), hero);
    EXPECT_NEAR(patch->transform()->position().y, 0.25f, 1e-4f);
    auto effects = tw.world().FindObjectsOfType<eng::ParticleSystem>();
    ASSERT_EQ(effects.size(), 1u) << "the hit effect shows";
    tw.RunSeconds(0.5f);
    EXPECT_TRUE(tw.world().FindObjectsOfType<eng::ParticleSystem>().empty()) << "and does not outlive its bullet";
}

// ClearAllBullet walks a static list that may still mention bullets destroyed by other means.
// Those have to be skipped, the live ones explode, and the list is empty afterwards.
TEST_F(ProjectileMoverTest, ClearingAllBulletsExplodesTheLiveOnesAndSkipsTheGone) {
    ProjectileMover* kept = HeroBullet(100);
    ProjectileMover* gone = HeroBullet(100);
    // The bullets are counted after a frame has run, once both have entered themselves in the
    // list.
    tw.RunFrames(1);
    ASSERT_EQ(ProjectileMover::allbullet.size(), 2u);
    eng::Object::Destroy(gone->gameObject());
    tw.RunFrames(1);
    ProjectileMover::ClearAllBullet();
    // The cleared bullet can still be read here, because its destruction waits for the next frame.
    EXPECT_TRUE(kept->noBoom);
    EXPECT_TRUE(ProjectileMover::allbullet.empty());
    tw.RunFrames(1);
    EXPECT_TRUE(Bullets().empty());
}

// The turn in a physics step must be the rate times the step, 0.02 seconds, however long the game
// has been running. Measuring once early and once 30 seconds later tells this apart from a turn
// that grows with the clock.
TEST_F(ProjectileMoverTest, HomingTurnsAtTheSameRateWhateverTheClockReads) {
    auto* mark = eng::GameObject::Create("Mark");
    // Far off to the side, so the bullet flying along +z is still in the middle of its turn when
    // the step is measured.
    mark->transform()->SetPosition({100, 0, 0});
    auto turnPerStep = [&] {
        ProjectileMover* bullet = HeroBullet(100);
        // The target is set on the shooter, not on the bullet, which follows its sender's target
        // while homing.
        bullet->sender()->target = mark->transform();
        bullet->isSuperFollow = true;
        tw.RunSeconds(0.8f);  // homing starts 0.75 s after the bullet
        const float before = bullet->transform()->eulerAngles().y;
        tw.RunFrames(1);
        const float turned = bullet->transform()->eulerAngles().y - before;
        // Removed before the next measurement, so that the two bullets do not share the field.
        eng::Object::Destroy(bullet->gameObject());
        return turned;
    };
    const float early = turnPerStep();
    tw.RunSeconds(30);
    const float late = turnPerStep();
    // Without this, two bullets that did not turn at all would agree with each other.
    EXPECT_GT(early, 0.0f);
    EXPECT_NEAR(late, early, 1e-3f);
    EXPECT_NEAR(early, ProjectileMover::kHomingDegreesPerSecond * 0.02f, 1e-2f);
}

}  // namespace
