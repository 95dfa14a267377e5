// Hit volumes: once per target per swing, or on entry and then at an interval while inside.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/WeaponHandler.h"
#include "platform/anim/Anim.h"

namespace {

using weapon_testing::RecordingUnit;
using weapon_testing::WeaponTest;

// Hands contacts to a DetectorNode through Enter and Exit and compares the hits that the
// RecordingUnits have noted with the expected ones. SetUp gives the tests a blade owned by the
// hero. The swing cases replay a list of contacts between EnableDetector calls, while the
// ManyHitNode tests also let the world run, since their hits depend on time as well as on
// contacts. The remaining tests cover a node's own damage, a weapon as the source of the owner,
// and a weapon with two forms.
class DetectorNodeTest : public WeaponTest {
protected:
    DetectorHandler* hero = nullptr;
    DetectorNode* node = nullptr;

    void SetUp() override {
        WeaponTest::SetUp();
        hero = Unit(RoleType::Player, -1, "Player");
        // The blade is a child of the hero, so a test that wants a free-standing patch has to
        // detach it as well as clear its owner.
        auto* blade = eng::GameObject::Create("Blade", hero->transform());
        blade->AddComponent<eng::BoxCollider>()->set_isTrigger(true);
        node = blade->AddComponent<DetectorNode>();
        node->detectorHandler = hero;
    }
};

// Contacts of one swing, by which collider touches the blade.
struct SwingCase {
    // Becomes the suffix of the test name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool multipleSameTarget;
    bool ownerless;
    // Given to both the enemy and its child object.
    const char* tag;
    // 0: the enemy's collider, 1: a second collider on the same object, 2: a collider on a child
    // object, 3: the hero's own collider, -1: reset the swing
    std::vector<int> contacts;
    // Contacts 0 and 1 both count here, because the two colliders sit on the same object.
    size_t hitsOnEnemy;
    size_t hitsOnChild;
};

// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

class DetectorNodeSwing : public DetectorNodeTest, public testing::WithParamInterface<SwingCase> {};

// For the contacts {0, -1, 0} the first touch hits, the -1 arms the node anew and the second touch
// hits again, giving 2; {0, 0, 0} has no reset and stays at 1.
TEST_P(DetectorNodeSwing, HitsEachTargetOncePerSwing) {
    const SwingCase& c = GetParam();
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, c.tag, {1, 0, 0});
    auto* second = enemy->gameObject()->AddComponent<eng::SphereCollider>();
    auto* child = eng::GameObject::Create("Arm", enemy->transform());
    child->set_tag(c.tag);
    // The arm has a unit of its own, so its hits are counted apart from those of its parent.
    auto* childUnit = child->AddComponent<RecordingUnit>();
    childUnit->teamIndex = 1;
    auto* childCollider = child->AddComponent<eng::BoxCollider>();
    node->isMultipleSameTarget = c.multipleSameTarget;
    if (c.ownerless) node->detectorHandler = nullptr;
    node->EnableDetector();
    for (int contact : c.contacts) {
        if (contact == -1) node->EnableDetector();
        if (contact == 0) Enter(node, ColliderOf(enemy));
        if (contact == 1) Enter(node, second);
        if (contact == 2) Enter(node, childCollider);
        if (contact == 3) Enter(node, ColliderOf(hero));
    }
    EXPECT_EQ(enemy->hits.size(), c.hitsOnEnemy);
    EXPECT_EQ(childUnit->hits.size(), c.hitsOnChild);
    // The cast is valid because SetUp made the hero with Unit, which returns a RecordingUnit.
    EXPECT_TRUE(static_cast<RecordingUnit*>(hero)->hits.empty());
    for (const auto& hit : enemy->hits) {
        EXPECT_EQ(hit.attacker, hero);
        EXPECT_FALSE(hit.info.has_value()) << "no own damage: the owner's attack applies";
    }
}

// The ownerless case tags its targets "Player" because an ownerless patch with isManyHit does burn
// the hero's side; without that flag even this tag must give no hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectorNodeSwing,
    testing::ValuesIn(std::vector<SwingCase>{
        {"LeavingAndTouchingAgainHitsOnce", false, false, "Enemy", {0, 0, 0}, 1, 0},
        {"TwoCollidersOfOneObjectAreOneTarget", false, false, "Enemy", {0, 1}, 1, 0},
        {"AChildObjectIsAnotherTarget", false, false, "Enemy", {0, 2, 2}, 1, 1},
        {"MultipleSameTargetHitsOnEveryContact", true, false, "Enemy", {0, 0, 1}, 3, 0},
        {"ANewSwingHitsAgain", false, false, "Enemy", {0, -1, 0}, 2, 0},
        {"TheOwnersOwnObjectIsNeverHit", false, false, "Enemy", {3}, 0, 0},
        {"AnOwnerlessBladeHurtsNobody", false, true, "Player", {0, 2}, 0, 0},
        {"UntaggedObjectsAreIgnored", false, false, "Untagged", {0, 2}, 0, 0},
    }),
    [](const testing::TestParamInfo<SwingCase>& info) { return info.param.name; });

