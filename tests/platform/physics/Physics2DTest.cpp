/*
 * Checks 2D triggers and 2D shape tests. The SkillArea tests move an icon with a kinematic body in
 * and out of a trigger box, run frames, and compare the journal that both objects write to. The
 * last test runs no frames and asks the colliders directly whether they touch. Trigger events come
 * out of the frames, so a moved icon reports nothing until frames have run.
 */
#include <gtest/gtest.h>

#include "platform/physics/Physics2D.h"
#include "PhysicsTestKit.h"

using namespace eng;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

class Receiver2D : public Behaviour, public TriggerReceiver2D {
public:
    // The journal is borrowed and shared by the receivers of a scene, so its lines also show the
    // order in which the two sides were told.
    explicit Receiver2D(Lines* j) : journal(j) {}
    Lines* journal;
    void OnTriggerEnter2D(Collider2D* other) override { journal->push_back(name() + " enter " + other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { journal->push_back(name() + " exit " + other->name()); }
};

// the skill area of the battle screen and an icon dragged over it
class SkillArea : public ::testing::Test {
protected:
    void SetUp() override {
        // The area covers x from -2 to 2 and y from -1 to 1, and the icon starts well outside it
        // at x = 10.
        area = GameObject::Create("area");
        auto* box = area->AddComponent<BoxCollider2D>();
        box->set_size(Vector2(4, 2));
        box->set_isTrigger(true);
        area->AddComponent<Receiver2D>(&journal);
        icon = GameObject::Create("icon");
        icon->transform()->SetPosition(Vector3(10, 0, 0));
        icon->AddComponent<CircleCollider2D>()->set_radius(0.5f);
        icon->AddComponent<Rigidbody2D>()->set_isKinematic(true);
        icon->AddComponent<Receiver2D>(&journal);
    }
    // Declared before the world so that it is destroyed after it: the receivers living there hold
    // a pointer to it.
    Lines journal;
    TestWorld tw{physics_test::OneStepFrames()};
    GameObject* area = nullptr;
    GameObject* icon = nullptr;
};

}  // namespace

TEST_F(SkillArea, DraggingIntoTheAreaEntersOnceAndLeavingExits) {
    tw.RunFrames(1);
    // The nearest point of the area is (2, 0.9), 0.4 away and within the radius of 0.5. Three
    // frames are run to show that staying inside does not enter again.
    icon->transform()->SetPosition(Vector3(2.4f, 0.9f, 0));  // the circle reaches the corner region
    tw.RunFrames(3);
    EXPECT_EQ(journal, (Lines{"area enter icon", "icon enter area"}));
    // Now the nearest point is the corner (2, 1), about 0.98 away, so the circle has left even
    // though it moved by just 1.
    icon->transform()->SetPosition(Vector3(2.4f, 1.9f, 0));
    tw.RunFrames(1);
    EXPECT_EQ(journal, (Lines{"area enter icon", "icon enter area", "area exit icon", "icon exit area"}));
}

TEST_F(SkillArea, DisablingTheIconInsideExitsOnce) {
    icon->transform()->SetPosition(Vector3(0, 0, 0));
    tw.RunFrames(1);
    // Drops the enter lines so that only what follows the disabling is compared.
    journal.clear();
    icon->SetActive(false);
    tw.RunFrames(2);
    // The area is told, but the icon is inactive by then and its own receiver hears nothing.
    EXPECT_EQ(journal, (Lines{"area exit icon"}));
}

TEST_F(SkillArea, WithoutABodyNothingReports) {
    icon->GetComponent<Rigidbody2D>()->set_enabled(false);
    icon->transform()->SetPosition(Vector3(0, 0, 0));
    tw.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    // Both colliders are still there for queries; it is the events that need an enabled body.
    EXPECT_EQ(Physics2D::OverlapPointAll(Vector2(0.1f, 0.1f)).size(), 2u);
}

TEST_F(SkillArea, IgnoredLayersDoNotReport) {
    icon->set_layer(5);
    // The area was never given a layer, so it is on layer 0 and the pair (0, 5) covers it and the
    // icon.
    Physics2D::IgnoreLayerCollision(0, 5);
    icon->transform()->SetPosition(Vector3(0, 0, 0));
    tw.RunFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST(Collider2D, RotatedBoxesAndCirclesTouchByTheirShapes) {
    TestWorld tw;
    GameObject* a = GameObject::Create("a");
    a->AddComponent<BoxCollider2D>()->set_size(Vector2(2, 2));
    a->transform()->SetRotation(Quaternion::Euler(0, 0, 45));  // a diamond reaching 1.414 along x
    GameObject* b = GameObject::Create("b");
    auto* box = b->AddComponent<BoxCollider2D>();
    GameObject* c = GameObject::Create("c");
    c->AddComponent<CircleCollider2D>()->set_radius(0.5f);
    // The box and the circle both reach 0.5 to the side. At x = 1.85 they begin at 1.35, inside
    // the tip at 1.414; at 1.95 they begin at 1.45 and miss it. In the last case the box's near
    // corner (1.1, 1.1) lies within the diamond's bounding box, but the diamond ends where x + y =
    // 1.414, so a test of bounds alone would wrongly report a touch.
    struct Case {
        const char* name;
        Vector3 boxAt, circleAt;
        bool boxTouches, circleTouches;
    } cases[] = {
        {"alongTheDiagonal", {1.85f, 0, 0}, {1.85f, 0, 0}, true, true},
        {"beyondTheTip", {1.95f, 0, 0}, {1.95f, 0, 0}, false, false},
        {"offTheCornerOfTheBoundingBox", {1.6f, 1.6f, 0}, {1.3f, 1.3f, 0}, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        b->transform()->SetPosition(k.boxAt);
        c->transform()->SetPosition(k.circleAt);
        EXPECT_EQ(a->GetComponent<Collider2D>()->IsTouching(*box), k.boxTouches);
        EXPECT_EQ(a->GetComponent<Collider2D>()->IsTouching(*c->GetComponent<Collider2D>()), k.circleTouches);
    }
    EXPECT_NEAR(a->GetComponent<Collider2D>()->bounds().size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_TRUE(a->GetComponent<Collider2D>()->OverlapPoint(Vector2(1.3f, 0)));
    // 0.9 + 0.9 = 1.8 is past the slanted edge at 1.414, though the point is inside the bounds.
    EXPECT_FALSE(a->GetComponent<Collider2D>()->OverlapPoint(Vector2(0.9f, 0.9f)));
}
