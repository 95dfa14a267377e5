/*
 * Tests three components that react to the player's userIntroStep, with one table of cases for
 * each. Every case builds a fresh ProfileWorld, writes the step into its profile, sets up the
 * component and reads back what became of the objects. The destroy and material components are
 * added to an inactive object and configured there; the object is switched on last, so that their
 * fields are filled before the component comes to life. The hiding component is given no fields,
 * so its object is active from the start.
 */
#include "screens/home/SuperIntro.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

using testing_support::ProfileWorld;

// Each comparison with step 8, against the steps around it: the objects go where it holds.
TEST(SuperIntroDestroy, EachComparisonDestroysItsObjectsWhereItHolds) {
    struct Case {
        const char* name;
        // A pointer to the member, so that one loop can set a different flag in each case; the
        // other four keep their defaults.
        bool SuperIntroDestroy::*flag;
        bool at7, at8, at9;  // destroyed at steps 7, 8 and 9
    };
    const Case cases[] = {
        {"equal", &SuperIntroDestroy::equal, false, true, false},
        {"largeEqual", &SuperIntroDestroy::largeEqual, false, true, true},
        {"large", &SuperIntroDestroy::large, false, false, true},
        {"lessEqual", &SuperIntroDestroy::lessEqual, true, true, false},
        {"less", &SuperIntroDestroy::less, true, false, false},
    };
    for (const Case& c : cases) {
        for (auto [step, destroyed] : {std::pair{7, c.at7}, std::pair{8, c.at8}, std::pair{9, c.at9}}) {
            SCOPED_TRACE(testing::Message() << c.name << " at step " << step);
            ProfileWorld world;
            world.profile->userIntroStep = step;
            eng::GameObject* first = eng::GameObject::Create("First");
            eng::GameObject* second = eng::GameObject::Create("Second");
            // watched through handles: a destroyed object's pointer is not to be read
            eng::Handle<eng::GameObject> a = first, b = second;
            eng::GameObject* holder = eng::GameObject::Create("Holder");
            holder->SetActive(false);
            auto* rule = holder->AddComponent<SuperIntroDestroy>();
            rule->introStep = 8;
            rule->*c.flag = true;
            // The null in the middle has to be stepped over without ending the walk: second comes
            // after it and must be destroyed just like first.
            rule->destroyObject = {first, nullptr, second};
            holder->SetActive(true);
            world.tw.RunFrames(1);
            EXPECT_EQ(!a, destroyed);
            EXPECT_EQ(!b, destroyed);
        }
    }
}

TEST(SuperIntroDisable, HidesItsObjectWhileTheIntroRuns) {
    struct Case {
        const char* name;
        bool profile;
        int step;
        bool shown;
    };
    const Case cases[] = {{"NewPlayer", true, -11, false}, {"GuidedTaps", true, 5, false}, {"GuideDone", true, 7, false},
                          {"HomeComplete", true, 8, true}, {"Later", true, 9, true},      {"NoProfile", false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileWorld world;
        world.profile->userIntroStep = c.step;
        // Step 0 with a profile would fall among the hidden steps, so a door still shown here
        // proves that the missing profile decides.
        if (!c.profile) SaveDataManager::UpdateUserProfile(nullptr);
        eng::GameObject* door = eng::GameObject::Create("Door");
        door->AddComponent<SuperIntroDisable>();
        world.tw.RunFrames(1);
        EXPECT_EQ(door->activeSelf(), c.shown);
    }
}

TEST(SuperIntroStepChangeMaterial, TakesTheFirstLookBelowItsStepAndTheSecondFromIt) {
    struct Case {
        int step;
        bool first;
    };
    for (const Case& c : {Case{2, true}, Case{4, true}, Case{5, false}, Case{9, false}}) {
        SCOPED_TRACE(c.step);
        ProfileWorld world;
        world.profile->userIntroStep = c.step;
        eng::GameObject* thing = eng::GameObject::Create("Thing");
        thing->SetActive(false);
        auto* look = thing->AddComponent<SuperIntroStepChangeMaterial>();
        look->introStep = 5;
        // The empty slot must not shift the others: material 2 still takes colour 2 of each list,
        // blue below step 5 and yellow from it.
        look->material = {std::make_shared<eng::Material>(), nullptr, std::make_shared<eng::Material>()};
        look->materialColor = {eng::Color(1, 0, 0, 1), eng::Color(0, 1, 0, 1), eng::Color(0, 0, 1, 1)};
        look->materialColor2 = {eng::Color(0.5f, 0.5f, 0.5f, 1), eng::Color(0, 0, 0, 1), eng::Color(1, 1, 0, 1)};
        thing->SetActive(true);
        const eng::Color want0 = c.first ? eng::Color(1, 0, 0, 1) : eng::Color(0.5f, 0.5f, 0.5f, 1);
        const eng::Color want2 = c.first ? eng::Color(0, 0, 1, 1) : eng::Color(1, 1, 0, 1);
        EXPECT_EQ(look->material[0]->color(), want0);
        EXPECT_EQ(look->material[2]->color(), want2);
        // shown again after the step moved on: the look follows
        thing->SetActive(false);
        // Crosses to the other side of step 5: cases 2 and 4 go on to 5, cases 5 and 9 go back to
        // 2, so the change is tried in both directions.
        world.profile->userIntroStep = c.first ? 5 : 2;
        thing->SetActive(true);
        EXPECT_EQ(look->material[0]->color(), c.first ? eng::Color(0.5f, 0.5f, 0.5f, 1) : eng::Color(1, 0, 0, 1));
    }
}

}  // namespace
