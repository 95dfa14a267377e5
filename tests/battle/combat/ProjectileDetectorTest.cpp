// Shooters: the owner and aim they find, the damage and speed they give their bullets, the lob.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "battle/session/BodyNode.h"
#include "battle/session/QV_PetHandler.h"

namespace {

using weapon_testing::RecordingUnit;
using weapon_testing::WeaponTest;

// Adds nothing of its own to WeaponTest. The parameterized suites below derive from it as well, so
// plain and table-driven tests share the same helpers (Unit, Shooter, Fire, Bullets) and the same
// context, battle and tw.
class ProjectileDetectorTest : public WeaponTest {};

// One row of the damage table. melee and shoot become the unit's two base attacks, ratio is the
// argument of AssignDamage, and damage is the whole number the bullet must then carry.
struct DamageCase {
    const char* name;
    // When false the shooter gets a null owner although the unit with its attacks still exists, so
    // the fixed damage of that row cannot come from a unit standing nearby.
    bool hasOwner;
    float melee, shoot, ratio;
    ShootType type;
    int damage;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class ProjectileDetectorDamage : public ProjectileDetectorTest, public testing::WithParamInterface<DamageCase> {};

// Damage is the shooting attack times the ratio, cut to a whole number and raised to at least 1:
// 61 * 0.3 = 18.3 gives 18, and 0.5 * 1 would cut to 0 and so gives 1. The two sword wind types
// take a third of the melee attack instead and leave the ratio out: 100 / 3 gives 33 at ratio 1
// and at 0.3. Without an owner the damage is 10.
TEST_P(ProjectileDetectorDamage, BulletsCarryTheOwnersShootingAttackOrAThirdOfItsMelee) {
    const DamageCase& c = GetParam();
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy");
    enemy->_baseAttack = c.melee;
    enemy->_baseShootAttack = c.shoot;
    ProjectileDetector* shooter = Shooter(c.hasOwner ? enemy : nullptr, c.type);
    ProjectileMover* bullet = shooter->GetProjectile();
    // A fatal check, because the lines after it dereference the bullet.
    ASSERT_NE(bullet, nullptr);
    shooter->AssignDamage(bullet, c.ratio);
    EXPECT_EQ(bullet->carryDamage, c.damage);
}

// Melee stays at 100 in each row while the shooting attack and ratio change, so a result of 33 can
// be told at once from one based on the shooting attack.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectileDetectorDamage,
                         testing::ValuesIn(std::vector<DamageCase>{
                             {"NoOwnerDealsTen", false, 100, 60, 1, ShootType::Single, 10},
                             {"FullRatio", true, 100, 60, 1, ShootType::Single, 60},
                             {"NovaRatioTruncates", true, 100, 61, 0.3f, ShootType::Nova, 18},
                             {"AtLeastOne", true, 100, 0.5f, 1, ShootType::Single, 1},
                             {"SwordWindIsAThirdOfMelee", true, 100, 60, 1, ShootType::PlayerSwordWind, 33},
                             {"SwordWindIgnoresTheRatio", true, 100, 60, 0.3f, ShootType::CopyManSwordWind, 33},
                         }),
                         [](const auto& info) { return info.param.name; });

struct SpeedCase {
    const char* name;
    // Also decides whether a unit is made at all: None passes a null owner to the shooter, which
    // is how the Trap row is built.
    RoleType owner;  // None: no owner
    float speed;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class ProjectileDetectorSpeed : public ProjectileDetectorTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(ProjectileDetectorSpeed, OnlyTheEnemySidesBulletsAreSlowedByTheHerosSkillAndRune) {
    const SpeedCase& c = GetParam();
    // Both rates are set in the unslowed rows too. A speed of 15 for the hero, the pet or the
    // ownerless shooter therefore means that the slowing was skipped, not that there was nothing
    // to slow by.
    BattleSkillManager::slowProjectileRate = 0.3f;
    battle->runes[RuneAffectType::ProjectileSlow_Percent] = 0.2f;
    RecordingUnit* unit = c.owner == RoleType::None ? nullptr : Unit(c.owner, 1, "Enemy");
    ProjectileDetector* shooter = Shooter(unit, ShootType::Single);
    // Has to come before GetProjectile, since the bullet's speed is read straight after it is
    // made, with no frame in between.
    shooter->speedOfShoot = 15;
    ProjectileMover* bullet = shooter->GetProjectile();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->speed, c.speed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileDetectorSpeed,
                         testing::ValuesIn(std::vector<SpeedCase>{
                             {"Enemy", RoleType::Enemy_Normal, 10},
                             {"Boss", RoleType::Enemy_Boss, 10},
                             {"Hero", RoleType::Player, 15},
                             {"PetIsNotSlowedByItsOwnHero", RoleType::Pet, 15},
                             {"Trap", RoleType::None, 15},
                         }),
                         [](const auto& info) { return info.param.name; });

// Tag and layer follow different rules. A pet's bullet keeps the pet's own tag, Follower, but
// shares the layer of the hero's bullets, so code that tells the sides apart by layer must not
// expect the tag Player there.
TEST_F(ProjectileDetectorTest, BulletsTakeTheOwnersTagAndTheirSidesLayer) {
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy");
    RecordingUnit* pet = Unit(RoleType::Pet, -1, "Follower");
    ProjectileMover* enemyBullet = Shooter(enemy, ShootType::Single)->GetProjectile();
    ProjectileMover* petBullet = Shooter(pet, ShootType::Single)->GetProjectile();
    EXPECT_EQ(enemyBullet->gameObject()->tag(), "Enemy");
    EXPECT_EQ(enemyBullet->gameObject()->layer(), WeaponLayers::kEnemyBullet);
    EXPECT_EQ(petBullet->gameObject()->tag(), "Follower");
    EXPECT_EQ(petBullet->gameObject()->layer(), WeaponLayers::kPlayerBullet);
}

// The owner is looked up through the transform parents. A shooter with no unit above it must stay
// without an owner, even when the battle knows of a unit it could take.
TEST_F(ProjectileDetectorTest, AShooterFindsTheUnitItIsMountedOnAndNeverBorrowsAStranger) {
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy");
    RecordingUnit* stranger = Unit(RoleType::Enemy_Normal, 1, "Enemy");
    // Lists the stranger among the known enemies, so that a lookup falling back on that list would
    // have something to find and the null owner of the loose shooter means something.
    context.enemies = {stranger};
    ProjectileDetector* mounted = Shooter(nullptr, ShootType::Single);
    // Mounting happens after the shooter was made with a null owner, so the owner can come from
    // nowhere but this parent link.
    mounted->transform()->SetParent(enemy->transform());
    ProjectileDetector* loose = Shooter(nullptr, ShootType::Single);
    Fire(mounted);
    Fire(loose);
    tw.RunFrames(1);
    EXPECT_EQ(mounted->owner.get(), enemy);
    EXPECT_EQ(loose->owner.get(), nullptr);
}

struct UnfiredCase {
    const char* name;
    RoleType mountedOn;  // None: on no unit
    bool trap;
    // Given to the mounting unit and also expected on the bullet. With no unit it is just the
    // expected tag, Untagged.
    const char* tag;
    // The side's bullet layer when an owner is found, and 0 for a bullet that belongs to no unit.
    int layer;
};

void PrintTo(const UnfiredCase& c, std::ostream* os) { *os << c.name; }

class ProjectileDetectorUnfired : public ProjectileDetectorTest, public testing::WithParamInterface<UnfiredCase> {};

// Bullets asked of a shooter that was never switched on (the first shot of a fight, a pattern
// driven from outside) are still its unit's: they fly and keep to their side's layer.
TEST_P(ProjectileDetectorUnfired, BulletsOfAShooterNeverSwitchedOnAreTheMountingUnits) {
    const UnfiredCase& c = GetParam();
    const bool hero = c.mountedOn == RoleType::Player;
    RecordingUnit* unit = c.mountedOn == RoleType::None ? nullptr : Unit(c.mountedOn, hero ? -1 : 1, c.tag);
    // The shooter starts with a null owner and Fire is not called here, so GetProjectile itself
    // has to find the owner before it can set the bullet's tag and layer.
    ProjectileDetector* gun = Shooter(nullptr, ShootType::Single);
    // Set before the bullet is asked for, because the flag makes GetProjectile leave the owner
    // null even though the shooter hangs on a unit.
    gun->isTrap = c.trap;
    if (unit) gun->transform()->SetParent(unit->transform());
    ProjectileMover* bullet = gun->GetProjectile();
    ASSERT_NE(bullet, nullptr);
    // The trap row does have a unit above it, so a null owner here shows that the flag holds back
    // the lookup, not that there was nobody to find.
    EXPECT_EQ(gun->owner.get(), c.trap ? nullptr : unit);
    EXPECT_EQ(bullet->gameObject()->tag(), c.tag);
    EXPECT_EQ(bullet->gameObject()->layer(), c.layer);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileDetectorUnfired,
                         testing::ValuesIn(std::vector<UnfiredCase>{
                             {"OnTheHero", RoleType::Player, false, "Player", WeaponLayers::kPlayerBullet},
                             {"OnAnEnemy", RoleType::Enemy_Normal, false, "Enemy", WeaponLayers::kEnemyBullet},
                             {"OnNoUnit", RoleType::None, false, "Untagged", 0},
                             {"ATrapStaysOwnerless", RoleType::Enemy_Normal, true, "Untagged", 0},
                         }),
                         [](const auto& info) { return info.param.name; });

// Six bullets start in exactly the same place, overlapping one another. They survive as long as
// bullets of one side do not count each other as a contact, which depends on the owner being known
// before the first of them is made.
TEST_F(ProjectileDetectorTest, AVolleyMadeInOneSpotBeforeTheFirstShotFliesInsteadOfBreakingItself) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player");
    ProjectileDetector* gun = Shooter(nullptr, ShootType::Single);
    gun->transform()->SetParent(hero->transform());
    const eng::Vector3 muzzle{0, 1, 5};
    // Handles instead of plain pointers: a bullet destroyed during the five frames makes its
    // handle test false, where a pointer would dangle.
    std::vector<eng::Handle<ProjectileMover>> volley;
    for (int i = 0; i < 6; ++i) volley.emplace_back(gun->GetProjectile(muzzle));
    tw.RunFrames(5);
    for (auto& bullet : volley) {
        ASSERT_TRUE(bullet) << "a bullet of the volley broke on another";
        // An exploded bullet can still exist for the rest of its frame, so a live handle is not
        // enough and the pending destruction is checked as well.
        EXPECT_FALSE(bullet->gameObject()->IsDestroyPending());
        EXPECT_GT(eng::Vector3::Distance(bullet->transform()->position(), muzzle), 0.5f) << "it never left the muzzle";
    }
}

// Who is aimed at depends on the owner: the hero's shooter takes the lock-on target, an enemy's
// takes the hero. From (0, 0) to (5, 5) on the ground is a yaw of 45 degrees, and the way back is
// 45 + 180 = 225.
TEST_F(ProjectileDetectorTest, TheHerosShooterAimsAtTheLockOnTargetAndAnEnemysAtTheHero) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 0});
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {5, 0, 5});
    context.hero = hero;
    LockOn(enemy);
    ProjectileDetector* heroGun = Shooter(hero, ShootType::Single);
    ProjectileDetector* enemyGun = Shooter(enemy, ShootType::Single);
    ProjectileDetector* legGun = Shooter(enemy, ShootType::Single);
    // Asks for the hero's leg as the target. The hero here is given no separate point to aim at,
    // so the expected target is the hero's own transform, as for the plain enemy shooter.
    legGun->isTargetPlayerLeg = true;
    for (auto* gun : {heroGun, enemyGun, legGun}) Fire(gun);
    tw.RunFrames(1);
    EXPECT_EQ(heroGun->target.get(), enemy->transform());
    EXPECT_EQ(enemyGun->target.get(), hero->transform()) << "a hero without a lock point is aimed at itself";
    EXPECT_EQ(legGun->target.get(), hero->transform());
    EXPECT_NEAR(heroGun->transform()->eulerAngles().y, 45.0f, 0.01f);
    EXPECT_NEAR(enemyGun->transform()->eulerAngles().y, 225.0f, 0.01f);
}

