// Volley patterns: how many bullets each fires, where they point, when, and where lobs land.
#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponFixture.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/WeaponSeams.h"
#include "battle/combat/destroyMe.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"

namespace {

using eng::Vector3;
using weapon_testing::RecordingUnit;
using weapon_testing::WeaponTest;

// The shared stage for the volley tests: one enemy at the origin, and helpers that turn what is in
// the world after a shot into plain lists of yaws and landing points, which the tests compare with
// numbers worked out by hand.
class ShotPatternsTest : public WeaponTest {
protected:
    RecordingUnit* enemy = nullptr;
    void SetUp() override {
        WeaponTest::SetUp();
        enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {0, 0, 0});
        // The expected damage figures rest on this 60: a bullet at full strength carries 60, and a
        // Nova bullet carries 18, which is 0.3 of it. Change it and the damage column of the fan
        // cases must change too.
        enemy->_baseShootAttack = 60;
    }
    // Yaws are rounded to whole degrees, so float noise from rotations does not break the exact
    // vector comparisons, while a rear arrow at 179 still differs from 180. Sorting makes the
    // order in which bullets were spawned irrelevant, so expected lists must be sorted as well.
    std::vector<float> Yaws() {
        std::vector<float> yaws;
        for (ProjectileMover* b : Bullets()) yaws.push_back(std::round(RelativeYaw(b->transform(), 0)));
        std::sort(yaws.begin(), yaws.end());
        return yaws;
    }
    // The template has to be registered before it can be loaded by name. Its destroyTime of 10 is
    // far above the half second the longest sub-ball test runs.
    static eng::Prefab SubBall() {
        eng::Resources::RegisterTemplate("Test/SubBall", [](eng::GameObject& root) {
            root.AddComponent<SubBallDetector>()->destroyTime = 10;
        });
        return eng::Resources::LoadTemplate("Test/SubBall");
    }
    // Positions of the landing circles, in the order made.
    std::vector<Vector3> Circles() {
        // A circle is recognised only by its destroyMe component, so anything else in the world
        // with that component would be counted too.
        std::vector<Vector3> at;
        for (auto* marker : tw.world().FindObjectsOfType<destroyMe>()) at.push_back(marker->transform()->position());
        return at;
    }
};

struct FanCase {
    const char* name;
    ShootType type;
    std::vector<float> yaws;  // sorted
    int damage;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in a
// failure, rather than the raw bytes of the struct.
void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to a fixture that already descends from a test class;
// TestWithParam would bring in a second test base.
class ShotPatternsFan : public ShotPatternsTest, public testing::WithParamInterface<FanCase> {};

TEST_P(ShotPatternsFan, EachPatternFiresItsBulletsAtItsYaws) {
    const FanCase& c = GetParam();
    ProjectileDetector* gun = Shooter(enemy, c.type);
    // No time is run after firing, so a pattern passes only if its whole volley leaves at once.
    Fire(gun);
    EXPECT_EQ(Yaws(), c.yaws);
    for (ProjectileMover* b : Bullets()) {
        EXPECT_EQ(b->carryDamage, c.damage);
        EXPECT_NEAR(b->transform()->eulerAngles().x, 0.0f, 1e-3f) << "level without a lob";
    }
}

// The yaws of n bullets spread from 0 in equal steps, in the same form Yaws() returns. Steps(72,
// 5) makes 0, 72, 144, 216 and 288; the last two become -144 and -72, and sorting gives -144, -72,
// 0, 72, 144.
std::vector<float> Steps(float step, int n) {
    std::vector<float> yaws;
    for (int i = 0; i < n; ++i) {
        float y = step * static_cast<float>(i);
        // Strictly greater, so a bullet pointing straight back stays 180 as RelativeYaw reports
        // it: Steps(36, 10) reaches exactly 180 at i = 5. One subtraction is enough as long as
        // step * (n - 1) stays below 540.
        yaws.push_back(y > 180 ? y - 360 : y);
    }
    std::sort(yaws.begin(), yaws.end());
    return yaws;
}

// The lambda turns each case name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShotPatternsFan,
                         testing::ValuesIn(std::vector<FanCase>{
                             {"Single", ShootType::Single, {0}, 60},
                             {"PetRico", ShootType::Pet_Rico, {0}, 60},
                             {"Two", ShootType::Two, {-20, 20}, 60},
                             {"Three", ShootType::Three, {-20, 0, 20}, 60},
                             {"Five", ShootType::Five, {-40, -20, 0, 20, 40}, 60},
                             {"Round", ShootType::Round, Steps(36, 10), 60},
                             {"NovaAtAThirdOfTheDamage", ShootType::Nova, Steps(45, 8), 18},
                             {"Roundx5", ShootType::Roundx5, Steps(72, 5), 60},
                         }),
                         [](const auto& info) { return info.param.name; });

