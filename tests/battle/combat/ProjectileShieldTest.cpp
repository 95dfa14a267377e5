// Shields, strikes and their satellites, sub-balls and fire walls.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/GameBuff.h"

namespace {

using eng::Vector3;
using weapon_testing::RecordingUnit;
using weapon_testing::WeaponTest;

// The hero's attacks of 100 and 60 are the base of the numbers below: a satellite deals a quarter
// of their sum, (100 + 60) / 4 = 40.
class ProjectileShieldTest : public WeaponTest {
protected:
    RecordingUnit* hero = nullptr;
    void SetUp() override {
        WeaponTest::SetUp();
        hero = Unit(RoleType::Player, -1, "Player", {0, 0, 0}, 1000);
        hero->_baseAttack = 100;
        hero->_baseShootAttack = 60;
        context.hero = hero;
    }
    // Sets owner and element but leaves out Init, so a test that needs it must call it. A
    // satellite can hit without it, because the damage is worked out at the contact.
    ProjectileSatellite* Satellite(ElementType element) {
        auto* go = eng::GameObject::Create("Satellite");
        auto* satellite = go->AddComponent<ProjectileSatellite>();
        satellite->owner = hero;
        satellite->elementType = element;
        return satellite;
    }
};

struct ElementCase {
    const char* name;
    ElementType element;
    BuffType buff;  // None: no buff
    // Expected in the buff's valueII: damage for burning and poison, a fraction for frostbite. Not
    // looked at when buff is None.
    float value;
    int chainDamage;  // 0: no chain
};

void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }

class ProjectileSatelliteElement : public ProjectileShieldTest, public testing::WithParamInterface<ElementCase> {};

// The hit itself is 40 whatever the element. On top of it, burning and the chain carry 16 and
// poison 8, which is 40 and 20 percent of the hit, while frostbite carries the fixed share 0.35.
// The chain shows up as a second hit on the same enemy, so the other elements must leave exactly
// one.
TEST_P(ProjectileSatelliteElement, ASatelliteHitsForAQuarterOfBothAttacksAndAppliesItsElement) {
    const ElementCase& c = GetParam();
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {3, 0, 0});
    ProjectileSatellite* satellite = Satellite(c.element);
    Enter(satellite, ColliderOf(enemy));
    ASSERT_GE(enemy->hits.size(), 1u);
    const auto& hit = enemy->hits[0];
    EXPECT_EQ(hit.attacker, hero);
    EXPECT_EQ(hit.info->damage, 40);
    EXPECT_EQ(hit.info->type, DamageType::Satellite);
    EXPECT_EQ(hit.info->skillType, SkillTreeType::isGunFire);
    if (c.buff != BuffType::None) {
        GameBuff* buff = enemy->buffDetector()->Find(c.buff);
        ASSERT_NE(buff, nullptr);
        EXPECT_FLOAT_EQ(buff->valueII, c.value);
    }
    if (c.chainDamage > 0) {
        ASSERT_EQ(enemy->hits.size(), 2u);
        EXPECT_EQ(enemy->hits[1].info->type, DamageType::Electrified);
        EXPECT_EQ(enemy->hits[1].info->damage, c.chainDamage);
    } else {
        EXPECT_EQ(enemy->hits.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileSatelliteElement,
                         testing::ValuesIn(std::vector<ElementCase>{
                             {"None", ElementType::None, BuffType::None, 0, 0},
                             {"FireBurns", ElementType::Fire, BuffType::Burning, 16, 0},
                             {"IceFreezes", ElementType::Ice, BuffType::Frostbite, 0.35f, 0},
                             {"PoisonPoisons", ElementType::Poison, BuffType::Poisoned, 8, 0},
                             {"LightChains", ElementType::Light, BuffType::None, 0, 16},
                         }),
                         [](const auto& info) { return info.param.name; });

// Init runs while the attack is still 100, and the later raise to 200 must show in the hit: (200 +
// 60) / 4 = 65, not the earlier 40. Units of the hero's side are passed, and isShieldOnly turns
// off hits on enemies too, which leaves the count at 1.
TEST_F(ProjectileShieldTest, ASatelliteFollowsTheHerosAttackAtEveryHitAndAShieldOnlyOneNeverHits) {
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy", {3, 0, 0});
    RecordingUnit* ally = Unit(RoleType::Pet, -1, "Follower", {3, 0, 3});
    ProjectileSatellite* satellite = Satellite(ElementType::None);
    satellite->Init();
    hero->_baseAttack = 200;
    Enter(satellite, ColliderOf(enemy));
    EXPECT_EQ(enemy->LastDamage(), 65);
    Enter(satellite, ColliderOf(ally));
    EXPECT_TRUE(ally->hits.empty());
    satellite->isShieldOnly = true;
    Enter(satellite, ColliderOf(enemy));
    EXPECT_EQ(enemy->hits.size(), 1u);
}

TEST_F(ProjectileShieldTest, LosingOneShieldRemovesTheWholeGroup) {
    std::vector<eng::Handle<ProjectileShield>> made;
    for (int i = 0; i < 3; ++i) {
        auto* go = eng::GameObject::Create("Shield");
        auto* shield = go->AddComponent<ProjectileShield>();
        shield->owner = hero;
        // Entered by hand, since the group consists of whatever stands in this static list.
        ProjectileShield::existingShield.push_back(shield);
        made.push_back(shield);
    }
    // Destroys the middle one, so that both an earlier and a later entry have to follow it while
    // the list is being emptied.
    eng::Object::Destroy(made[1]->gameObject());
    tw.RunFrames(1);
    for (auto& shield : made) EXPECT_FALSE(shield);
    EXPECT_TRUE(ProjectileShield::existingShield.empty());
}

// Init hands the shield's owner and damage on to its satellites and puts them on the shield layer,
// so both slots have to be filled and the owner set before it is called.
TEST_F(ProjectileShieldTest, AShieldSitsOnItsLayerAndCirclesWithItsOwner) {
    auto* go = eng::GameObject::Create("Shield");
    auto* shield = go->AddComponent<ProjectileShield>();
    for (auto* slot : {&shield->shield_1, &shield->shield_2})
        *slot = eng::GameObject::Create("Ball", go->transform())->AddComponent<ProjectileSatellite>();
    shield->owner = hero;
    shield->Init();
    const int layer = eng::LayerMask::NameToLayer(WeaponLayers::kPlayerShieldName);
    // NameToLayer gives -1 for an unknown name, which must not be taken for a layer in the
    // comparison below.
    ASSERT_GE(layer, 0);
    EXPECT_EQ(shield->shield_2->gameObject()->layer(), layer);
    EXPECT_EQ(shield->shield_1->owner.get(), hero);
    EXPECT_EQ(shield->shield_1->damageValue, 40);
    hero->transform()->SetPosition({4, 0, 2});
    tw.RunFrames(1);
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 2));
    EXPECT_EQ(shield->shield_2->transform()->localPosition(), Vector3(0, 0, -0.35f));
}

