/*
 * Runs ray casts, sphere casts and overlap checks against a small fixed scene and compares which
 * colliders they find, where and in what order. QueryScene builds a wall and a ball along the x
 * axis; tests then change layers, trigger flags, transforms or sizes and query again at once,
 * without stepping the world. Much of it is about freshness: a query has to see the latest change
 * unless automatic syncing is switched off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsTestKit.h"

using namespace physics_test;
using testing_support::TestWorld;

namespace {

// Sorted, so comparisons do not depend on the order in which an overlap returns its finds.
// Duplicates are kept and would show.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->name());
    std::sort(out.begin(), out.end());
    return out;
}

// A wall at x = 5 on layer 10 (mask 1024) between an eye at the origin and a target at x = 10.
class QueryScene : public ::testing::Test {
protected:
    // Along the x axis the wall fills 4.5 to 5.5 and the ball 9.5 to 10.5; the distances expected
    // below follow from these faces. The world is a member, so it exists before this runs.
    void SetUp() override {
        wall = Box("wall", Vector3(5, 0, 0), Vector3(1, 4, 4));
        wall->set_layer(10);
        target = Ball("target", Vector3(10, 0, 0), 0.5f);
    }
    TestWorld tw;
    GameObject* wall = nullptr;
    GameObject* target = nullptr;
};

}  // namespace

TEST_F(QueryScene, LinecastIsBlockedByAWallOnTheMaskedLayerOnly) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 0), Vector3(10, 0, 0), hit, 1024));
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_EQ(hit.transform, wall->transform());
    // The wall has no body, so the hit names none and its transform is the wall's own.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // Taking out bit 0 as well drops the target, so nothing is left on the line to hit.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(10, 0, 0), ~1024 & ~1)) << "the mask leaves the wall out";
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 0), Vector3(4, 0, 0), 1024)) << "the segment ends before the wall";
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 0), Vector3(10, 0, 0), hit, ~1024));
    EXPECT_EQ(hit.collider->name(), "target");
}

TEST_F(QueryScene, RaycastAllListsEveryHitNearestFirst) {
    auto hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(1, 0, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "wall");
    EXPECT_EQ(hits[1].collider->name(), "target");
    // Measured to the near surface: 10 - 0.5.
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
    EXPECT_TRUE(Physics::RaycastAll(Vector3(0, 0, 0), Vector3(-1, 0, 0)).empty());
}

TEST_F(QueryScene, IgnoreRaycastLayerIsSkippedUnlessTheMaskNamesIt) {
    // Layer 2 is left out of the default mask. Naming all layers brings it back, and the wall is
    // again the nearer hit.
    wall->set_layer(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "target");
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 100.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->name(), "wall");
}

TEST_F(QueryScene, TriggersAreHitByDefaultAndSkippedOnRequest) {
    wall->GetComponent<Collider>()->set_isTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "wall") << "queries hit triggers unless told not to";
    // The argument of a single call outranks the global setting, in both directions: Ignore here
    // while triggers are on, Collide below while they are off.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 100.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "target");

    Physics::set_queriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "target");
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 100.0f, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "wall");
    // Overlaps obey the global setting too: the sphere sits in the middle of the wall, yet the
    // wall is now a trigger and is left out.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(5, 0, 0), 1.0f)), std::vector<std::string>{});
}

TEST_F(QueryScene, ARayStartingInsideAColliderDoesNotReportIt) {
    RaycastHit hit;
    // The origin is the wall's centre, so the ray leaves through its far face without counting it
    // and goes on to the ball.
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "target");
}

TEST_F(QueryScene, QueriesSeeTransformsAsTheyAreNowUnlessAutoSyncIsOff) {
    target->transform()->SetPosition(Vector3(10, 5, 0));
    // The ray starts at x = 6, past the wall, so the ball is the only thing it could meet, and
    // that is now 5 m higher.
    EXPECT_FALSE(Physics::Raycast(Vector3(6, 0, 0), Vector3(1, 0, 0)));

    Physics::set_autoSyncTransforms(false);
    target->transform()->SetPosition(Vector3(10, 0, 0));
    // The ball is back on the line, but the query still works with the raised pose it last synced.
    // Only the explicit sync brings the two together.
    EXPECT_FALSE(Physics::Raycast(Vector3(6, 0, 0), Vector3(1, 0, 0))) << "the pose of the last sync";
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast(Vector3(6, 0, 0), Vector3(1, 0, 0)));
}

TEST_F(QueryScene, DisabledAndResizedCollidersAreSeenAtOnce) {
    auto* box = wall->GetComponent<BoxCollider>();
    box->set_enabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->name(), "target");
    box->set_enabled(true);
    box->set_size(Vector3(3, 4, 4));
    box->set_center(Vector3(-1, 0, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
    // The box is now 3 wide and centred at 5 - 1 = 4, which puts its near face at 4 - 1.5 = 2.5.
    // No frame ran between the change and the query.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(QueryScene, RayHitOnAPartOfABodyNamesThePartAndTheBody) {
    GameObject* hero = GameObject::Create("hero");
    hero->transform()->SetPosition(Vector3(0, 10, 0));
    Rigidbody* body = Body(hero, true);
    GameObject* head = Ball("head", Vector3(0, 12, 0), 0.5f);
    // The part is placed in world space first and parented afterwards, so it stays at y = 12 and
    // becomes part of the hero's body.
    head->transform()->SetParent(hero->transform());
    GameObject* torso = Box("torso", Vector3(0, 10, 0), Vector3(1, 2, 1));
    torso->transform()->SetParent(hero->transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 12, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, head->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, body);
    // With a body involved the transform is the body's, not the part's. Code that needs the part
    // that was hit has to go through `collider`.
    EXPECT_EQ(hit.transform, hero->transform());
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 10, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, torso->GetComponent<Collider>());

    hero->transform()->SetPosition(Vector3(3, 10, 0));
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 12, 0), Vector3(1, 0, 0), hit));
    // The head's near side was at -0.5 and moves along by 3.
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f) << "the parts move with the body";
}

TEST_F(QueryScene, SphereCastStopsWhereTheBallTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 0), 0.5f, Vector3(1, 0, 0), hit, 20.0f, 1024));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The distance is how far the ball's centre travels: its front touches the face at 4.5 when
    // the centre is at 4. The hit point is the contact on the wall, not that centre.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-2f);
    // The ball's underside is at 2.6 - 0.5 = 2.1, just over the wall's top at 2.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 2.6f, 0), 0.5f, Vector3(1, 0, 0), hit, 20.0f, 1024)) << "passes above";
    // From 4.2 the ball already reaches 4.7, inside the wall, and like a ray it does not report
    // what it starts in.
    ASSERT_TRUE(Physics::SphereCast(Vector3(4.2f, 0, 0), 0.5f, Vector3(1, 0, 0), hit, 20.0f));
    EXPECT_EQ(hit.collider->name(), "target") << "the wall it starts in is not reported";
}

// A sphere, a layer mask and the names it should find, in sorted order because they are compared
// with the output of Names.
struct OverlapCase {
    const char* name;
    Vector3 center;
    float radius;
    int mask;
    std::vector<std::string> found;
};

inline void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// Joins the scene with the parameter, so each case gets a newly built wall and ball.
class PhysicsOverlapTest : public QueryScene, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PhysicsOverlapTest, SphereAndBoxFindWhatTheyTouch) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask)), c.found);
    EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask), !c.found.empty());
    // a box of the same half size finds at least what the ball does
    auto boxed = Names(Physics::OverlapBox(c.center, Vector3::one() * c.radius, Quaternion::identity(), c.mask));
    // Checked in one direction only: the box's corners stick out beyond the ball, so it may find
    // more.
    for (const auto& name : c.found) EXPECT_NE(std::find(boxed.begin(), boxed.end(), name), boxed.end()) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsOverlapTest,
    ::testing::ValuesIn(std::vector<OverlapCase>{
        {"Nothing", {0, 0, 0}, 1.0f, Physics::kAllLayers, {}},
        {"InsideTheWall", {5, 0, 0}, 0.1f, Physics::kAllLayers, {"wall"}},
        {"TouchingBoth", {7.5f, 0, 0}, 2.1f, Physics::kAllLayers, {"target", "wall"}},
        {"JustShort", {7.5f, 0, 0}, 1.9f, Physics::kAllLayers, {}},
        {"MaskedOut", {7.5f, 0, 0}, 2.1f, ~1024, {"target"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryScene, OverlapReportsEachColliderOnce) {
    GameObject* hero = GameObject::Create("hero");
    Body(hero, true);
    // The three balls overlap each other and share one body, yet each counts as its own collider
    // and none is listed twice.
    for (int i = 0; i < 3; ++i) Ball("part", Vector3(0, 0, i * 0.2f), 0.5f)->transform()->SetParent(hero->transform());
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 0), 2.0f).size(), 3u);
    // Turned by 45 degrees, the box of half size 3 reaches 3 * 1.414 = 4.24 along x, up to 9.24.
    // That stops short of the ball at 9.5, leaving just the wall.
    EXPECT_EQ(Physics::OverlapBox(Vector3(5, 0, 0), Vector3(3, 3, 3), Quaternion::Euler(0, 45, 0)).size(), 1u);
}

// Queries keep to the colliders that moved since the last one: a collider moved through any
// link of its chain, right after a query, is found where it now is and no longer where it was.
TEST_F(QueryScene, AColliderMovedRightAfterAQueryIsFoundWhereItNowIs) {
    Transform* top = GameObject::Create("top")->transform();
    Transform* mid = GameObject::Create("mid", top)->transform();
    GameObject* ball = Ball("ball", Vector3(0, 20, 0), 0.25f);
    // Keeps its world position when parented, so it starts at y = 20, far above the parents'
    // origin; even a turn of the grandparent then moves it a long way.
    ball->transform()->SetParent(mid, true);
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();
    elsewhere->SetPosition(Vector3(-30, 20, 0));
    // a kinematic cart on a rail, with a trigger riding on it and a solid part
    Transform* rail = GameObject::Create("rail")->transform();
    GameObject* cart = GameObject::Create("cart", rail);
    Body(cart, true);
    GameObject* rider = Ball("rider", Vector3(0, 40, 0), 0.25f, true);
    rider->transform()->SetParent(cart->transform(), true);
    GameObject* seat = Ball("seat", Vector3(0, 40, 3), 0.25f);
    seat->transform()->SetParent(cart->transform(), true);

    // Looks with a tiny sphere and compares by name, so the names in this scene have to be unique.
    auto finds = [](GameObject* go, Vector3 at) {
        auto names = Names(Physics::OverlapSphere(at, 0.1f));
        return std::find(names.begin(), names.end(), go->name()) != names.end();
    };
    struct Move {
        const char* name;
        std::function<void()> apply;
        std::vector<GameObject*> moved;
    };
    // The moves build on each other and their order matters: the ball has to hang under
    // `elsewhere` before moving `elsewhere` can carry it. Between them they cover the collider
    // itself, a parent, a grandparent, a new parent and a body moved from above.
    const std::vector<Move> moves = {
        {"the ball itself", [&] { ball->transform()->Translate(Vector3(2, 0, 0), Space::World); }, {ball}},
        {"its parent", [&] { mid->Translate(Vector3(0, 0, 2), Space::World); }, {ball}},
        {"its grandparent turns", [&] { top->Rotate(Vector3(0, 0, 40), Space::World); }, {ball}},
        {"the ball, then its grandparent",
         [&] {
             ball->transform()->SetLocalPosition(ball->transform()->localPosition() + Vector3(1, 0, 0));
             top->Translate(Vector3(0, 3, 0), Space::World);
         },
         {ball}},
        {"its parent goes under another", [&] { mid->SetParent(elsewhere, false); }, {ball}},
        {"the new grandparent moves", [&] { elsewhere->Translate(Vector3(0, 0, -4), Space::World); }, {ball}},
        {"the rail carries the cart", [&] { rail->Translate(Vector3(3, 0, 0), Space::World); }, {rider, seat}},
        {"the cart turns on the rail", [&] { cart->transform()->Rotate(Vector3(90, 0, 0), Space::World); },
         {rider, seat}},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        std::vector<Vector3> before;
        for (GameObject* go : move.moved) {
            before.push_back(go->transform()->position());
            // More than a precondition: this query brings physics up to date, so the move that
            // follows has to be noticed as a new change.
            ASSERT_TRUE(finds(go, before.back())) << go->name() << " where it stands before the move";
        }
        move.apply();
        for (size_t i = 0; i < move.moved.size(); ++i) {
            GameObject* go = move.moved[i];
            const Vector3 now = go->transform()->position();
            // The ball's radius and the probe's add up to 0.35, so after a move of more than 0.5
            // the old spot is certain to be clear of it.
            ASSERT_GT(Vector3::Distance(now, before[i]), 0.5f) << go->name() << " (the move is too short to tell)";
            EXPECT_TRUE(finds(go, now)) << go->name() << " where it stands now";
            EXPECT_FALSE(finds(go, before[i])) << go->name() << " where it stood";
        }
    }
}