// A boss's gun stands higher than a hero is tall; its level volleys still leave low enough to
// meet a hero standing on the boss's floor (a body two metres tall), or the boss could never hurt
// it with them.
struct TallGunCase {
    const char* name;
    ShootType type;
    // Height of the ground the boss stands on. The cases at 1.5 tell a drop measured from the
    // boss's floor apart from one measured from world zero.
    float floor;
};

void PrintTo(const TallGunCase& c, std::ostream* os) { *os << c.name; }

class ShotPatternsTallGun : public ShotPatternsTest, public testing::WithParamInterface<TallGunCase> {};

TEST_P(ShotPatternsTallGun, LevelVolleysOfABigBodyFlyLowEnoughToMeetAStandingHero) {
    constexpr float kHeroHeight = 2.0f;
    const TallGunCase& c = GetParam();
    enemy->transform()->SetPosition({0, c.floor, 0});
    ProjectileDetector* gun = Shooter(enemy, c.type);
    // Settings go on the gun between Shooter(), which leaves it switched off, and Fire(), which
    // switches it on and so sends the volley. One layer is enough here, since only the bullets of
    // the first moment are looked at.
    gun->flowerLayer = 1;
    // At 2.76 above its owner the gun is well over the 2.0 of the hero, so bullets that simply
    // started at the gun's height would fail the check below.
    gun->transform()->SetLocalPosition({0, 2.76f, 1.15f});
    Fire(gun);
    // Without this an empty volley would skip the loop and pass.
    ASSERT_FALSE(Bullets().empty());
    for (ProjectileMover* b : Bullets()) {
        const float height = b->transform()->position().y - c.floor;
        EXPECT_GT(height, 0.0f);
        // The radius is added so that the top of the bullet, not just its centre, is under the
        // hero's height.
        EXPECT_LT(height + weapon_templates::kBulletRadius, kHeroHeight);
        EXPECT_NEAR(b->transform()->eulerAngles().x, 0.0f, 1e-3f) << "still level";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotPatternsTallGun,
                         testing::ValuesIn(std::vector<TallGunCase>{
                             {"Three", ShootType::Three, 0},
                             {"Five", ShootType::Five, 0},
                             {"Round", ShootType::Round, 0},
                             {"Nova", ShootType::Nova, 0},
                             {"SmallFlower", ShootType::SmallFlower, 0},
                             {"ReturnFlowerOnARaisedFloor", ShootType::returnFlower, 1.5f},
                             {"RoundOnARaisedFloor", ShootType::Round, 1.5f},
                         }),
                         [](const auto& info) { return info.param.name; });

struct FlowerCase {
    const char* name;
    ShootType type;
    // Bullets in one ring; the yaws of the first ring are 360 / ring apart, so 20 bullets stand 18
    // degrees from each other.
    int ring;
    // Expected curl of each bullet: the gun's rotationSpeed of 0.5, with its sign flipped for the
    // return types.
    float turn;
};

void PrintTo(const FlowerCase& c, std::ostream* os) { *os << c.name; }

class ShotPatternsFlower : public ShotPatternsTest, public testing::WithParamInterface<FlowerCase> {};

TEST_P(ShotPatternsFlower, RingsFollowEachOtherAndCurl) {
    const FlowerCase& c = GetParam();
    ProjectileDetector* gun = Shooter(enemy, c.type);
    gun->flowerLayer = 3;
    gun->rotationSpeed = 0.5f;
    Fire(gun);
    EXPECT_EQ(Bullets().size(), static_cast<size_t>(c.ring));
    EXPECT_EQ(Yaws(), Steps(360.0f / static_cast<float>(c.ring), c.ring));
    // The rings are counted at 0.41, 0.81 and 1.31 seconds after firing, each a little past a
    // multiple of 0.4 for the first two. The totals hold only while the bullets of earlier rings
    // are still alive, so a shorter bullet life would break them.
    tw.RunSeconds(0.41f);
    EXPECT_EQ(Bullets().size(), static_cast<size_t>(2 * c.ring));
    tw.RunSeconds(0.4f);
    EXPECT_EQ(Bullets().size(), static_cast<size_t>(3 * c.ring));
    tw.RunSeconds(0.5f);
    EXPECT_EQ(Bullets().size(), static_cast<size_t>(3 * c.ring)) << "no fourth ring";
    for (ProjectileMover* b : Bullets()) EXPECT_FLOAT_EQ(b->rotation, c.turn);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotPatternsFlower,
                         testing::ValuesIn(std::vector<FlowerCase>{
                             {"Flower", ShootType::Flower, 20, 0.5f},
                             {"SmallFlower", ShootType::SmallFlower, 10, 0.5f},
                             {"ReturnSmallFlower", ShootType::returnSmallFlower, 10, -0.5f},
                             {"ReturnFlower", ShootType::returnFlower, 20, -0.5f},
                         }),
                         [](const auto& info) { return info.param.name; });

struct VolleyCase {
    const char* name;
    std::vector<MainSkillType> skills;
    // relative yaw of each row and its count
    std::vector<std::pair<float, int>> rows;
};

void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }

