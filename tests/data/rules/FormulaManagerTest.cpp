/*
 * Exercises the static helpers of FormulaManager: spawn circles, facing and headings, coordinate
 * edits, raw damage, damage colours, layer changes and record serialization. The geometry tests
 * call the helpers directly with plain values. Tests that read the log, the current battle or game
 * objects first create a TestWorld, and the battle or layer name a helper looks up has to be
 * registered before the call. The serialization tests work on one byte layout, a schema name
 * followed by the fields, first as a round trip and then with damaged copies.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "data/rules/FormulaManager.h"
#include "data/rules/RulesFixture.h"
#include "support/TestWorld.h"

using rules_testing::FakeBattle;
using rules_testing::FakeUnit;

namespace {

// The tolerance absorbs single-precision sine and cosine: a quarter turn leaves a tiny non-zero x
// instead of 0. The three checks are non-fatal, so a failure reports each component that is off.
void ExpectNear(eng::Vector3 actual, eng::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Exact comparison works here because the expected colours are constants or values read back from
// the battle, with no arithmetic in between.
bool SameColor(eng::Color a, eng::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

TEST(FormulaManager, CirclePositions) {
    const eng::Vector3 centre{0, 0, 0};
    ExpectNear(FormulaManager::getCircleSpawnPosition(centre, 0, 4, 2), {2, 0, 0});
    // Index 1 of 4 is a quarter turn, so radius 2 lands on +z: x = 2 cos 90 = 0, z = 2 sin 90 = 2.
    ExpectNear(FormulaManager::getCircleSpawnPosition(centre, 1, 4, 2), {0, 0, 2});
    ExpectNear(FormulaManager::getCircleSpawnPosition(centre, 2, 4, 2), {-2, 0, 0});
    // Index 3 of 4 is 270 degrees, so z = 1 - 2 = -1, while the centre's height of 5 is carried
    // over.
    ExpectNear(FormulaManager::getCircleSpawnPosition({1, 5, 1}, 3, 4, 2), {1, 5, -1});
    ExpectNear(FormulaManager::getCircleSpawnPositionXY(centre, 1, 4, 3), {0, 3, 0});
    // With a count of one the centre itself is the answer for each index tried, even 7, which lies
    // outside the circle's range.
    for (int index : {0, 1, 7}) {
        SCOPED_TRACE(index);
        ExpectNear(FormulaManager::getCircleSpawnPosition({3, 1, 4}, index, 1, 2), {3, 1, 4});
        // a count below one would divide by zero; the centre is the only sound answer
        ExpectNear(FormulaManager::getCircleSpawnPositionXY({3, 1, 4}, index, 0, 2), {3, 1, 4});
    }
}

TEST(FormulaManager, LookAtIgnoresHeightUnlessAskedNotTo) {
    // The first argument is the target and the second the viewer's position. The target is 5 units
    // up, yet the result must equal that for a target at ground level.
    const eng::Quaternion flat = FormulaManager::getLookAtTargetRotation({1, 5, 0}, {0, 0, 0});
    const eng::Quaternion level = FormulaManager::getLookAtTargetRotation({1, 0, 0}, {0, 0, 0});
    // Rotations are compared by the angle between them, because a quaternion and its negation
    // describe the same rotation and a component check could fail on equal ones.
    EXPECT_NEAR(eng::Quaternion::Angle(flat, level), 0.0f, 1e-3f);
    ExpectNear(flat * eng::Vector3::forward(), {1, 0, 0});
    const eng::Quaternion full = FormulaManager::getLookAtTargetRotationNonFixedY({0, 1, 1}, {0, 0, 0});
    ExpectNear(full * eng::Vector3::forward(), eng::Vector3{0, 1, 1}.normalized());
}

TEST(FormulaManager, Angles) {
    // This angle is signed and counter-clockwise from +x: up is 90 and down is -90, not 270.
    EXPECT_FLOAT_EQ(FormulaManager::getAngle({0, 0}, {0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(FormulaManager::getAngle({0, 0}, {-1, 0}), 180.0f);
    EXPECT_FLOAT_EQ(FormulaManager::getAngle({0, 0}, {0, -1}), -90.0f);
    struct Case {
        eng::Vector3 to;
        float heading;
    };
    // Headings run clockwise from +z and stay non-negative, so -x is 270 rather than -90. The last
    // row has both positions equal, which has no direction and must give 0.
    for (const auto& c : {Case{{0, 0, 1}, 0}, Case{{1, 0, 0}, 90}, Case{{0, 0, -1}, 180}, Case{{-1, 0, 0}, 270},
                          Case{{0, 0, 0}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.z);
        EXPECT_NEAR(FormulaManager::getAngleBetweenTwoPosition({0, 0, 0}, c.to), c.heading, 1e-3f);
    }
}

TEST(FormulaManager, CoordinatesSortAndMeleeTest) {
    ExpectNear(FormulaManager::FixedPositionY({1, 2, 3}, 9), {1, 9, 3});
    ExpectNear(FormulaManager::FixedPositionXZ({1, 2, 3}, {7, 8, 9}), {7, 2, 9});
    const std::vector<int> list = {5, -1, 3, 3};
    EXPECT_EQ(FormulaManager::SortIntListInOrder(list), (std::vector<int>{-1, 3, 3, 5}));
    // The helper returns a sorted copy; the caller's list keeps its order.
    EXPECT_EQ(list, (std::vector<int>{5, -1, 3, 3}));
    EXPECT_FALSE(FormulaManager::IsMeleeWeapon(WeaponType::Gun));
    EXPECT_FALSE(FormulaManager::IsMeleeWeapon(WeaponType::TwoHandRifle));
    EXPECT_TRUE(FormulaManager::IsMeleeWeapon(WeaponType::Punch));
    EXPECT_TRUE(FormulaManager::IsMeleeWeapon(static_cast<WeaponType>(40)));
}

TEST(FormulaManager, RawDamageTruncatesAndIsAtLeastOne) {
    testing_support::TestWorld tw;
    FakeUnit attacker;
    // The product truncates to 0, and the lower bound then lifts it to 1. A null target is
    // accepted.
    attacker.attack = 0.4f;
    EXPECT_EQ(FormulaManager::CalculateRealDamageByValue(&attacker, nullptr), 1);
    attacker.attack = 10.9f;
    attacker.power = 2;
    // 10.9 x 2 = 21.8 becomes 21. Truncating the attack before multiplying would give 20.
    EXPECT_EQ(FormulaManager::CalculateRealDamageByValue(&attacker, &attacker), 21);
    attacker.shootAttack = 7.5f;
    // The ranged form reads shootAttack but the same power, still 2 from above: 7.5 x 2 = 15.
    EXPECT_EQ(FormulaManager::CalculateRealDamageByValue_Shoot(&attacker, nullptr), 15);
    EXPECT_EQ(FormulaManager::CalculateRealDamageByValue(nullptr, &attacker), 1);
    EXPECT_TRUE(tw.log().Contains("without an attacker", eng::LogLevel::Error));
}

TEST(FormulaManager, DamageColors) {
    testing_support::TestWorld tw;
    auto battle = std::make_shared<FakeBattle>();
    battle->colors.normalDamageColor = {0.1f, 0.2f, 0.3f};
    battle->colors.criticalDamageColor = {0.4f, 0.4f, 0.4f};
    battle->colors.FristbiteDamageColor = {0, 0, 0.9f};
    BattleRulesView::SetCurrent(battle);
    struct Case {
        DamageType type;
        bool isPlayer;
        eng::Color color;
    };
    // Built after the palette is filled, since each row copies its colour out of the battle. The
    // hero flag matters for head shots, red on the hero and the normal colour on others, whereas
    // healing is green either way.
    const Case cases[] = {
        {DamageType::HeadShot, true, eng::Color::red()},
        {DamageType::HeadShot, false, battle->colors.normalDamageColor},
        {DamageType::Healing, true, eng::Color::green()},
        {DamageType::Healing, false, eng::Color::green()},
        {DamageType::Critical, false, battle->colors.criticalDamageColor},
        {DamageType::Miss, true, eng::Color::gray()},
        {DamageType::Block, false, eng::Color::gray()},
        {DamageType::Bleeding, false, eng::Color::red()},
        {DamageType::Element_Ice, true, battle->colors.FristbiteDamageColor},
        {DamageType::Normal, true, battle->colors.enemyAttackDamageColor},
        {DamageType::Trap, false, battle->colors.normalDamageColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << (c.isPlayer ? " on the hero" : ""));
        EXPECT_TRUE(SameColor(FormulaManager::DamageColor(c.type, c.isPlayer), c.color));
    }
}

TEST(FormulaManager, SetLayerKeepsLayer12UnlessItMustChange) {
    testing_support::TestWorld tw;
    auto* heroObject = eng::GameObject::Create("Hero");
    auto* body = eng::GameObject::Create("Body", heroObject->transform());
    auto* marker = eng::GameObject::Create("Marker", body->transform());
    auto* hidden = eng::GameObject::Create("Hidden", heroObject->transform());
    marker->set_layer(12);
    // Inactive children must be reached as well, so one is put into the tree before the call.
    hidden->SetActive(false);
    const int player = 9;
    // The name has to be defined before SetLayer looks it up.
    eng::LayerMask::Define(player, "Player");

    FormulaManager::SetLayer(heroObject, "Player");
    EXPECT_EQ(heroObject->layer(), player);
    EXPECT_EQ(body->layer(), player);
    EXPECT_EQ(hidden->layer(), player);
    // The marker sits two levels down on layer 12 and is left alone without the third argument,
    // although its parent was changed.
    EXPECT_EQ(marker->layer(), 12);

    FormulaManager::SetLayer(heroObject, 3, true);
    EXPECT_EQ(marker->layer(), 3);

    // An unknown name changes nothing: the hero stays on 3 from the previous call.
    FormulaManager::SetLayer(heroObject, "NoSuchLayer");
    EXPECT_EQ(heroObject->layer(), 3);
    EXPECT_TRUE(tw.log().Contains("no layer named \"NoSuchLayer\"", eng::LogLevel::Error));
    // Passing a null object only has to return without crashing.
    FormulaManager::SetLayer(nullptr, 2, true);
}

// Each test gets its own fixture object and so a new TestWorld, which lets the exact error count
// below start from zero.
class FormulaManagerBytes : public testing::Test {
protected:
    testing_support::TestWorld tw;
};

TEST_F(FormulaManagerBytes, ARecordReadsBackAsItsOwnType) {
    UserSetting setting;
    setting.setId(7);
    setting.setIntValue(-3);
    setting.setDoubleValue(2.5);
    // The accented letter takes more than one byte in UTF-8, so a length counted in characters
    // would cut the text short.
    setting.setStringValue(std::string("héllo"));
    // Bit 40 is lost if the value passes through a 32-bit field.
    setting.setLongValue(1LL << 40);
    const auto bytes = FormulaManager::SerializeToByteArray(&setting);
    ASSERT_NE(bytes, nullptr);
    const auto back = FormulaManager::Deserialize<UserSetting>(bytes.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getId(), 7);
    EXPECT_EQ(back->getIntValue(), -3);
    EXPECT_EQ(back->getDoubleValue(), 2.5);
    EXPECT_EQ(back->getStringValue(), "héllo");
    EXPECT_EQ(back->getLongValue(), 1LL << 40);

    EXPECT_EQ(FormulaManager::SerializeToByteArray<UserSetting>(nullptr), nullptr);
    EXPECT_EQ(FormulaManager::Deserialize<UserSetting>(nullptr), nullptr);
}

TEST_F(FormulaManagerBytes, BytesOfAnotherSchemaOrLengthAreRefused) {
    UserSetting setting;
    setting.setStringValue(std::string("abc"));
    // The vector is copied out here because the returned pointer is a temporary that dies at the
    // end of this statement.
    const auto bytes = *FormulaManager::SerializeToByteArray(&setting);

    // a schema name other than the one asked for: nothing is built from what the bytes name
    BinaryWriter other;
    AbstractContent::putString("UserProfile", other);
    // Skips a 4-byte length and the 11 letters of the original schema name. The replacement name
    // is also 11 letters long, so the name is the one thing that differs.
    other.WriteBytes(std::span(bytes).subspan(4 + 11));
    const auto renamed = other.TakeBytes();
    EXPECT_EQ(FormulaManager::Deserialize<UserSetting>(&renamed), nullptr);

    auto shortBytes = bytes;
    // One byte missing and one byte left over are both refused, so the reader must consume the
    // data exactly.
    shortBytes.pop_back();
    EXPECT_EQ(FormulaManager::Deserialize<UserSetting>(&shortBytes), nullptr);
    auto longBytes = bytes;
    longBytes.push_back(0);
    EXPECT_EQ(FormulaManager::Deserialize<UserSetting>(&longBytes), nullptr);
    // a string length far past the end
    auto damaged = bytes;
    // Setting the first and fourth bytes turns the length 3 into 0x7f0000ff when read
    // little-endian. It stays positive, so a check for negative lengths alone would not catch it.
    damaged[4 + 11 + 16] = 0xff;
    damaged[4 + 11 + 19] = 0x7f;
    EXPECT_EQ(FormulaManager::Deserialize<UserSetting>(&damaged), nullptr);
    const std::vector<uint8_t> empty;
    EXPECT_EQ(FormulaManager::Deserialize<UserSetting>(&empty), nullptr);

    // One error for each refusal: renamed, short, long, damaged and empty.
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 5);
    EXPECT_TRUE(tw.log().Contains("written for another record type", eng::LogLevel::Error));
}
