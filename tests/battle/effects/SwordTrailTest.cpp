// A melee weapon's ribbon: drawn while its hit node is open, fading once it closes; no ribbon
// for a gun's node nor for a node that is no weapon.
#include "battle/effects/SwordTrail.h"

#include <gtest/gtest.h>

#include "battle/combat/DetectorNode.h"
#include "battle/combat/WeaponHandler.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// A hit node on a box, on a weapon of that kind or (none) on no weapon.
DetectorNode* Node(const char* name, const WeaponType* kind) {
    auto* go = eng::GameObject::Create(name);
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->set_isTrigger(true);
    box->set_center({0, 0, 0.6f});
    if (kind != nullptr) go->AddComponent<WeaponHandler>()->weaponType = *kind;
    return go->AddComponent<DetectorNode>();
}

TEST(SwordTrail, AMeleeBlowDrawsARibbonThatFadesWhenTheBlowEnds) {
    TestWorld tw;
    const WeaponType sword = WeaponType::TwoHandSword;
    DetectorNode* node = Node("Sword", &sword);
    EXPECT_EQ(sword_trail::Of(*node->gameObject()), nullptr) << "made at the first blow";
    node->EnableDetector();
    eng::TrailRenderer* trail = sword_trail::Of(*node->gameObject());
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->emitting);
    EXPECT_EQ(trail->transform()->localPosition(), (eng::Vector3{0, 0, 0.6f})) << "along the blade";
    // the swing sweeps the blade round
    for (int i = 0; i < 6; ++i) {
        node->transform()->SetEulerAngles({0, 20.0f * i, 0});
        tw.RunFrames(1);
    }
    EXPECT_GE(trail->positionCount(), 3);
    node->DisableDetector();
    EXPECT_FALSE(trail->emitting);
    tw.RunSeconds(sword_trail::kSeconds + 0.1f);
    EXPECT_EQ(trail->positionCount(), 0) << "faded";
    node->EnableDetector();
    EXPECT_EQ(sword_trail::Of(*node->gameObject()), trail) << "the next blow reuses it";
    EXPECT_TRUE(trail->emitting);
}

TEST(SwordTrail, NodesOfGunsAndOfNoWeaponLeaveNone) {
    TestWorld tw;
    const WeaponType gun = WeaponType::Gun;
    for (DetectorNode* node : {Node("Gun", &gun), Node("TrapArea", nullptr)}) {
        SCOPED_TRACE(node->gameObject()->name());
        node->EnableDetector();
        EXPECT_EQ(sword_trail::Of(*node->gameObject()), nullptr);
        node->DisableDetector();
    }
}

}  // namespace