class ShotPatternsVolley : public ShotPatternsTest, public testing::WithParamInterface<VolleyCase> {};

// Checks the volley row by row: bullets are grouped by heading, each group is checked for size,
// spacing and its effect carrier, and the group sizes are added up to catch strays.
TEST_P(ShotPatternsVolley, TheHerosVolleyHasARowPerArrowSkillWithBulletsHalfAUnitApart) {
    const VolleyCase& c = GetParam();
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 0});
    hero->_baseShootAttack = 50;
    auto* body = hero->gameObject()->AddComponent<BodyNode>();
    ProjectileDetector* gun = weapon_templates::ArmHeroShooters(*body);
    // The list of taken skills is cleared first, so a case without skills starts from none. It has
    // to be filled before Fire(), as the volley is sent inside that call.
    TakeSkills(c.skills);
    Fire(gun);
    std::vector<ProjectileMover*> bullets = Bullets();
    size_t total = 0;
    for (auto [yaw, count] : c.rows) {
        std::vector<ProjectileMover*> row;
        // RelativeYaw wraps the difference, so a bullet whose angle reads 315 matches the row at
        // -45: 315 + 45 + 540 is 900, which leaves 180 after fmod and 0 after the subtraction.
        for (ProjectileMover* b : bullets)
            if (std::abs(RelativeYaw(b->transform(), yaw)) < 0.01f) row.push_back(b);
        // A fatal check, because row[0] below needs at least one bullet.
        ASSERT_EQ(row.size(), static_cast<size_t>(count)) << "row at " << yaw;
        total += row.size();
        EXPECT_TRUE(row[0]->hasEffect) << "the first of a row carries the element effects";
        // Neighbours are taken in the order Bullets() lists them, so this also expects a row to be
        // listed from one end to the other.
        for (size_t i = 1; i < row.size(); ++i) {
            EXPECT_FALSE(row[i]->hasEffect);
            EXPECT_NEAR(Vector3::Distance(row[i]->transform()->position(), row[i - 1]->transform()->position()), 0.5f,
                        1e-3f);
        }
        // A lone bullet leaves from the gun's own x, with no sideways shift; wider rows are held
        // only to their spacing.
        if (count == 1) { EXPECT_NEAR(row[0]->transform()->position().x, gun->transform()->position().x, 1e-3f); }
    }
    // Bullets at a heading no row names would otherwise go unnoticed.
    EXPECT_EQ(bullets.size(), total);
}