// 12.7 must arrive as 12, where rounding would give 13. Setting dmg is also what makes the hit
// carry an info; in the swing cases it stays empty.
TEST_F(DetectorNodeTest, OwnDamageIsTruncatedAndCarriesTheNodesKind) {
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {1, 0, 0});
    node->dmg = 12.7f;
    node->dmgType = DamageType::Trap;
    Enter(node, ColliderOf(enemy));
    ASSERT_EQ(enemy->hits.size(), 1u);
    ASSERT_TRUE(enemy->hits[0].info.has_value());
    EXPECT_EQ(enemy->hits[0].info->damage, 12);
    EXPECT_EQ(enemy->hits[0].info->type, DamageType::Trap);
    EXPECT_TRUE(node->HasTarget(enemy->transform()));
}

TEST_F(DetectorNodeTest, AWeaponsNodeTakesTheOwnerTheRigGaveTheWeapon) {
    auto* sword = eng::GameObject::Create("Sword");
    sword->AddComponent<eng::BoxCollider>()->set_isTrigger(true);
    auto* weapon = sword->AddComponent<WeaponHandler>();
    auto* swordNode = sword->AddComponent<DetectorNode>();
    // The owner is set after both components exist and detectorHandler is never assigned, so the
    // node has to find its owner through the weapon later than its own creation.
    weapon->owner = hero;
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {1, 0, 0});
    Enter(swordNode, ColliderOf(enemy));
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0].attacker, hero);
    EXPECT_EQ(weapon->detectorNode(), swordNode);
}

// A burning patch: hits on entry, then every half second while the unit stays.
class ManyHitNode : public DetectorNodeTest {
protected:
    void SetUp() override {
        // Creates the node, so it has to run before the settings below.
        DetectorNodeTest::SetUp();
        node->isManyHit = true;
        // An interval in seconds despite its name: 0.5 means a hit every half second, not one
        // every two seconds.
        node->hitPerSec = 0.5f;
    }
    static std::vector<float> Times(const RecordingUnit& unit) {
        std::vector<float> times;
        for (const auto& hit : unit.hits) times.push_back(hit.time);
        return times;
    }
    void ExpectTimes(const RecordingUnit& unit, std::vector<float> expected) {
        std::vector<float> got = Times(unit);
        // Guards the indexing below. A failure here leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(got.size(), expected.size());
        // The tolerance is just over one frame of 0.02 s, as a hit can only fall on a frame.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 0.021f) << "hit " << i;
    }
};

TEST_F(ManyHitNode, HitsOnEntryThenEveryIntervalAndAgainAtOnceOnReEntry) {
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {1, 0, 0});
    const float t0 = eng::Time::time();
    Enter(node, ColliderOf(enemy));
    // Long enough for the hits at 0, 0.5 and 1.0 s, and short of the one due at 1.5 s.
    tw.RunSeconds(1.1f);
    ExpectTimes(*enemy, {t0, t0 + 0.5f, t0 + 1.0f});
    Exit(node, ColliderOf(enemy));
    tw.RunSeconds(0.2f);
    const float back = eng::Time::time();
    // About 1.3 s after the first entry, so a hit now comes from the re-entry and not from the old
    // half-second rhythm. No frame runs before the check: the hit has to happen within Enter.
    Enter(node, ColliderOf(enemy));
    ExpectTimes(*enemy, {t0, t0 + 0.5f, t0 + 1.0f, back});
}

TEST_F(ManyHitNode, ANewcomerDoesNotPostponeTheHitsOfThoseInside) {
    RecordingUnit* first = Unit(RoleType::Enemy_Normal, 1, "Enemy", {1, 0, 0});
    RecordingUnit* second = Unit(RoleType::Enemy_Normal, 1, "Enemy", {1, 0, 1});
    const float t0 = eng::Time::time();
    Enter(node, ColliderOf(first));
    tw.RunSeconds(0.3f);
    const float t1 = eng::Time::time();
    Enter(node, ColliderOf(second));
    // Ends about 0.9 s after the first entry. The first unit is due at 0 and 0.5 s, the second at
    // 0.3 and 0.8 s; one timer restarted by the newcomer would move the first unit's second hit to
    // 0.8 s.
    tw.RunSeconds(0.6f);
    ExpectTimes(*first, {t0, t0 + 0.5f});
    ExpectTimes(*second, {t1, t1 + 0.5f});
}