// Covers both outcomes in order: with no enemy and no lock-on the shooter must hold its fire, and
// once the hero has locked on to something the same shooter fires at that. The empty check has to
// come before LockOn.
TEST_F(ProjectileDetectorTest, APetShooterWithoutAnyTargetFiresNothing) {
    // A real QV_PetHandler instead of a RecordingUnit, so the search for the pet's own target goes
    // through the pet's own type.
    auto* pet = MakeUnit<QV_PetHandler>(RoleType::Pet, "pet");
    ProjectileDetector* gun = Shooter(pet, ShootType::Single);
    gun->isPet = true;
    Fire(gun);
    EXPECT_TRUE(Bullets().empty());
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {0, 0, 4});
    LockOn(enemy);
    Fire(gun);
    EXPECT_EQ(Bullets().size(), 1u) << "the hero's lock-on target stands in for the pet's own";
    EXPECT_EQ(gun->target.get(), enemy->transform());
}

// Templates are indexed from 0, so -1 lies below the list and 1 is past the end for a shooter with
// one template. Both must end without a bullet and without reading outside the list.
TEST_F(ProjectileDetectorTest, ATemplateIndexWithoutATemplateMakesNoBullet) {
    ProjectileDetector* gun = Shooter(Unit(RoleType::Enemy_Normal, 1, "Enemy"), ShootType::Three);
    gun->TemplateIndex = -1;
    Fire(gun);
    gun->TemplateIndex = 1;
    Fire(gun);
    EXPECT_TRUE(Bullets().empty());
}