// Skill 6 puts a second bullet in the front row, each 11 adds one at 179 degrees, 9 gives the pair
// at 45 and 10 the pair at 90. Multishot in the last case adds no bullet to this volley: the five
// rows hold one each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotPatternsVolley,
    testing::ValuesIn(std::vector<VolleyCase>{
        {"NoArrowSkill", {}, {{0, 1}}},
        {"OneFrontArrow", {static_cast<MainSkillType>(6)}, {{0, 2}}},
        {"TwoRearArrows", {static_cast<MainSkillType>(11), static_cast<MainSkillType>(11)}, {{0, 1}, {179, 2}}},
        {"DiagonalAndSide",
         {static_cast<MainSkillType>(9), static_cast<MainSkillType>(10), MainSkillType::Multishot},
         {{0, 1}, {45, 1}, {-45, 1}, {90, 1}, {-90, 1}}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotPatternsTest, AThreeWayLobLandsTheStraightBulletOnTheTargetAndTheOthersFarther) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 10});
    // The hero in the context is what the weapons read as the target; creating the unit alone does
    // not put it there.
    context.hero = hero;
    ProjectileDetector* gun = Shooter(enemy, ShootType::Three, weapon_templates::kEnemyLobBullet);
    gun->isThrowAndDrop = true;
    gun->initThrowAngle = 30;
    gun->needCreateCircle = true;
    Fire(gun);
    std::vector<Vector3> circles = Circles();
    ASSERT_EQ(circles.size(), 3u);
    // The sum is (0, 0.25, 10): the hero's x and z, with the circle a quarter unit above the
    // ground.
    EXPECT_EQ(circles[0], Vector3(0, 10.25f, 0) + Vector3(0, -10, 10)) << "on the target";
    for (float side : {1.0f, -1.0f}) {
        const float yaw = side * 20 * eng::Mathf::Deg2Rad;
        // At 20 degrees this is about (4.45, 0.25, 12.22), and x is negated for the other side.
        const Vector3 expected{13 * std::sin(yaw), 0.25f, 13 * std::cos(yaw)};
        // The search skips the centre circle and leaves the order of the side bullets open. The
        // allowed error is 13 * 0.14 = 1.82, far less than the 8.9 between the two expected
        // points, so one circle cannot stand in for both sides. Height is compared separately and
        // much more tightly.
        const bool found = std::any_of(circles.begin() + 1, circles.end(), [&](Vector3 c) {
            return Vector3::Distance({c.x, 0, c.z}, {expected.x, 0, expected.z}) < 13 * 0.14f &&
                   std::abs(c.y - 0.25f) < 1e-4f;
        });
        EXPECT_TRUE(found) << "a side bullet lands 13 along its own heading at " << side * 20;
    }
}

TEST_F(ShotPatternsTest, ATwoWayLobHasNoCentreBullet) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 10});
    context.hero = hero;
    ProjectileDetector* gun = Shooter(enemy, ShootType::Two, weapon_templates::kEnemyLobBullet);
    gun->isThrowAndDrop = true;
    gun->needCreateCircle = true;
    Fire(gun);
    std::vector<Vector3> circles = Circles();
    ASSERT_EQ(circles.size(), 2u);
    // A centre bullet would land at distance 0 from the target, so more than 3 away rules one out
    // for both circles.
    for (Vector3 c : circles) EXPECT_GT(Vector3::Distance({c.x, 0, c.z}, {0, 0, 10}), 3.0f);
}