TEST_F(ManyHitNode, AnOwnerlessPatchBurnsTheHeroForAShareOfItsHitPointsFromItsEntry) {
    node->detectorHandler = nullptr;
    // Detached first, so that the position below is a world position and the patch no longer hangs
    // on the hero.
    node->transform()->SetParent(nullptr);
    node->transform()->SetPosition({0, 0, 5});
    RecordingUnit* standing = Unit(RoleType::Player, -1, "Player", {0, 0, 5}, 1000);
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {0, 0, 5});
    // Separates the entry from the set-up, so that the intervals are seen to count from the entry.
    tw.RunSeconds(0.1f);
    const float t0 = eng::Time::time();
    Enter(node, ColliderOf(standing));
    Enter(node, ColliderOf(enemy));
    EXPECT_TRUE(standing->hits.empty()) << "no damage on entry without an owner";
    tw.RunSeconds(1.05f);
    ExpectTimes(*standing, {t0 + 0.5f, t0 + 1.0f});
    for (const auto& hit : standing->hits) {
        EXPECT_EQ(hit.attacker, nullptr);
        ASSERT_TRUE(hit.info.has_value());
        // One twentieth of the unit's 1000 hit points.
        EXPECT_EQ(hit.info->damage, 50);
        EXPECT_EQ(hit.info->type, DamageType::Normal);
        EXPECT_NEAR(hit.at.y, 1.0f, 1e-4f) << "one unit above the patch";
    }
    EXPECT_TRUE(enemy->hits.empty()) << "an ownerless patch takes only the hero's side";
}

TEST_F(ManyHitNode, ADestroyedUnitInsideIsSkippedAndAWallIsHandedOnHarmlessly) {
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {1, 0, 0});
    auto* wall = eng::GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<eng::BoxCollider>();
    Enter(node, ColliderOf(enemy));
    Enter(node, wallCollider);
    eng::Object::Destroy(enemy->gameObject());
    // Spans two intervals, so the list is walked after the unit inside is gone.
    tw.RunSeconds(1.1f);
    // The destroyed unit's entry has been dropped while the wall's stays. The size is tested
    // first, so the index is only used on a list of one.
    EXPECT_TRUE(node->_ManyHittargets.size() == 1 && node->_ManyHittargets[0].collider.get() == wallCollider);
    EXPECT_FALSE(tw.log().Contains("", eng::LogLevel::Error));
}

}  // namespace

namespace {

TEST_F(DetectorNodeTest, ATwoFormWeaponSwitchesItsNodesBoxAndAnimatorAndAOneFormWeaponIgnoresIt) {
    auto controller = std::make_shared<eng::AnimatorController>("Blade");
    controller->AddParameter("IsTransform", eng::AnimatorControllerParameterType::Bool);
    controller->AddLayer("Base Layer").AddState("Idle", eng::AnimationClipData::Make("idle", 1.0f, true));
    for (bool twoForms : {true, false}) {
        SCOPED_TRACE(twoForms ? "two forms" : "one form");
        auto* go = eng::GameObject::Create("Glaive");
        auto* box = go->AddComponent<eng::BoxCollider>();
        go->AddComponent<DetectorNode>();
        auto* weapon = go->AddComponent<WeaponHandler>();
        weapon->colliderSizeA = {1, 1, 1};
        weapon->colliderSizeB = {1, 1, 3};
        auto* animator = go->AddComponent<eng::Animator>(controller);
        // Both passes have an animator on the object; only this link makes the weapon one with two
        // forms.
        if (twoForms) weapon->transformAnimator = animator;
        weapon->SetWeaponTransformStage(true);
        EXPECT_EQ(box->size(), twoForms ? eng::Vector3(1, 1, 3) : eng::Vector3(1, 1, 1));
        EXPECT_EQ(animator->GetBool("IsTransform"), twoForms);
        // Going back restores the first size and clears the flag; the weapon with one form has
        // kept both throughout.
        weapon->SetWeaponTransformStage(false);
        EXPECT_EQ(box->size(), eng::Vector3(1, 1, 1));
        EXPECT_FALSE(animator->GetBool("IsTransform"));
    }
}

}  // namespace