// The flight time depends on the speed but is not in proportion to it: for the same 10 units,
// speeds 0, 15 and 30 take 3.5, 1.25 and 1.0 seconds. Speed 0 still lands, so the speed cannot be
// a plain divisor.
struct LobCase {
    const char* name;
    float speed;
    float seconds;
};

void PrintTo(const LobCase& c, std::ostream* os) { *os << c.name; }

class ProjectileDetectorLob : public ProjectileDetectorTest, public testing::WithParamInterface<LobCase> {};

TEST_P(ProjectileDetectorLob, ArcsToTheLandingPointAndExplodesThere) {
    const LobCase& c = GetParam();
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {0, 0, -30});
    ProjectileDetector* gun = Shooter(enemy, ShootType::Single, weapon_templates::kEnemyLobBullet);
    // Taken off the enemy, which stands at z = -30, so that the lob starts at the origin and
    // covers exactly 10 units. The enemy stays the owner but is well out of the flight path.
    gun->transform()->SetParent(nullptr);
    gun->transform()->SetPosition({0, 0, 0});
    gun->speedOfShoot = c.speed;
    gun->isThrowAndDrop = true;
    gun->initThrowAngle = 45;
    const eng::Vector3 landing{0, 0, 10};
    ProjectileMover* bullet = gun->GetProjectile();
    // The explosion destroys the bullet. The loop ends when this handle turns false, and the plain
    // pointer must not be used after that.
    eng::Handle<ProjectileMover> flying = bullet;
    const float start = eng::Time::time();
    gun->AssignBaseOneDistance(bullet, landing);
    float peak = 0, peakZ = 0;
    eng::Vector3 last;
    // The 5 seconds end the loop if the bullet does not explode. The slowest row needs 3.5.
    while (flying && eng::Time::time() - start < 5) {
        // Stored before the frame runs, because the frame that makes the bullet explode also takes
        // its transform away. last is therefore the position at most one frame before the end.
        last = flying->transform()->position();
        if (last.y > peak) {
            peak = last.y;
            peakZ = last.z;
        }
        tw.RunFrames(1);
    }
    // 0.03 is one and a half frames of 0.02 seconds, since the end of the flight is noticed
    // between frames.
    EXPECT_NEAR(eng::Time::time() - start, c.seconds, 0.03f);
    EXPECT_NEAR(peak, 5.0f, 0.01f) << "the arc rises initThrowAngle / 9";
    // Wider than the height tolerance: an arc is flat at its top, so sampling once per frame loses
    // little height but can miss the place by a frame's travel, up to 0.2 units in the fastest
    // row.
    EXPECT_NEAR(peakZ, 5.0f, 0.3f) << "halfway";
    // The tolerance is the ground covered in one frame plus a margin: with 1.25 seconds it is 10 /
    // 1.25 * 0.02 + 0.01 = 0.17.
    EXPECT_NEAR(last.z, 10.0f, 10.0f / c.seconds * 0.02f + 0.01f) << "within a frame of the landing point";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileDetectorLob,
                         testing::ValuesIn(std::vector<LobCase>{
                             {"Speed15", 15, 1.25f},
                             {"Speed30ClampsTheFirstTerm", 30, 1.0f},
                             {"Speed0ClampsAtThree", 0, 3.5f},
                         }),
                         [](const auto& info) { return info.param.name; });