TEST_F(ShotPatternsTest, ScatteredLobsFireApartWithTheirDrawnYawAndLandAroundTheTarget) {
    auto* hero = MakeUnit<RecordingUnit>(RoleType::Player, "hero");  // no collider: nothing stops a lob
    hero->transform()->SetPosition({0, 0, 10});
    context.hero = hero;
    ProjectileDetector* gun = Shooter(enemy, ShootType::Multiple_x3, weapon_templates::kEnemyLobBullet);
    // per shot: x offset, z offset (-2.5..2.5), yaw (-10..9)
    for (double u : {0.5, 0.5, 0.0, 0.9, 0.1, 0.99, 0.5, 0.5, 0.5}) tw.random().Push(u);
    Fire(gun);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_NEAR(RelativeYaw(Bullets()[0]->transform(), 0), -10.0f, 1e-3f);
    // One shot is out at once, the second by 0.07 seconds and the third by 0.12.
    tw.RunSeconds(0.07f);
    EXPECT_EQ(Bullets().size(), 2u);
    tw.RunSeconds(0.05f);
    EXPECT_EQ(Bullets().size(), 3u);
    // each explodes where it lands: the target plus (0, 0), (2, -2) and (0, 0)
    std::vector<eng::Handle<eng::GameObject>> seen;
    std::vector<Vector3> landed;
    // The world is stepped a frame at a time so that short-lived explosions are caught while they
    // exist. Each effect object is recorded on first sight and skipped in later frames, giving one
    // position per explosion; any other particle system in the world would upset the count of
    // three.
    for (int frame = 0; frame < 120; ++frame) {
        tw.RunFrames(1);
        for (auto* ps : tw.world().FindObjectsOfType<eng::ParticleSystem>()) {
            eng::GameObject* go = ps->gameObject();
            if (std::any_of(seen.begin(), seen.end(), [&](auto& h) { return h.get() == go; })) continue;
            seen.push_back(go);
            landed.push_back(go->transform()->position());
        }
    }
    ASSERT_EQ(landed.size(), 3u);
    auto near = [&](Vector3 at) {
        return std::count_if(landed.begin(), landed.end(), [&](Vector3 p) { return Vector3::Distance(p, at) < 0.01f; });
    };
    EXPECT_EQ(near({0, 0, 10}), 2);
    // The target (0, 0, 10) plus the second shot's offset (2, -2). The drawn yaw turns the
    // bullet's heading but does not move where it lands.
    EXPECT_EQ(near({2, 0, 8}), 1);
}

TEST_F(ShotPatternsTest, ALineOfSubBallsCrossesTheTargetOneByOneFollowingIt) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 10});
    context.hero = hero;
    ProjectileDetector* gun = Shooter(enemy, ShootType::SubBall_targetLine);
    gun->subBalls = {SubBall()};
    gun->ballNum = 5;
    gun->ballSpace = 2;
    gun->delayTime = 0.1f;
    gun->bullterScaler = 2;
    Fire(gun);
    EXPECT_EQ(tw.world().FindObjectsOfType<SubBallDetector>().size(), 1u);
    // Just past one delayTime of 0.1, so the second ball is already down when the hero moves and
    // the other three are still to come.
    tw.RunSeconds(0.11f);
    hero->transform()->SetPosition({0, 0, 20});
    tw.RunSeconds(0.4f);
    auto balls = tw.world().FindObjectsOfType<SubBallDetector>();
    ASSERT_EQ(balls.size(), 5u);
    std::vector<std::pair<float, float>> at;
    for (auto* ball : balls) {
        at.push_back({ball->transform()->position().x, ball->transform()->position().z});
        EXPECT_EQ(ball->owner.get(), enemy);
        EXPECT_FLOAT_EQ(ball->transform()->localScale().x, 2);
        EXPECT_FLOAT_EQ(ball->transform()->position().y, 0.2f);
    }
    std::sort(at.begin(), at.end());
    // Five balls 2 apart, centred on the target, have x from -4 to 4. The first two were placed
    // with the hero at z = 10 and the rest after it moved to 20, so each ball reads the target's
    // position when it is its turn.
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{-4, 10}, {-2, 10}, {0, 20}, {2, 20}, {4, 20}}));
}