// Init is not called here: one frame is enough to place the balls. While paused the strike stays
// at the origin although its owner has moved 5 units away.
TEST_F(ProjectileShieldTest, AStrikeCirclesFartherAndHalfAUnitUpButNotWhilePaused) {
    auto* go = eng::GameObject::Create("Strike");
    auto* strike = go->AddComponent<ProjectileStrike>();
    for (auto* slot : {&strike->shield_1, &strike->shield_2})
        *slot = eng::GameObject::Create("Ball", go->transform())->AddComponent<ProjectileSatellite>();
    strike->owner = hero;
    tw.RunFrames(1);
    EXPECT_EQ(strike->shield_1->transform()->localPosition(), Vector3(0, 0.5f, -2.7f));
    context.paused = true;
    hero->transform()->SetPosition({5, 0, 0});
    tw.RunFrames(1);
    EXPECT_EQ(go->transform()->position(), Vector3::zero());
}

TEST_F(ProjectileShieldTest, ASubBallHandsItsOwnerOnAndGoesAfterItsTime) {
    auto* go = eng::GameObject::Create("SubBall");
    // Inactive while it is put together, so that the components start with node, owner and time
    // already in place.
    go->SetActive(false);
    auto* node = go->AddComponent<DetectorNode>();
    auto* ball = go->AddComponent<SubBallDetector>();
    ball->detectNode = node;
    ball->owner = hero;
    ball->destroyTime = 0.5f;
    eng::Handle<SubBallDetector> alive = ball;
    go->SetActive(true);
    tw.RunFrames(1);
    EXPECT_EQ(node->detectorHandler.get(), hero);
    // With the first frame this makes about 0.42 seconds, short of the 0.5 allowed. The next 0.2
    // go past it.
    tw.RunSeconds(0.4f);
    EXPECT_TRUE(alive);
    tw.RunSeconds(0.2f);
    EXPECT_FALSE(alive);
}

// The wall keeps a set of the hero's colliders, not a count of entries: the legs enter twice but
// burn once per tick. Body and legs together give two hits per tick, each of 10 and with no
// attacker.
TEST_F(ProjectileShieldTest, AFireWallBurnsTheHeroEachTickOncePerColliderInside) {
    auto* wall = eng::GameObject::Create("FireWall");
    auto* fire = wall->AddComponent<FireWallScript>();
    auto* legs = hero->gameObject()->AddComponent<eng::SphereCollider>();
    tw.RunFrames(1);
    Enter(fire, ColliderOf(hero));
    Enter(fire, legs);
    Enter(fire, legs);
    RecordingUnit* enemy = Unit(RoleType::Enemy_Normal, 1, "Enemy");
    Enter(fire, ColliderOf(enemy));
    // Drops whatever was recorded while the colliders entered, so the count below covers the ticks
    // alone.
    hero->hits.clear();
    tw.RunSeconds(0.41f);
    ASSERT_EQ(hero->hits.size(), 4u) << "two colliders, two ticks";
    for (const auto& hit : hero->hits) {
        EXPECT_EQ(hit.attacker, nullptr);
        EXPECT_EQ(hit.info->damage, 10);
        EXPECT_EQ(hit.info->type, DamageType::Trap);
    }
    // The first two hits belong to the first tick and the next two to the second, so entries 0 and
    // 2 are one tick apart, give or take a frame.
    EXPECT_NEAR(hero->hits[2].time - hero->hits[0].time, FireWallScript::kTickSeconds, 0.021f);
    // One exit is enough to remove the legs despite their two entries. The body stays inside and
    // takes the single hit of the next tick.
    Exit(fire, legs);
    hero->hits.clear();
    tw.RunSeconds(0.2f);
    EXPECT_EQ(hero->hits.size(), 1u);
}

}  // namespace
