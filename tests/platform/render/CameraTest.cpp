/*
 * Checks that a camera's conversions between world and screen undo each other and match the
 * matrices used for drawing, over perspective, orthographic, tilted and part-screen cameras.
 * Further tests cover which camera is the main one, the order cameras are listed in, the view
 * offset and refused clip planes. The parameterized tests get their camera from the fixture, which
 * builds it from the current case.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
};
// cases print by name in test listings
inline void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }


class CameraProjection : public testing::TestWithParam<CameraCase> {
protected:
    // As a member the world exists before MakeCamera creates its object, and stays until the test
    // body is done.
    TestWorld tw;
    Camera* MakeCamera() {
        const auto& c = GetParam();
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetPosition(c.position);
        go->transform()->SetEulerAngles(c.euler);
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(c.orthographic);
        cam->set_rect(c.viewport);
        return cam;
    }
};

// The half viewport starts away from the screen's corner, so a conversion that forgets the
// viewport's offset or size fails there even if the full-screen cases pass.
const CameraCase kCameraCases[] = {
    {"PerspectiveAtOrigin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
    {"PerspectiveTilted", false, {3, 7, -10}, {35, -20, 5}, {0, 0, 1, 1}},
    {"PerspectiveHalfViewport", false, {1, 2, -5}, {10, 30, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
    {"OrthographicTilted", true, {-2, 5, -8}, {30, 45, 0}, {0, 0, 1, 1}},
};

}  // namespace

// A point seen on screen lies on the ray through that screen point, at the depth it reported.
TEST_P(CameraProjection, WorldToScreenAndScreenPointRayAgree) {
    Camera* cam = MakeCamera();
    // These are in the camera's own space, where z is the distance ahead; that is why local.z is
    // the depth expected from WorldToScreenPoint.
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 12}, {-4, 3, 30}, {0.2f, 0.1f, 2}};
    for (Vector3 local : points) {
        Vector3 world = cam->transform()->TransformPoint(local);
        SCOPED_TRACE(testing::Message() << "point " << world);
        Vector3 screen = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        Ray ray = cam->ScreenPointToRay(screen);
        Vector3 toPoint = world - ray.origin;
        // The projection of the point onto the ray. It is a distance only if the direction has
        // length one, and GetPoint then gives the ray's nearest spot to the point.
        float along = Vector3::Dot(toPoint, ray.direction);
        Vector3 closest = ray.GetPoint(along);
        // The allowed error grows with depth, from 0.003 at z = 2 to 0.031 at z = 30, as float
        // rounding does.
        EXPECT_LT(Vector3::Distance(closest, world), 1e-3f * (1 + local.z));
        EXPECT_GT(along, 0.0f);
        // and the way back from the screen lands on the point itself
        EXPECT_LT(Vector3::Distance(cam->ScreenToWorldPoint(screen), world), 1e-3f * (1 + local.z));
    }
}

// The matrices the backend draws with put a point where WorldToScreenPoint says.
TEST_P(CameraProjection, DrawingMatricesMatchTheProjection) {
    Camera* cam = MakeCamera();
    Vector3 world = cam->transform()->TransformPoint({0.7f, -0.4f, 9});
    // Matrices apply from right to left: world to camera first, then projection.
    Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1));
    Rect r = cam->pixelRect();
    // Dividing by w gives -1 to 1 across the viewport, which is mapped to 0 to 1 and then to
    // pixels: 0.5 becomes 0.75, so a viewport at 400 with width 400 gives 700.
    float sx = r.x + (clip.x / clip.w * 0.5f + 0.5f) * r.width;
    float sy = r.y + (clip.y / clip.w * 0.5f + 0.5f) * r.height;
    Vector3 screen = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(sx, screen.x, 0.01f);
    EXPECT_NEAR(sy, screen.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjection, testing::ValuesIn(kCameraCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenOriginIsBottomLeft) {
    TestWorld tw({.device = {.screenWidth = 800, .screenHeight = 600}});
    GameObject* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    Vector3 above = cam->WorldToScreenPoint({0, 1, 10});
    Vector3 right = cam->WorldToScreenPoint({1, 0, 10});
    // A point straight ahead lands in the middle of the 800 by 600 screen, at 400, 300.
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 400, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    EXPECT_GT(above.y, centre.y);
    EXPECT_GT(right.x, centre.x);
}

TEST(Camera, MainIsTheTaggedCameraAndDrawingFollowsDepth) {
    TestWorld tw;
    auto make = [](const char* name, float depth, bool tagged) {
        GameObject* go = GameObject::Create(name);
        if (tagged) go->set_tag("MainCamera");
        auto* c = go->AddComponent<Camera>();
        c->set_depth(depth);
        return c;
    };
    // Created in the order 5, 0, -1, so a list in order of creation could not pass for one sorted
    // by rising depth.
    Camera* ui = make("ui", 5, false);
    Camera* first = make("main", 0, true);
    Camera* back = make("back", -1, false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, first, ui}));

    first->gameObject()->SetActive(false);
    // The deactivated camera keeps its tag but no longer counts, and untagged ones do not step in.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* second = make("main2", 0, true);
    EXPECT_EQ(Camera::main(), second);
}

TEST(Camera, LocalOffsetShiftsTheViewNotTheTransform) {
    TestWorld tw;
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    Vector3 before = cam->WorldToScreenPoint({0, 0, 10});
    // Takes effect at the next projection, with no frame run in between.
    cam->localOffset = {0.5f, 0, 0};
    Vector3 after = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_LT(after.x, before.x);  // the camera moved right, so the point moves left
    EXPECT_EQ(cam->transform()->position(), Vector3::zero());
}

TEST(Camera, RefusesClipPlanesThatCannotProject) {
    TestWorld tw;
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->set_nearClipPlane(0);
    // Refused because the near plane stayed at 0.3; had the 0 above been accepted, 0.1 would lie
    // beyond it.
    cam->set_farClipPlane(0.1f);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 1000.0f);
    EXPECT_TRUE(tw.log().Contains("near clip plane", LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("far clip plane", LogLevel::Warning));
}