struct SubBallCase {
    const char* name;
    ShootType type;
    std::vector<double> draws;
    // where each ball lands, the shooter standing at (0, 0, -2), its owner at (0, 0, 0) and the
    // target at (0, 0, 10)
    std::vector<Vector3> at;
};

void PrintTo(const SubBallCase& c, std::ostream* os) { *os << c.name; }

class ShotPatternsSubBall : public ShotPatternsTest, public testing::WithParamInterface<SubBallCase> {};

// All the balls are expected as soon as Fire() returns, and they are compared by index, so a case
// must list them in the order the world returns them.
TEST_P(ShotPatternsSubBall, EachLayoutPlacesItsBalls) {
    const SubBallCase& c = GetParam();
    auto* hero = MakeUnit<RecordingUnit>(RoleType::Player, "hero");
    hero->transform()->SetPosition({0, 0, 10});
    context.hero = hero;
    ProjectileDetector* gun = Shooter(enemy, c.type);
    // Moved off its owner so that layouts centred on the shooter and on the owner give different
    // positions.
    gun->transform()->SetLocalPosition({0, 0, -2});
    gun->subBalls = {SubBall()};
    // The number of expected positions also sets how many balls are asked for, so the two cannot
    // drift apart.
    gun->ballNum = static_cast<int>(c.at.size());
    gun->ballSpace = 2;
    for (double u : c.draws) tw.random().Push(u);
    Fire(gun);
    std::vector<Vector3> at;
    for (auto* ball : tw.world().FindObjectsOfType<SubBallDetector>()) at.push_back(ball->transform()->position());
    ASSERT_EQ(at.size(), c.at.size());
    for (size_t i = 0; i < at.size(); ++i) EXPECT_LT(Vector3::Distance(at[i], c.at[i]), 1e-3f) << "ball " << i;
}

