/*
 * Checks that prefab instances built ahead of their use cannot be told from ones built on demand.
 * Warm fills the stock, Instantiate takes from it when no parent is given, and the world fills it
 * up again between frames. Part counts wakings and ends, which must not happen while an instance
 * is held. Worlds with an equal seed serve as a measure of whether building ahead disturbed the
 * random sequence.
 */
#include <gtest/gtest.h>

#include "platform/core/TemplateStock.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {
// Counts the wakings and the ends of its kind.
class Part final : public Behaviour {
public:
    // Both counts are shared by all worlds in the program, so a test sets them to zero before the
    // steps it measures.
    static inline int awakened = 0;
    static inline int destroyed = 0;

protected:
    void Awake() override { ++awakened; }
    void OnDestroy() override { ++destroyed; }
};

// Puts one Part on the root and one on the child, so a whole instance adds two to either count.
// The ball's offset of 1 in height shows later whether children follow the placed root.
void Shot(GameObject& root) {
    root.AddComponent<Part>();
    GameObject* ball = GameObject::Create("Ball", root.transform());
    ball->transform()->SetLocalPosition({0, 1, 0});
    ball->AddComponent<Part>();
}

Prefab ShotTemplate() {
    Resources::RegisterTemplate("Tests/Stock/Shot", Shot);
    return Resources::LoadTemplate("Tests/Stock/Shot");
}

// Each call moves the current world's sequence on by a draw, so worlds are comparable only if they
// called it equally often.
int NextDraws() { return Random::Range(0, 1000000); }
}  // namespace

TEST(TemplateStock, InstancesBuiltAheadStayOutOfTheWorld) {
    // This world never sees the stock. It supplies the draw and the object count that a world with
    // seed 7 has when nothing was built ahead.
    TestWorld reference({.seed = 7});
    const int expectedDraw = NextDraws();
    const int objectsBefore = reference.world().objectCount();

    TestWorld tw({.seed = 7});
    Part::awakened = Part::destroyed = 0;
    const Prefab shot = ShotTemplate();
    TemplateStock::Warm(shot, 3);
    auto& stock = tw.world().GetSystem<TemplateStock>();
    EXPECT_EQ(stock.held(shot), 3);
    EXPECT_EQ(tw.world().objectCount(), objectsBefore);
    EXPECT_TRUE(tw.world().ObjectsNamed("Shot(Clone)").empty());
    EXPECT_TRUE(tw.world().ObjectsNamed("Ball").empty());
    // The argument true asks for inactive objects as well, so the held instances must be absent
    // altogether and not just switched off.
    EXPECT_TRUE(tw.world().FindObjectsOfType<Part>(true).empty());
    EXPECT_EQ(Part::awakened, 0);
    // the world's random sequence is where it was
    EXPECT_EQ(NextDraws(), expectedDraw);

    tw.RunFrames(2);
    EXPECT_EQ(Part::awakened, 0);
    stock.Clear();
    // The stock refills between frames, so one is run here to show that a cleared stock stays
    // empty.
    tw.RunFrames(1);
    EXPECT_EQ(stock.held(shot), 0);
    EXPECT_EQ(tw.world().objectCount(), objectsBefore);
    EXPECT_EQ(Part::destroyed, 0) << "an instance that never woke gets no end";
}

