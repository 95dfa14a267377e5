/*
 * Checks how a collider's local settings and its transform chain become a world shape, and that
 * ray casts, bounds and closest points agree with that shape. Each test creates its own TestWorld
 * before any object, then compares what the collider reports with sizes worked out by hand. The
 * scale cases run as a parameterised suite; the others cover rotation, offsets, disabling and a
 * rejected setting.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;
using testing_support::TestWorld;

namespace {

// One scale and the world size it should give to a shape of local radius 0.5 and, for a capsule,
// local height 2. Spheres ignore `direction` and `height`.
struct ScaleCase {
    const char* name;
    ColliderShapeType type;
    int direction;
    Vector3 scale;
    float radius;  // expected world radius (sphere, capsule)
    float height;  // expected world height (capsule)
};

// Lets GoogleTest print the case by name instead of dumping its bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ColliderScaleTest : public ::testing::TestWithParam<ScaleCase> {};

}  // namespace

TEST_P(ColliderScaleTest, RadiiGrowAsTheEngineScalesThem) {
    const ScaleCase& c = GetParam();
    TestWorld tw;
    GameObject* parent = GameObject::Create("parent");
    // The scale is split, x on the parent and y and z on the child, so a collider that read only
    // its own local scale would fail.
    parent->transform()->SetLocalScale(Vector3(c.scale.x, 1, 1));
    GameObject* go = GameObject::Create("shape", parent->transform());
    go->transform()->SetLocalScale(Vector3(1, c.scale.y, c.scale.z));  // lossy scale multiplies down the chain
    Collider* collider = nullptr;
    if (c.type == ColliderShapeType::Sphere) {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->set_radius(0.5f);
        collider = sphere;
    } else {
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->set_radius(0.5f);
        capsule->set_height(2.0f);
        capsule->set_direction(c.direction);
        collider = capsule;
    }
    ColliderShape shape = collider->worldShape();
    EXPECT_NEAR(shape.radius, c.radius, 1e-5f);
    if (c.type == ColliderShapeType::Capsule) {
        EXPECT_NEAR(shape.height, c.height, 1e-5f);
    }

    // physics uses the same size: a ray from above lands on the top of the shape
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 50, 0), Vector3::down(), hit));
    // An upright capsule reaches up by half its height, caps included. A sphere or a lying capsule
    // reaches up by its radius.
    float top = c.type == ColliderShapeType::Capsule && c.direction == 1 ? shape.height * 0.5f : shape.radius;
    EXPECT_NEAR(hit.point.y, top, 1e-3f);
    EXPECT_NEAR(collider->bounds().max().y, top, 1e-4f);
}

// A sphere takes the largest absolute axis: (-4, 1, 1) gives 0.5 * 4 = 2. A capsule takes its
// radius from the larger axis across it and its height from the axis along it: (2, 5, 3) upright
// gives 1.5 and 10. The height never drops below two radii: along z, (3, 3, 0.5) would give 1, but
// the caps of radius 1.5 need 3.
INSTANTIATE_TEST_SUITE_P(
    Collider, ColliderScaleTest,
    ::testing::ValuesIn(std::vector<ScaleCase>{
        {"SphereUnit", ColliderShapeType::Sphere, 1, {1, 1, 1}, 0.5f, 0},
        {"SphereLargestAxis", ColliderShapeType::Sphere, 1, {1, 3, 2}, 1.5f, 0},
        {"SphereNegativeScale", ColliderShapeType::Sphere, 1, {-4, 1, 1}, 2.0f, 0},
        {"CapsuleYAcrossXZ", ColliderShapeType::Capsule, 1, {2, 5, 3}, 1.5f, 10.0f},
        {"CapsuleYTallScaleOnly", ColliderShapeType::Capsule, 1, {1, 3, 1}, 0.5f, 6.0f},
        {"CapsuleXAcrossYZ", ColliderShapeType::Capsule, 0, {4, 1, 2}, 1.0f, 8.0f},
        {"CapsuleZHeightKeepsTheCaps", ColliderShapeType::Capsule, 2, {3, 3, 0.5f}, 1.5f, 3.0f},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, ClosestPointFollowsTheShapeAndTheBoundsTheBox) {
    TestWorld tw;
    GameObject* go = Box("box", Vector3(0, 0, 0), Vector3(2, 2, 2));
    go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    Collider* box = go->GetComponent<Collider>();
    // Half the side is 1, so the half diagonal is the square root of 2, about 1.414.
    const float corner = std::sqrt(2.0f);  // the rotated box reaches this far along x

    Vector3 outside(5, 0, 0);
    EXPECT_NEAR(box->ClosestPointOnBounds(outside).x, corner, 1e-4f);
    EXPECT_NEAR(box->ClosestPoint(outside).x, corner, 1e-4f) << "the corner faces the point";
    Vector3 diagonal(5, 0, 5);
    Vector3 onBox = box->ClosestPoint(diagonal);
    // Seen along the diagonal the turned box shows a flat face 1 m from its centre, which puts the
    // nearest point at x = z = 0.707. The bounds know nothing of the turn and answer with their
    // own corner at 1.414, outside the box itself.
    EXPECT_NEAR(onBox.x, 1.0f / std::sqrt(2.0f), 1e-4f) << "a face of the rotated box";
    Vector3 onBounds = box->ClosestPointOnBounds(diagonal);
    EXPECT_NEAR(onBounds.x, corner, 1e-4f);
    EXPECT_NEAR(onBounds.z, corner, 1e-4f);
    EXPECT_EQ(box->ClosestPoint(Vector3(0.2f, 0.3f, 0)), Vector3(0.2f, 0.3f, 0)) << "inside: the point itself";

    GameObject* capsuleObject = GameObject::Create("capsule");
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    capsule->set_center(Vector3(0, 1, 0));
    capsuleObject->transform()->SetPosition(Vector3(10, 0, 0));
    // With the centre raised by 1 the capsule spans y from 0 to 2, so the point above meets the
    // tip and the one beside it meets the side, 0.5 from the axis.
    EXPECT_EQ(capsule->ClosestPoint(Vector3(10, 10, 0)), Vector3(10, 2, 0));
    EXPECT_EQ(capsule->ClosestPoint(Vector3(13, 1, 0)), Vector3(10.5f, 1, 0));
    EXPECT_EQ(capsule->bounds().min(), Vector3(9.5f, 0, -0.5f));
    EXPECT_EQ(capsule->bounds().max(), Vector3(10.5f, 2, 0.5f));
}

TEST(Collider, BoundsAreEmptyWhileDisabled) {
    TestWorld tw;
    GameObject* go = Ball("ball", Vector3(3, 0, 0), 1.0f);
    Collider* c = go->GetComponent<Collider>();
    EXPECT_EQ(c->bounds().center, Vector3(3, 0, 0));
    c->set_enabled(false);
    EXPECT_EQ(c->bounds().size(), Vector3(0, 0, 0));
    // The centre falls back to zero as well, so it cannot be used to locate a disabled collider.
    EXPECT_EQ(c->bounds().center, Vector3(0, 0, 0));
}

TEST(Collider, WorldShapeGivesNavigationTheBoxAsPhysicsSeesIt) {
    TestWorld tw;
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition(Vector3(1, 0, 2));
    floor->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    floor->transform()->SetLocalScale(Vector3(2, 1, 1));
    auto* box = floor->AddComponent<BoxCollider>();
    box->set_size(Vector3(10, 0.5f, 4));
    box->set_center(Vector3(1, -0.25f, 0));
    ColliderShape shape = box->worldShape();
    EXPECT_EQ(shape.type, ColliderShapeType::Box);
    EXPECT_EQ(shape.size, Vector3(20, 0.5f, 4));
    // Worked through: the offset (1, -0.25, 0) scales to (2, -0.25, 0), the quarter turn makes it
    // (0, -0.25, -2), and the position (1, 0, 2) brings it to (1, -0.25, 0).
    EXPECT_EQ(shape.center, Vector3(1, -0.25f, 0));  // the centre's x (scaled by 2) turned onto -z
    EXPECT_NEAR(shape.center.z, 0.0f, 1e-5f);
    EXPECT_EQ(shape.rotation, Quaternion::Euler(0, 90, 0));
    // The quarter turn swaps the extents: the 20 m side now lies along z, while `size` above stays
    // in the box's own axes.
    EXPECT_EQ(shape.bounds.size(), Vector3(4, 0.5f, 20));
    auto all = tw.world().GetSystem<PhysicsWorld>().colliders();
    EXPECT_EQ(all, std::vector<Collider*>{box});
}

TEST(Collider, ABadCapsuleDirectionIsRefusedAndLogged) {
    TestWorld tw;
    auto* capsule = GameObject::Create("c")->AddComponent<CapsuleCollider>();
    capsule->set_direction(3);
    // The refused value leaves the direction as it was, here the initial 1, the y axis.
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_TRUE(tw.log().Contains("Capsule direction 3", LogLevel::Error));
}
