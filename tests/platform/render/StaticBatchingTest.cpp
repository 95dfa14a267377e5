#include "platform/render/StaticBatching.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

class StaticBatchingFixture : public testing::Test {
protected:
    TestWorld tw;
    GameObject* root = nullptr;
    GameObject* branch = nullptr;
    void SetUp() override {
        tw.world().set_drawsIntoNothing(false);  // these frames are looked at
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 5, -10});
        cam->transform()->SetEulerAngles({20, 0, 0});
        cam->AddComponent<Camera>();
        root = GameObject::Create("Room");
        root->transform()->SetPosition({1, 0, 2});
        branch = GameObject::Create("Walls", root->transform());
    }
    GameObject* Part(Vector3 at, Color color) {
        return CreatePrimitive(PrimitiveType::Cube, "Part", branch->transform(), at, Vector3::one(), color);
    }
    int Draws() {
        tw.RunFrames(1);
        return static_cast<const NullRenderBackend&>(World::Get().GetSystem<RenderSystem>().backend()).lastFrame().meshDraws;
    }
};

}  // namespace

TEST_F(StaticBatchingFixture, PartsOfOneLookAreDrawnAsOneMeshInTheirOwnColoursAndPlaces) {
    GameObject* red = Part({0, 0, 0}, Color::red());
    Part({2, 0, 0}, Color::blue());
    red->AddComponent<BoxCollider>();
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(CombineStaticMeshes(*root, {branch->transform()}), 2);
    EXPECT_EQ(Draws(), 1);
    EXPECT_TRUE(red->GetComponent<BoxCollider>()->enabled()) << "the parts keep what they stand for";
    auto* joined = root->transform()->Find("StaticBatches")->GetChild(0)->gameObject();
    const Mesh& mesh = *joined->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh.vertices.size(), 48u);
    // the colours went into the vertices, and the material that draws them is white
    EXPECT_EQ(mesh.colors.front(), Color::red());
    EXPECT_EQ(mesh.colors.back(), Color::blue());
    EXPECT_EQ(joined->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::white());
    // the second cube sits 2 m east of the first in the room's own space
    const Bounds b = mesh.bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, 2.5f, 1e-5f);
}

TEST_F(StaticBatchingFixture, PartsThatMoveChangeOrDifferStayOnTheirOwn) {
    Part({0, 0, 0}, Color::white());
    Part({1, 0, 0}, Color::white());
    // a part with a behaviour of its own may move or switch off
    Part({2, 0, 0}, Color::white())->AddComponent<Camera>()->set_enabled(false);
    // a part with overrides is coloured at draw time
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    Part({3, 0, 0}, Color::white())->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    // a see-through part is drawn after the solid ones
    Part({4, 0, 0}, Color(1, 1, 1, 0.5f));
    // a switched-off part stays off
    Part({5, 0, 0}, Color::white())->SetActive(false);
    EXPECT_EQ(CombineStaticMeshes(*root, {branch->transform()}), 2);
    EXPECT_EQ(Draws(), 1 + 2 + 1) << "the joined two, the overridden and the see-through ones";
}

TEST_F(StaticBatchingFixture, TheRootJoinsItsBranchesOnItsFirstFrame) {
    Part({0, 0, 0}, Color::white());
    Part({1, 0, 0}, Color::white());
    auto* batching = root->AddComponent<StaticBatchRoot>();
    batching->branches = {"Walls", "Missing"};
    EXPECT_EQ(batching->joined(), 0);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(batching->joined(), 2);
}