TEST(TemplateStock, ATakenInstanceIsTheOneTheTemplateWouldMakeNow) {
    TestWorld tw;
    Part::awakened = 0;
    const Prefab shot = ShotTemplate();
    TemplateStock::Warm(shot, 2);
    // Made after the stock but before an instance is taken. The taken one must still come later in
    // numbering and listing, as if it had just been built.
    GameObject* madeBetween = GameObject::Create("Between");

    GameObject* taken = shot.Instantiate({3, 0, 4}, Quaternion::identity());
    ASSERT_NE(taken, nullptr);
    auto& stock = tw.world().GetSystem<TemplateStock>();
    EXPECT_EQ(stock.held(shot), 1);
    EXPECT_EQ(taken->name(), "Shot(Clone)");
    EXPECT_TRUE(taken->activeInHierarchy());
    // Both Parts woke on being taken, while those of the instance still held did not.
    EXPECT_EQ(Part::awakened, 2);
    EXPECT_EQ(taken->transform()->position(), (Vector3{3, 0, 4}));
    Transform* ball = taken->transform()->Find("Ball");
    ASSERT_NE(ball, nullptr);
    // The root at (3, 0, 4) plus the local offset (0, 1, 0).
    EXPECT_EQ(ball->position(), (Vector3{3, 1, 4}));
    // numbered and listed after everything made before it
    EXPECT_GT(taken->GetInstanceID(), madeBetween->GetInstanceID());
    EXPECT_GT(ball->gameObject()->GetInstanceID(), taken->GetInstanceID());
    EXPECT_GT(taken->GetComponent<Part>()->GetInstanceID(), madeBetween->GetInstanceID());
    const auto all = tw.world().AllObjects();
    // Guards the index all.size() - 2 below, which would wrap around for a shorter list.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], taken);
    EXPECT_EQ(all.back(), ball->gameObject());
    EXPECT_EQ(tw.world().ObjectsNamed("Shot(Clone)"), std::vector<GameObject*>{taken});
    EXPECT_EQ(tw.world().FindObjectsOfType<Part>().size(), 2u);

    // the stock builds itself back up between frames, and an instance put under a parent is built there
    tw.RunFrames(1);
    EXPECT_EQ(stock.held(shot), 2);
    GameObject* under = shot.Instantiate(madeBetween->transform());
    // No frame has run since the last check, so an unchanged 2 means that nothing was taken from
    // the stock.
    EXPECT_EQ(stock.held(shot), 2);
    EXPECT_EQ(under->transform()->parent(), madeBetween->transform());
    // a taken instance ends as a made one does
    Part::destroyed = 0;
    Object::Destroy(taken);
    tw.RunFrames(1);
    EXPECT_EQ(Part::destroyed, 2);
}

// Such builders have effects beyond their own instance, so building them early would change what
// the world does later. The stock refuses them, and each instance is built when it is asked for.
TEST(TemplateStock, BuildersThatDrawOrNestAreBuiltAtTheirUse) {
    struct Case {
        const char* name;
        Prefab::Builder builder;
    };
    Resources::RegisterTemplate("Tests/Stock/Inner", [](GameObject& root) { root.AddComponent<Part>(); });
    const Case cases[] = {
        {"draws a random number", [](GameObject& root) {
             root.AddComponent<Part>();
             root.transform()->SetLocalPosition({Random::Range(0.0f, 5.0f), 0, 0});
         }},
        {"makes another template", [](GameObject& root) {
             Resources::LoadTemplate("Tests/Stock/Inner").Instantiate(root.transform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld reference({.seed = 3});
        const int expectedDraw = NextDraws();
        TestWorld tw({.seed = 3});
        Resources::RegisterTemplate("Tests/Stock/Odd", c.builder);
        const Prefab odd = Resources::LoadTemplate("Tests/Stock/Odd");
        TemplateStock::Warm(odd, 4);
        auto& stock = tw.world().GetSystem<TemplateStock>();
        EXPECT_TRUE(stock.refused(odd));
        EXPECT_EQ(stock.held(odd), 0);
        tw.RunFrames(1);
        // Warm was asked for four instances and a frame has passed, yet the sequence must be where
        // an untouched world has it, even for the builder that draws.
        EXPECT_EQ(NextDraws(), expectedDraw);
        Part::awakened = 0;
        ASSERT_NE(odd.Instantiate(), nullptr);
        // Either builder ends up with a single Part: the first on its own root, the second through
        // the inner template.
        EXPECT_EQ(Part::awakened, 1);
    }
}
