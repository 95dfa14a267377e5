/*
 * Checks what a copied object takes from its source and what its builder makes anew. An object
 * made by a builder gets its components by running that builder again, while position, tag, layer
 * and active state follow the source. An object without one is copied as a bare hierarchy with a
 * warning, though children that have a builder still come out whole. A shared count of Awake calls
 * tells when the components of source and copy wake.
 */
#include <gtest/gtest.h>

#include "platform/core/ObjectCopy.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {
// Counts how many of itself were woken, and carries a setting the builder gives it.
class Counter final : public Behaviour {
public:
    // Shared by every instance and kept from test to test, so it has to be reset before a count is
    // compared.
    static inline int awakened = 0;
    int setting = 0;

protected:
    void Awake() override { ++awakened; }
};

// Makes two Counters, one on the root and one on the child, so each active object built from it
// adds 2 to the count. The different settings and the child's offset let a test tell the parts
// apart.
void Lantern(GameObject& root) {
    root.AddComponent<Counter>()->setting = 7;
    GameObject* flame = GameObject::Create("Flame", root.transform());
    flame->transform()->SetLocalPosition({0, 2, 0});
    flame->AddComponent<Counter>()->setting = 3;
}
}  // namespace

TEST(ObjectCopy, CopiesCarryTheComponentsTheirBuilderMakes) {
    struct Case {
        const char* name;
        // A function rather than a ready object, so that the source is made inside the world of
        // its own loop turn.
        std::function<GameObject*()> make;
    };
    const Case cases[] = {
        {"built object", [] { return BuildObject("Lantern", Lantern); }},
        {"template instance",
         [] {
             Resources::RegisterTemplate("Tests/Lantern", Lantern);
             return Resources::LoadTemplate("Tests/Lantern").Instantiate();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Counter::awakened = 0;
        GameObject* source = c.make();
        source->transform()->SetPosition({5, 0, -2});
        source->set_tag("Finish");
        source->set_layer(9);
        source->GetComponent<Counter>()->setting = 99;  // a change after building is the source's own
        ASSERT_TRUE(CopiesWhole(source));

        GameObject* copy = CopyObject(source);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), source->name() + "(Clone)");
        EXPECT_EQ(copy->transform()->parent(), nullptr);
        EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, -2}));
        EXPECT_EQ(copy->tag(), "Finish");
        EXPECT_EQ(copy->layer(), 9);
        ASSERT_NE(copy->GetComponent<Counter>(), nullptr);
        // 7 comes from the builder; had the component's state been copied, this would be 99.
        EXPECT_EQ(copy->GetComponent<Counter>()->setting, 7);
        ASSERT_EQ(copy->transform()->childCount(), 1);
        EXPECT_EQ(copy->transform()->GetChild(0)->localPosition(), (Vector3{0, 2, 0}));
        // Two Counters woke in the source and two in the copy.
        EXPECT_EQ(Counter::awakened, 4) << "the copy's components are woken as a template instance's are";
        EXPECT_TRUE(CopiesWhole(copy)) << "a copy can be copied again";
        EXPECT_FALSE(tw.log().Contains("copy", LogLevel::Warning));
    }
}

TEST(ObjectCopy, ObjectWithoutBuilderIsCopiedAsItsShapeAndSaysSo) {
    TestWorld tw;
    GameObject* source = GameObject::Create("Fence");
    source->AddComponent<Counter>();
    GameObject* post = GameObject::Create("Post", source->transform());
    post->transform()->SetLocalPosition({1, 0, 0});
    // Switched off to show that a child's own active flag is carried over even when no builder is
    // involved.
    post->SetActive(false);
    GameObject* lantern = BuildObject("Lantern", Lantern, source->transform());

    GameObject* copy = CopyObject(source);
    ASSERT_EQ(copy->transform()->childCount(), 2);
    EXPECT_EQ(copy->GetComponent<Counter>(), nullptr);
    // Children keep their order, so Post is at 0 and the lantern at 1. Post also keeps its plain
    // name, without the "(Clone)" that the root of a copy gets.
    const GameObject* postCopy = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(postCopy->name(), "Post");
    EXPECT_FALSE(postCopy->activeSelf());
    EXPECT_EQ(postCopy->transform()->localPosition(), (Vector3{1, 0, 0}));
    const GameObject* lanternCopy = copy->transform()->GetChild(1)->gameObject();
    EXPECT_NE(lanternCopy->GetComponent<Counter>(), nullptr) << "a child with a builder is copied whole";
    EXPECT_TRUE(CopiesWhole(lanternCopy));
    (void)lantern;
    EXPECT_TRUE(tw.log().Contains("'Fence' was not built by a builder: its copy has no components", LogLevel::Warning));
    // A null source gives null.
    EXPECT_EQ(CopyObject(nullptr), nullptr);
}

TEST(ObjectCopy, InactiveSourceGivesAnInactiveCopy) {
    TestWorld tw;
    Counter::awakened = 0;
    GameObject* source = BuildObject("Lantern", Lantern);
    // Switched off after building, so the source's two Counters have already woken. The copy
    // starts inactive and leaves the count at 2 until its activation raises it to 4.
    source->SetActive(false);
    GameObject* copy = CopyObject(source);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(Counter::awakened, 2) << "woken when first switched on, as any object";
    copy->SetActive(true);
    EXPECT_EQ(Counter::awakened, 4);
}