// The marker lives as long as the volley it announces: firing puts it on the target's position,
// and the explosion of a bullet removes it.
TEST_F(ProjectileDetectorTest, TheCrossHairMarksEachVolleyAndGoesWhenABulletExplodes) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 6});
    context.hero = hero;
    ProjectileDetector* gun = Shooter(Unit(RoleType::Enemy_Normal, 1, "Enemy"), ShootType::Single);
    gun->hasCrossHair = true;
    Fire(gun);
    ASSERT_TRUE(gun->crossHair);
    EXPECT_EQ(gun->crossHair->transform()->position(), hero->transform()->position());
    Bullets().front()->ExplodeHere();
    // Destruction takes effect as the frame runs, so the handle is read after one.
    tw.RunFrames(1);
    EXPECT_FALSE(gun->crossHair);
}

}  // namespace

namespace {

// The bullet comes from the path on the hero. An empty path means the plain bullet without a
// message, while a path with no template behind it also gives the plain bullet but logs a warning
// naming the path.
TEST_F(ProjectileDetectorTest, TheHerosShooterFiresItsStaffsBulletAndThePlainOneForAnUnknownStaff) {
    struct Case {
        const char* magicBulletPath;
        const char* fired;
        bool warned;
    };
    // The order of the rows matters. They share one log, so the row that warns must come last, or
    // its warning would still be found when the silent rows are checked.
    for (const Case& c : {Case{"Prefabs/PlayerBall/Player15001_Ball_3", "Prefabs/PlayerBall/Player15001_Ball_3", false},
                          Case{"", "Prefabs/PlayerBall/Player15001_Ball_0", false},
                          Case{"Prefabs/PlayerBall/Player15001_Ball_9", "Prefabs/PlayerBall/Player15001_Ball_0", true}}) {
        SCOPED_TRACE(c.magicBulletPath);
        RecordingUnit* hero = Unit(RoleType::Player, -1, "Player");
        // Set before ArmHeroShooters, which picks the bullet template from it while arming.
        hero->magicBulletPath = c.magicBulletPath;
        auto* body = hero->gameObject()->AddComponent<BodyNode>();
        ProjectileDetector* gun = weapon_templates::ArmHeroShooters(*body);
        ASSERT_EQ(gun->Templates.size(), 1u);
        EXPECT_EQ(gun->Templates[0].path(), c.fired);
        EXPECT_EQ(body->projectileDetector.get(), gun);
        // The same call also fills the sword shooter, whose number of templates does not depend on
        // the staff.
        EXPECT_EQ(body->swordDetector->Templates.size(), static_cast<size_t>(weapon_templates::kSwordWinds));
        EXPECT_EQ(tw.log().Contains("Player15001_Ball_9", eng::LogLevel::Warning), c.warned);
    }
}

}  // namespace