// In the random layout 0.0 gives -6 on x and 0.999 gives +5 on z, so offsets are whole numbers
// from -6 to 5 with the upper end left out. Around the owner, two balls stand half a turn apart at
// a radius of ballSpace, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotPatternsSubBall,
    testing::ValuesIn(std::vector<SubBallCase>{
        {"TargetRandomDrawsWholeOffsets", ShootType::SubBall_targetRandom, {0.0, 0.999}, {{-6, 0.2f, 15}}},
        {"OnTheTarget", ShootType::SubBall_target, {}, {{0, 0.1f, 10}, {0, 0.1f, 10}}},
        {"AtTheShooter", ShootType::SubBall_Self, {}, {{0, 0, -2}}},
        {"AroundTheOwner", ShootType::SubBall_SelfCirle, {}, {{2, 0.2f, 0}, {-2, 0.2f, 0}}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotPatternsTest, TheCopyHerosVolleyCountsTheInvadersSkillsNotTheRuns) {
    // If the run's skill 6 counted, a second bullet at 0 would show up beside the -90, 0 and 90
    // that the gun's own skill 10 gives.
    TakeSkills({static_cast<MainSkillType>(6)});
    ProjectileDetector* gun = Shooter(enemy, ShootType::CopyMan);
    gun->copyManSkills = {static_cast<MainSkillType>(10)};
    Fire(gun);
    EXPECT_EQ(Yaws(), (std::vector<float>{-90, 0, 90}));
}

// What the installed invader's draw gives a copy-hero's volley: a copy-hero with a list of its
// own keeps it, one without reads the draw, and with nothing installed it fires the lone front shot.
struct CopyHeroCase {
    const char* name;
    // Tells an empty draw from no draw at all, which the drawn list alone could not.
    bool installed;
    std::vector<int> drawn;
    std::vector<int> own;
    ShootType type;
    std::vector<float> yaws;
};

void PrintTo(const CopyHeroCase& c, std::ostream* os) { *os << c.name; }

class ShotPatternsCopyHero : public ShotPatternsTest, public testing::WithParamInterface<CopyHeroCase> {};

TEST_P(ShotPatternsCopyHero, TheVolleyCountsTheInvadersDrawnSkills) {
    const CopyHeroCase& c = GetParam();
    TakeSkills({static_cast<MainSkillType>(11)});  // the run's own rear arrow never counts
    if (c.installed) {
        std::vector<MainSkillType> drawn;
        for (int id : c.drawn) drawn.push_back(static_cast<MainSkillType>(id));
        // The list is captured by copy because the local one is gone at the end of this block,
        // before the gun fires.
        WeaponSeams::copyManSkills = [drawn] { return drawn; };
    }
    ProjectileDetector* gun = Shooter(enemy, c.type);
    for (int id : c.own) gun->copyManSkills.push_back(static_cast<MainSkillType>(id));
    Fire(gun);
    // The run's rear arrow would show here as an extra 179 in the cases whose own skills do not
    // include 11.
    EXPECT_EQ(Yaws(), c.yaws);
    // The seam is static and outlives the test, so it is emptied for the tests that follow. The
    // check above is non-fatal, so a mismatch still reaches this line.
    WeaponSeams::copyManSkills = nullptr;
}

// With every direction drawn there are seven bullets: the front shot, one more at 0 from 6, two
// each from 9 and 10, and one at 179 from 11. Skill 12 adds none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShotPatternsCopyHero,
    testing::ValuesIn(std::vector<CopyHeroCase>{
        {"NothingInstalledFiresTheFrontShot", false, {}, {}, ShootType::CopyMan, {0}},
        {"TheDiagonalArrowsOfTheDraw", true, {9}, {}, ShootType::CopyMan, {-45, 0, 45}},
        {"EveryDirectionOfTheDraw", true, {6, 9, 10, 11, 12}, {}, ShootType::CopyManSwordWind,
         {-90, -45, 0, 0, 45, 90, 179}},
        {"AnEmptyDrawFiresTheFrontShot", true, {}, {}, ShootType::CopyMan, {0}},
        {"ItsOwnListBeforeTheDraw", true, {9}, {10}, ShootType::CopyMan, {-90, 0, 90}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotPatternsTest, ACircleOfSubBallsRingsTheTargetWhereItStoodAtTheVolley) {
    RecordingUnit* hero = Unit(RoleType::Player, -1, "Player", {0, 0, 10});
    context.hero = hero;
    ProjectileDetector* gun = Shooter(enemy, ShootType::SubBall_targetCicle);
    gun->subBalls = {SubBall()};
    gun->ballNum = 4;
    gun->ballSpace = 3;
    gun->delayTime = 0.1f;
    Fire(gun);
    // The hero moves before the later balls are due, yet all four must ring the old spot: unlike
    // the line of balls, the circle fixes its centre at the volley.
    hero->transform()->SetPosition({0, 0, 20});
    // Four balls have three gaps of 0.1 between them, so the last is down by 0.3 seconds.
    tw.RunSeconds(0.35f);
    auto balls = tw.world().FindObjectsOfType<SubBallDetector>();
    ASSERT_EQ(balls.size(), 4u);
    for (auto* ball : balls) {
        Vector3 p = ball->transform()->position();
        EXPECT_NEAR(Vector3::Distance({p.x, 0, p.z}, {0, 0, 10}), 3.0f, 1e-3f);
    }
}

}  // namespace

namespace {

TEST_F(ShotPatternsTest, ALobThatDoesNotFollowLandsOnThePointTheEnemysControllerSaved) {
    auto* ai = enemy->gameObject()->AddComponent<EnemyAIController>();
    // The circle takes x and z from this point but not its height: y = 1 here becomes 0.25. No
    // hero is set in the context, so the landing point can come only from the controller.
    ai->saveNotFollowPos = {3, 1, 4};
    ProjectileDetector* gun = Shooter(enemy, ShootType::Single, weapon_templates::kEnemyLobBullet);
    gun->isThrowAndDrop = true;
    gun->notFollowTarget = true;
    gun->needCreateCircle = true;
    Fire(gun);
    EXPECT_EQ(Circles(), (std::vector<Vector3>{{3, 0.25f, 4}}));
}

}  // namespace
