/*
 * Sets up small scenes in a test world and checks what the render system makes of them. A test
 * either runs whole frames and reads the null backend's counts and the renderers' visibility, or
 * calls BuildFrame and looks into the passes directly. The fixture supplies the main camera and
 * turns real drawing on. The later tests follow renderers over time: how materials are shared or
 * copied, how trails gain and lose points, and how the list of renderers keeps its order.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// A world with one camera at the origin looking along +z.
class RenderFixture : public testing::Test {
protected:
    TestWorld tw;
    Camera* camera = nullptr;
    // Looked up anew on each call through the current world, so it must not be called before the
    // TestWorld exists.
    RenderSystem& render() { return World::Get().GetSystem<RenderSystem>(); }
    // The cast is not checked at run time; it holds only as long as the world runs on the null
    // backend.
    const NullRenderBackend& backend() { return static_cast<NullRenderBackend&>(render().backend()); }
    void SetUp() override {
        // A TestWorld starts out drawing into nothing, which would leave the backend's frame
        // counts unmoved.
        tw.world().set_drawsIntoNothing(false);  // these frames are looked at
        GameObject* go = GameObject::Create("Main Camera");
        go->set_tag("MainCamera");
        camera = go->AddComponent<Camera>();
    }
    GameObject* Cube(Vector3 at) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube);
        go->transform()->SetPosition(at);
        return go;
    }
};

}  // namespace

TEST_F(RenderFixture, NullBackendCountsWhatEachFrameDraws) {
    Cube({0, 0, 5});
    Cube({1, 0, 6});
    GameObject::Create("sun")->AddComponent<Light>();
    UiDrawList list(3);
    list.AddRect({0, 0, 10, 10}, Color::red());
    // The list is moved in and must not be used afterwards. It has to be submitted before the
    // frame that is to show it.
    render().SubmitUi(std::move(list));
    tw.RunFrames(1);
    const FrameStats& s = backend().lastFrame();
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(s.meshDraws, 2);
    // Two cubes, each with six sides of two triangles: 2 * 12 = 24.
    EXPECT_EQ(s.triangles, 24);
    EXPECT_EQ(s.lights, 1);
    EXPECT_EQ(s.canvases, 1);
    EXPECT_EQ(s.uiQuads, 1);
    // a canvas draws for the frame it was given to, not after
    tw.RunFrames(1);
    EXPECT_EQ(backend().lastFrame().canvases, 0);
    EXPECT_EQ(backend().frames(), 2);
}

TEST_F(RenderFixture, VisibilityFollowsTheCamerasView) {
    auto* front = Cube({0, 0, 5})->GetComponent<MeshRenderer>();
    auto* behind = Cube({0, 0, -5})->GetComponent<MeshRenderer>();
    // Seen from the origin this cube lies about 83 degrees off the view direction (40 to the side,
    // 5 ahead), though it is in front of the camera.
    auto* aside = Cube({40, 0, 5})->GetComponent<MeshRenderer>();
    // Straight ahead but too far away, so distance alone must rule it out.
    auto* far = Cube({0, 0, 2000})->GetComponent<MeshRenderer>();
    tw.RunFrames(1);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(aside->isVisible());
    EXPECT_FALSE(far->isVisible());
    EXPECT_EQ(backend().lastFrame().meshDraws, 1);

    // Half a turn swaps the two cubes near the axis, which shows that visibility is worked out
    // again for the new frame and not kept.
    camera->transform()->SetEulerAngles({0, 180, 0});
    tw.RunFrames(1);
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(behind->isVisible());
}

// A world that draws into nothing (the headless host's) builds no frame, yet the game still learns
// which renderers a camera sees, as it would in a window.
TEST_F(RenderFixture, AWorldThatDrawsIntoNothingBuildsNoFrameButKeepsVisibility) {
    auto* front = Cube({0, 0, 5})->GetComponent<MeshRenderer>();
    auto* behind = Cube({0, 0, -5})->GetComponent<MeshRenderer>();
    // Going there and back again checks that neither mode leaves something behind that the other
    // relies on.
    for (bool intoNothing : {true, false, true}) {
        SCOPED_TRACE(intoNothing ? "into nothing" : "drawn");
        tw.world().set_drawsIntoNothing(intoNothing);
        const int framesBefore = backend().frames();
        // Each round uses both directions, so a visibility flag left over from an earlier frame
        // would fail one of the checks.
        camera->transform()->SetEulerAngles({0, 0, 0});
        tw.RunFrames(1);
        EXPECT_TRUE(front->isVisible());
        EXPECT_FALSE(behind->isVisible());
        camera->transform()->SetEulerAngles({0, 180, 0});
        tw.RunFrames(1);
        EXPECT_FALSE(front->isVisible());
        EXPECT_TRUE(behind->isVisible());
        // The backend's count runs on through the whole test, so only the difference tells: two
        // frames were run, and they add 2 when drawn and 0 otherwise.
        EXPECT_EQ(backend().frames() - framesBefore, intoNothing ? 0 : 2);
    }
}

TEST(RenderSystem, AHeadlessWorldDrawsIntoNothing) {
    TestWorld tw;
    EXPECT_TRUE(tw.world().drawsIntoNothing());
}

TEST_F(RenderFixture, CullingMaskLeavesOutOtherLayers) {
    GameObject* hidden = Cube({0, 0, 5});
    hidden->set_layer(8);
    Cube({0, 1, 5});
    // The mask has one bit per layer. Clearing bit 8 alone hides the first cube and leaves the
    // second, whose layer was not changed, in view.
    camera->set_cullingMask(~(1 << 8));
    tw.RunFrames(1);
    EXPECT_EQ(backend().lastFrame().meshDraws, 1);
    // A camera that leaves out a layer does not count as seeing its renderers either, though this
    // cube stands right in front of it.
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderFixture, DisabledAndDestroyedRenderersDrawNothing) {
    GameObject* a = Cube({0, 0, 5});
    GameObject* b = Cube({0, 1, 5});
    a->GetComponent<MeshRenderer>()->set_enabled(false);
    Object::Destroy(b);
    tw.RunFrames(2);
    EXPECT_EQ(backend().lastFrame().meshDraws, 0);
    // Disabled and destroyed renderers are taken off the list itself, not merely passed over while
    // drawing.
    EXPECT_TRUE(render().renderers().empty());
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderIntoTheirViewports) {
    GameObject* go = GameObject::Create("inset");
    auto* inset = go->AddComponent<Camera>();
    // Lower depths are drawn first, so this camera's pass comes before the main camera's although
    // it was created later.
    inset->set_depth(-1);
    inset->set_rect({0.5f, 0.5f, 0.5f, 0.5f});
    FrameData frame = render().BuildFrame();
    ASSERT_EQ(frame.passes.size(), 2u);
    // The viewport is given in fractions of a 1280 by 720 screen: 0.5 * 1280 = 640 and 0.5 * 720 =
    // 360. The y is not flipped, which would have given 0.
    EXPECT_EQ(frame.passes[0].pixelRect, Rect(640, 360, 640, 360));
    EXPECT_EQ(frame.passes[1].pixelRect, Rect(0, 0, 1280, 720));
}

TEST_F(RenderFixture, PropertyBlockOverridesOneRendererOnly) {
    auto shared = std::make_shared<Material>();
    shared->set_color(Color::red());
    auto* a = Cube({0, 0, 5})->GetComponent<MeshRenderer>();
    auto* b = Cube({0, 1, 5})->GetComponent<MeshRenderer>();
    a->set_sharedMaterial(shared);
    b->set_sharedMaterial(shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::blue());
    // The block belongs to this renderer alone; the material it shares with the other cube stays
    // red, as the last check confirms.
    b->SetPropertyBlock(block);
    FrameData frame = render().BuildFrame();
    ASSERT_EQ(frame.passes[0].meshes.size(), 2u);
    // The draws are read by position, so this relies on the two cubes staying in the order they
    // were made.
    EXPECT_EQ(frame.passes[0].meshes[0].surface.color, Color::red());
    EXPECT_EQ(frame.passes[0].meshes[1].surface.color, Color::blue());
    EXPECT_EQ(shared->color(), Color::red());
}

TEST_F(RenderFixture, AskingForTheMaterialGivesTheRendererItsOwnCopy) {
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_Outline", 2);
    auto* a = Cube({0, 0, 5})->GetComponent<MeshRenderer>();
    auto* b = Cube({0, 1, 5})->GetComponent<MeshRenderer>();
    a->set_sharedMaterial(shared);
    b->set_sharedMaterial(shared);
    // Asking for material() is what splits this renderer off from the shared one. The copy starts
    // with the outline of 2 and is then set to 8, while the other renderer goes on reading 2.
    a->material()->SetFloat("_Outline", 8);
    a->material()->SetColor("_OutlineColor", Color::green());
    EXPECT_EQ(a->material(), a->material());  // one copy, kept
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Outline"), 8);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Outline"), 2);
    // A property added to the copy must not turn up in the original.
    EXPECT_FALSE(shared->HasProperty("_OutlineColor"));
}

TEST_F(RenderFixture, APlacedPrimitiveIsTintedWithoutTouchingTheDefaultMaterial) {
    GameObject* parent = GameObject::Create("Model");
    parent->transform()->SetPosition({1, 0, 0});
    // The position is relative to the parent: (0, 2, 0) under a parent at (1, 0, 0) ends up at (1,
    // 2, 0) in the world.
    GameObject* part = CreatePrimitive(PrimitiveType::Cube, "Part", parent->transform(), {0, 2, 0}, {3, 1, 1}, Color::red());
    EXPECT_EQ(part->transform()->parent(), parent->transform());
    EXPECT_EQ(part->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(part->transform()->localScale(), (Vector3{3, 1, 1}));
    EXPECT_EQ(part->GetComponent<MeshRenderer>()->material()->color(), Color::red());
    // Primitives start from this one material, so tinting it in place would colour the others as
    // well.
    EXPECT_EQ(DefaultMaterial()->color(), Color::white());
}

TEST_F(RenderFixture, LinesTrailsAndTextBuildCameraFacingTriangles) {
    GameObject* lineObject = GameObject::Create("line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->set_positionCount(3);
    line->SetPosition(0, {-1, 0, 5});
    line->SetPosition(1, {0, 1, 5});
    line->SetPosition(2, {1, 0, 5});
    // Only indices 0 to 2 exist. The refused point must not lengthen the line either, or the
    // triangle count below would grow.
    line->SetPosition(7, {0, 0, 0});  // out of range: refused
    EXPECT_TRUE(tw.log().Contains("out of range", LogLevel::Warning));

    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetPosition({0, 0, 8});
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    // The object moves before each frame, and the trail adds one point per frame, which gives
    // five.
    for (int i = 0; i < 5; ++i) {
        mover->transform()->Translate({0.5f, 0, 0});
        tw.RunFrames(1);
    }
    EXPECT_EQ(trail->positionCount(), 5);

    GameObject* label = GameObject::Create("door number");
    label->transform()->SetPosition({0, 0, 6});
    auto* text = label->AddComponent<TextMesh>();
    text->set_text("12");

    FrameData frame = render().BuildFrame();
    int triangles = 0;
    // The batches hold plain triangle lists, three vertices to a triangle with none shared.
    for (const auto& b : frame.passes[0].world) triangles += static_cast<int>(b.vertices.size() / 3);
    // A strip has one segment fewer than points, and each segment takes two triangles: 3 points
    // give 4 and 5 points give 8. The text adds two for each of its two digits, so the sum is 16,
    // or 12 without a font.
    const int lineTriangles = 2 * 2, trailTriangles = 4 * 2;
    const int textTriangles = GlyphAtlas::Default().ok() ? 2 * 2 : 0;
    EXPECT_EQ(triangles, lineTriangles + trailTriangles + textTriangles);

    // the trail forgets points older than its time
    trail->emitting = false;
    // With no new points coming in, 0.4 seconds is still within the trail's time of 0.5, while the
    // further 0.2 brings the total to 0.6 and clears the rest.
    tw.RunSeconds(0.4f);
    EXPECT_GT(trail->positionCount(), 0);
    tw.RunSeconds(0.2f);
    EXPECT_EQ(trail->positionCount(), 0);
}

// Each way a trail can leave the renderers, and coming back: only a trail still on the list
// follows its object, once a frame, and the others' leaving does not disturb it.
TEST_F(RenderFixture, OnlyTrailsStillOnTheRenderersListFollowTheirObjects) {
    enum class Leave { Stays, Disabled, ObjectSwitchedOff, DisabledAndBack, Destroyed };
    // The points are what the trail should hold at the end: one from the first frame plus one for
    // each of three moves while it is followed. Disabling keeps the first point, so a trail that
    // comes back also reaches 4. The -1 marks a trail that no longer exists.
    struct Case { const char* name; Leave how; int points; };
    const Case cases[] = {
        {"stays", Leave::Stays, 4},
        {"disabled", Leave::Disabled, 1},
        {"object switched off", Leave::ObjectSwitchedOff, 1},
        {"disabled and enabled again", Leave::DisabledAndBack, 4},
        {"destroyed", Leave::Destroyed, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* before = GameObject::Create("before");
        auto* first = before->AddComponent<TrailRenderer>();
        GameObject* mover = GameObject::Create("mover");
        auto* trail = mover->AddComponent<TrailRenderer>();
        GameObject* cube = Cube({0, 0, 5});  // a renderer that is no trail, between trails
        GameObject* after = GameObject::Create("after");
        auto* last = after->AddComponent<TrailRenderer>();
        // Gives each trail its first point before anything leaves the list.
        tw.RunFrames(1);
        switch (c.how) {
            case Leave::Stays: break;
            case Leave::Disabled: trail->set_enabled(false); break;
            case Leave::ObjectSwitchedOff: mover->SetActive(false); break;
            case Leave::DisabledAndBack:
                trail->set_enabled(false);
                trail->set_enabled(true);
                // Enabling what is already enabled must not list the trail twice; the comparison
                // of the order below would show it.
                trail->set_enabled(true);
                break;
            case Leave::Destroyed: Object::Destroy(mover); break;
        }
        for (int i = 0; i < 3; ++i) {
            for (GameObject* go : {before, mover, after}) {
                // Once destroyed, the mover may only be compared by address, not used.
                if (c.how != Leave::Destroyed || go != mover) go->transform()->Translate({1, 0, 0});
            }
            tw.RunFrames(1);
        }
        // Keeps the destroyed trail's pointer from being followed.
        if (c.points >= 0) {
            EXPECT_EQ(trail->positionCount(), c.points);
        }
        EXPECT_EQ(first->positionCount(), 4);
        EXPECT_EQ(last->positionCount(), 4);
        // the list keeps its (drawing) order; a trail enabled again comes last
        const auto& list = render().renderers();
        std::vector<Renderer*> order = {first, cube->GetComponent<MeshRenderer>(), last};
        // The trail was made between the first one and the cube, so one that never left belongs at
        // index 1.
        if (c.how == Leave::Stays) order.insert(order.begin() + 1, trail);
        if (c.how == Leave::DisabledAndBack) order.push_back(trail);
        EXPECT_EQ(list, order);
        // All cases share one world, so each clears away its own objects; a leftover renderer
        // would upset the next case's order.
        for (GameObject* go : {before, mover, after, cube}) {
            if (c.how != Leave::Destroyed || go != mover) Object::Destroy(go);
        }
        tw.RunFrames(1);
        // The list is held by reference, so it shows the state after the frame just run and not
        // the earlier content.
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(RenderFixture, RenderSettingsReachTheFrame) {
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color(0.1f, 0.2f, 0.3f, 1);
    settings.fog = true;
    settings.fogStartDistance = 10;
    settings.fogEndDistance = 40;
    // The settings are read while the frame is built, so they have to be in place before this
    // call.
    FrameData frame = render().BuildFrame();
    EXPECT_EQ(frame.ambient, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_FLOAT_EQ(frame.fog.end, 40);
}
