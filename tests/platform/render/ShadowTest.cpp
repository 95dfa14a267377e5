/*
 * Checks the two ways a unit gets a shadow: the sun's shadow map, and a flat textured disc where
 * there is no map. The quality level and the sun's shadow mode together decide which is used, and
 * the tests read the result from built frames. The rest covers the disc's placement and the matrix
 * that carries world points into the map.
 */
#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A camera above and behind the origin looking down at it, a sun and a cube standing there.
class ShadowFixture : public testing::Test {
protected:
    TestWorld tw;
    Light* sun = nullptr;
    RenderSystem& render() { return World::Get().GetSystem<RenderSystem>(); }
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 12, -12});
        // From 12 up and 12 back, a pitch of 45 degrees aims the camera exactly at the origin.
        cam->transform()->SetEulerAngles({45, 0, 0});
        cam->AddComponent<Camera>();
        GameObject* light = GameObject::Create("Sun");
        light->transform()->SetEulerAngles({50, -30, 0});
        sun = light->AddComponent<Light>();
        CreatePrimitive(PrimitiveType::Cube)->transform()->SetPosition({0, 0.5f, 0});
    }
    // Blobs share the world batches with other geometry and are told apart by their disc texture.
    // Each is one quad, so a single blob counts as 2.
    int BlobTriangles(const FrameData& frame) {
        int n = 0;
        for (const auto& pass : frame.passes)
            for (const auto& batch : pass.world)
                if (batch.texture == BlobShadow::DiscTexture()) n += static_cast<int>(batch.vertices.size() / 3);
        return n;
    }
};

}  // namespace

// Levels outside the table are clamped and not refused: 5 gives the same 1024 as level 2, and -1
// the same 0 as level 0.
TEST(ShadowMapSize, GrowsWithTheQualityLevelAndIsNoneAtTheLowest) {
    EXPECT_EQ(ShadowMapSize(0), 0);
    EXPECT_EQ(ShadowMapSize(1), 512);
    EXPECT_EQ(ShadowMapSize(2), 1024);
    EXPECT_EQ(ShadowMapSize(5), 1024) << "levels past the top draw the top's";
    EXPECT_EQ(ShadowMapSize(-1), 0) << "an unset level draws no map";
}

TEST_F(ShadowFixture, TheSunCastsAMapAtEveryLevelButTheLowestWhereBlobsStandIn) {
    GameObject* unit = GameObject::Create("Unit");
    unit->transform()->SetPosition({2, 0, 1});
    unit->AddComponent<BlobShadow>();
    sun->shadows = LightShadows::Hard;
    struct Case {
        int level;
        int size;
        int blobTriangles;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{1, 512, 0}, Case{2, 1024, 0}}) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        const FrameData frame = render().BuildFrame();
        EXPECT_EQ(frame.shadow.size, c.size);
        // The field is an index into the frame's lights: 0 is the sun, the only light here, and -1
        // means that no light has a map.
        EXPECT_EQ(frame.shadow.light, c.size > 0 ? 0 : -1);
        EXPECT_EQ(BlobTriangles(frame), c.blobTriangles);
    }
    // a sun that casts none leaves the blobs at any level
    sun->shadows = LightShadows::None;
    QualitySettings::SetQualityLevel(2);
    // Level 2 would allow a map, so the missing one and the returned blob come from the sun's
    // setting alone.
    const FrameData frame = render().BuildFrame();
    EXPECT_EQ(frame.shadow.size, 0);
    EXPECT_EQ(BlobTriangles(frame), 2);
}

// The unit's scale of 2 doubles the distance from centre to edge, so radius is half the blob's
// side before scaling. The lift of 0.03 above the ground is not scaled.
TEST_F(ShadowFixture, TheBlobLiesFlatUnderItsUnitScaledWithIt) {
    GameObject* unit = GameObject::Create("Boss");
    unit->transform()->SetPosition({3, 0, -2});
    unit->transform()->SetLocalScale({2, 2, 2});
    auto* blob = unit->AddComponent<BlobShadow>();
    Vector3 c[4];
    blob->Corners(c);
    for (const Vector3& p : c) {
        EXPECT_NEAR(p.y, 0.03f, 1e-5f) << "just over the ground, under the feet";
        EXPECT_NEAR(std::abs(p.x - 3), 2 * blob->radius, 1e-4f);
        EXPECT_NEAR(std::abs(p.z + 2), 2 * blob->radius, 1e-4f);
    }
    Object::Destroy(unit);
    tw.RunFrames(1);
    EXPECT_EQ(BlobTriangles(render().BuildFrame()), 0) << "a destroyed unit leaves no blob behind";
}

TEST_F(ShadowFixture, TheSunsBoxHoldsWhatTheCameraLooksAt) {
    sun->shadows = LightShadows::Soft;
    QualitySettings::SetQualityLevel(2);
    const FrameData frame = render().BuildFrame();
    ASSERT_EQ(frame.shadow.size, 1024);
    // the ground the camera faces and what stands on it fall inside the map's clip box
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 2, 0), Vector3(8, 0, 8), Vector3(-8, 0, -6)}) {
        SCOPED_TRACE(p.x * 100 + p.z);
        // The matrix takes world points to a box from -1 to 1 on each axis; a point outside it
        // would have no place in the map.
        const Vector3 clip = frame.shadow.lightViewProjection.MultiplyPoint(p);
        EXPECT_LT(std::abs(clip.x), 1.0f);
        EXPECT_LT(std::abs(clip.y), 1.0f);
        EXPECT_LT(std::abs(clip.z), 1.0f);
    }
    // what is higher along the sun's way lies nearer the map
    const Vector3 dir = frame.lights[0].direction.normalized();
    const float low = frame.shadow.lightViewProjection.MultiplyPoint(Vector3::zero()).z;
    // The direction is the way the light travels, so -3 times it is a point three units back
    // towards the sun. A smaller z means nearer to the light, which is what lets it shade the
    // point below.
    const float high = frame.shadow.lightViewProjection.MultiplyPoint(dir * -3.0f).z;
    EXPECT_LT(high, low);
}

// The focus moves 0.001, far less than a texel when 20 units are spread over 1024 of them. Without
// snapping, such small camera moves would shift the map under the scene and make shadow edges
// shimmer. Only x and y are compared, because they pick the texel while z is depth.
TEST(SunShadowMatrix, SnapsItsCentreToWholeTexels) {
    const Vector3 dir(0.3f, -0.8f, 0.5f);
    // a focus moved by less than a texel maps the same point to the same texel centre offset
    const Matrix4x4 a = SunShadowMatrix(dir, {1.0f, 0, 1.0f}, 20, 1024);
    const Matrix4x4 b = SunShadowMatrix(dir, {1.001f, 0, 1.0f}, 20, 1024);
    const Vector3 p(5, 0, 5);
    EXPECT_FLOAT_EQ(a.MultiplyPoint(p).x, b.MultiplyPoint(p).x);
    EXPECT_FLOAT_EQ(a.MultiplyPoint(p).y, b.MultiplyPoint(p).y);
}
