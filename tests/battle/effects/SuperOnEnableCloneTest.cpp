/*
 * Checks the component that lays a row of copies of one object when it is enabled. The copies are
 * found again by tag and name, then compared with the original's local position plus a growing
 * multiple of the step. The cloner's life is covered too: by default it removes itself after
 * laying its row, with destroyMe off it lays another at each enabling, and a copy that carries a
 * cloner must not start a row.
 */
#include <gtest/gtest.h>

#include "battle/effects/SuperOnEnableClone.h"
#include "platform/core/ObjectCopy.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {
// What the copies must carry: a component the lantern's builder adds.
class Glow final : public eng::Behaviour {};

void Lantern(eng::GameObject& root) { root.AddComponent<Glow>(); }

// A copy keeps the original's tag but has "(Clone)" added to its name, so the tag finds both and
// the name tells them apart.
std::vector<eng::GameObject*> Copies(const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("Lantern"))
        if (go->name() == name) out.push_back(go);
    return out;
}
}  // namespace

// cloneTimes counts the steps, not the copies: 0 still gives one copy at the original's place, and
// 3 gives four.
TEST(SuperOnEnableClone, LaysCloneTimesPlusOneCopiesAtEvenSteps) {
    struct Case {
        int cloneTimes;
        eng::Vector3 distance;
    };
    for (const Case c : {Case{0, {0, 0, 0}}, Case{2, {1.5f, 0, 0}}, Case{3, {0, 0, -2}}}) {
        SCOPED_TRACE(c.cloneTimes);
        TestWorld tw;
        eng::GameObject* parent = eng::GameObject::Create("Street");
        // Moved away from the origin so that local and world position differ: the lantern stands
        // at (11, 2, 3) in the world, but the copies are expected at (1, 2, 3).
        parent->transform()->SetPosition({10, 0, 0});
        eng::GameObject* lantern = eng::BuildObject("Lantern", Lantern, parent->transform());
        lantern->set_tag("Lantern");
        lantern->transform()->SetLocalPosition({1, 2, 3});

        auto* holder = eng::GameObject::Create("Row");
        holder->SetActive(false);
        auto* clone = holder->AddComponent<SuperOnEnableClone>();
        clone->cloneObject = lantern;
        clone->cloneTimes = c.cloneTimes;
        clone->distance = c.distance;
        holder->SetActive(true);

        EXPECT_EQ(clone->originalXYZ, (eng::Vector3{1, 2, 3}));
        std::vector<eng::GameObject*> copies = Copies("Lantern(Clone)");
        // Stops the test on a wrong count, because the loop below indexes the list up to
        // cloneTimes.
        ASSERT_EQ(static_cast<int>(copies.size()), c.cloneTimes + 1);
        for (int i = 0; i <= c.cloneTimes; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(copies[i]->transform()->parent(), nullptr);
            // With three steps of -2 along z the copies stand at z = 3, 1, -1 and -3; copy 0 has
            // no shift.
            EXPECT_EQ(copies[i]->transform()->localPosition(), eng::Vector3(1, 2, 3) + c.distance * static_cast<float>(i));
            EXPECT_NE(copies[i]->GetComponent<Glow>(), nullptr) << "copies carry the original's components";
        }
        tw.RunFrames(1);
        EXPECT_EQ(holder->GetComponent<SuperOnEnableClone>(), nullptr) << "the cloner removes itself";
        EXPECT_TRUE(holder->activeSelf()) << "but not its object";
        // The cloner is gone by now, so enabling the object again must leave the count as it was.
        holder->SetActive(false);
        holder->SetActive(true);
        EXPECT_EQ(static_cast<int>(Copies("Lantern(Clone)").size()), c.cloneTimes + 1);
    }
}

TEST(SuperOnEnableClone, KeptClonerLaysARowOnEveryEnable) {
    TestWorld tw;
    eng::GameObject* lantern = eng::BuildObject("Lantern", Lantern);
    lantern->set_tag("Lantern");
    auto* holder = eng::GameObject::Create("Row");
    holder->SetActive(false);
    auto* clone = holder->AddComponent<SuperOnEnableClone>();
    clone->cloneObject = lantern;
    clone->cloneTimes = 1;
    clone->destroyMe = false;
    holder->SetActive(true);
    holder->SetActive(false);
    holder->SetActive(true);
    // Two enablings with two copies each; the earlier row is not cleared away.
    EXPECT_EQ(Copies("Lantern(Clone)").size(), 4u);
}

TEST(SuperOnEnableClone, ACopyThatCarriesTheClonerLaysNoRowOfItsOwn) {
    TestWorld tw;
    // a lantern whose own cloner copies the lantern: each copy would copy again without end
    eng::GameObject* lantern = eng::BuildObject("Lantern", [](eng::GameObject& root) {
        root.set_tag("Lantern");
        root.AddComponent<Glow>();
        auto* cloner = root.AddComponent<SuperOnEnableClone>();
        // The cloner points at its own object, so each copy brings along a cloner of its own.
        cloner->cloneObject = &root;
        cloner->cloneTimes = 2;
    });
    tw.RunFrames(1);
    ASSERT_NE(lantern, nullptr);
    // Three is the one row of the original, cloneTimes 2 plus 1; rows laid by the copies would
    // raise the number.
    EXPECT_EQ(Copies("Lantern(Clone)").size(), 3u);
}
