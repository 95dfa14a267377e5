/*
 * Checks the tree of transforms and what game objects derive from it: lookup by name, world poses,
 * activity, layers, component searches and messages. Each test builds a TestWorld, links a few
 * objects through their transforms and reads the results directly, without running a frame.
 * Changes to a parent must therefore be visible to its descendants on the very next read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

TEST(Transform, FindsChildrenByNameAndPathIncludingInactiveOnes) {
    TestWorld tw;
    GameObject* root = GameObject::Create("Player");
    GameObject* body = GameObject::Create("Body", root->transform());
    GameObject* hand = GameObject::Create("Hand_R", body->transform());
    // Hides the hand too, since its parent is inactive; the transform searches below must still
    // find both, unlike the scene search at the end.
    body->SetActive(false);
    EXPECT_EQ(root->transform()->Find("Body"), body->transform());
    EXPECT_EQ(root->transform()->Find("Body/Hand_R"), hand->transform());
    EXPECT_EQ(root->transform()->Find("Hand_R"), nullptr) << "a plain name searches direct children only";
    EXPECT_EQ(root->transform()->FindDeep("Hand_R"), hand->transform());
    EXPECT_EQ(root->transform()->Find("Body/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Hand_R"), nullptr) << "the scene search skips inactive objects";
}

TEST(Transform, WorldPoseFollowsTheParent) {
    TestWorld tw;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0,
    // 0), then moved by 10 to x = 12, z = 0.
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    child->transform()->SetParent(nullptr, true);
    p = child->transform()->position();
    EXPECT_NEAR(p.x, 12, 1e-4) << "world pose kept when re-parenting";
    // Without a parent, the child has to carry the factor of 2 in its own local scale to keep its
    // world size.
    EXPECT_NEAR(child->transform()->lossyScale().x, 2, 1e-4);
}

// The world matrix is kept between reads: every change along the chain, or of the chain itself,
// must reach the descendants' matrices, which are checked against the poses computed afresh.
TEST(Transform, WorldMatrixFollowsEveryChangeAlongTheChain) {
    TestWorld tw;
    Transform* top = GameObject::Create("top")->transform();
    Transform* mid = GameObject::Create("mid", top)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition({-3, 1, 2});
    other->SetRotation(Quaternion::Euler(30, 0, 10));
    mid->SetLocalPosition({0, 1, 0});
    leaf->SetLocalPosition({1, 0, 2});
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another, so their order matters: once the middle is under the other
    // object, moving the top no longer reaches it, and the leaf feels the top again only after it
    // is moved there.
    const std::vector<Change> changes = {
        {"top moves", [&] { top->SetPosition({5, 0, 0}); }},
        {"middle turns", [&] { mid->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
        {"top grows", [&] { top->SetLocalScale({2, 1, 3}); }},
        {"middle moves under another", [&] { mid->SetParent(other, false); }},
        {"the other turns", [&] { other->Rotate({0, 45, 0}); }},
        {"leaf goes to the top keeping its pose", [&] { leaf->SetParent(top, true); }},
        {"top moves again", [&] { top->Translate({0, 0, 4}); }},
        {"leaf goes back to the root", [&] { leaf->SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        (void)leaf->localToWorldMatrix();  // read first, so a stale copy would show
        change.apply();
        // These two are the ones that get a parent in this test, so their matrices depend on
        // transforms other than their own.
        for (Transform* t : {mid, leaf}) {
            // A point away from the origin is used because the origin would show a wrong
            // translation but hide a wrong rotation or scale.
            const Vector3 fromMatrix = t->localToWorldMatrix().MultiplyPoint3x4({0.5f, -1, 2});
            const Vector3 fresh = t->TransformPoint({0.5f, -1, 2});
            EXPECT_NEAR(Vector3::Distance(fromMatrix, fresh), 0, 1e-4f) << t->name();
        }
    }
}

TEST(Transform, ReparentingRefusesCyclesAndUpdatesActivity) {
    TestWorld tw;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    // Here b is already a child of a, so this would close a loop; the call must leave a at the
    // root and log an error.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(tw.log().Contains("its own ancestor", LogLevel::Error));

    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    b->transform()->SetParent(hidden->transform());
    // Activity in the hierarchy combines the object's own flag with those of its ancestors, so b
    // turns inactive by moving under a hidden parent while its own flag stays set.
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
}

TEST(GameObject, TagsLayersAndComponentQueries) {
    struct Part : Behaviour {};
    TestWorld tw;
    LayerMask::Define(8, "Player");
    LayerMask::Define(9, "Enemy");
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // A mask has one bit for each layer number: layers 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy"}), (1 << 8) | (1 << 9));
    GameObject* hero = GameObject::Create("hero");
    hero->set_tag("Player");
    GameObject* weapon = GameObject::Create("weapon", hero->transform());
    auto* part = weapon->AddComponent<Part>();
    hero->SetLayerRecursively(8);
    // The layer was set on the parent, so this shows that it was passed down to the child.
    EXPECT_EQ(weapon->layer(), 8);
    EXPECT_EQ(GameObject::FindWithTag("Player"), hero);
    // The hero has no Part itself, so the search has to go down to the weapon.
    EXPECT_EQ(hero->GetComponentInChildren<Part>(), part);
    // The upward search starts at the component's own object, which is why the part finds itself.
    EXPECT_EQ(part->GetComponentInParent<Part>(), part);
    EXPECT_EQ(tw.world().FindObjectOfType<Part>(), part);
}

TEST(GameObject, SendMessageReachesRegisteredReceivers) {
    struct Receiver : Behaviour {
        std::string got;
        void Awake() override {
            // The handler reads the argument as a string, and std::get throws if the message
            // carries another type. It also captures this, so it must not be called after the
            // receiver is gone.
            RegisterMessage("EnableProjectile", [this](const MessageArg& a) { got = std::get<std::string>(a); });
        }
    };
    TestWorld tw;
    GameObject* go = GameObject::Create("g");
    auto* r = go->AddComponent<Receiver>();
    // No frame has run yet, so this relies on AddComponent having called Awake, where the handler
    // is registered.
    EXPECT_TRUE(go->SendMessage("EnableProjectile", std::string("left")));
    EXPECT_EQ(r->got, "left");
    // The result tells whether a receiver was found; an unknown name gives false.
    EXPECT_FALSE(go->SendMessage("NoSuchReceiver"));
}
