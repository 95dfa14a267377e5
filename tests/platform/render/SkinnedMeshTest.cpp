// A skinned body: each vertex follows its bone as the bone turns, and the body fades with its
// animator's pose.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Two bones, one above the other, and a mesh of one triangle on each, in front of a camera.
struct SkinnedPair {
    // Members are initialised in the order they stand here: the world has to exist before the
    // objects are created in it, and each bone needs its parent's transform.
    TestWorld tw;
    GameObject* root = GameObject::Create("Unit");
    Transform* lower = GameObject::Create("Lower", root->transform())->transform();
    Transform* upper = GameObject::Create("Upper", lower)->transform();
    SkinnedMeshRenderer* skin = nullptr;

    SkinnedPair() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->set_tag("MainCamera");
        camera->AddComponent<Camera>();
        root->transform()->SetPosition({0, 0, 5});
        // The lower bone stays at the unit's origin, so the upper one rests at (0, 1, 5) in the
        // world.
        upper->SetLocalPosition({0, 1, 0});
        auto mesh = std::make_shared<Mesh>();
        // Vertices 0 to 2 belong to the lower bone and 3 to 5 to the upper one; vertex 3 lies
        // right on the upper bone's pivot.
        mesh->vertices = {{0, 0, 0}, {0.2f, 0.5f, 0}, {-0.2f, 0.5f, 0}, {0, 1, 0}, {0.2f, 1.5f, 0}, {-0.2f, 1.5f, 0}};
        mesh->normals.assign(6, {0, 0, -1});
        mesh->triangles = {0, 1, 2, 3, 4, 5};
        // One entry per vertex, an index into both the bindposes and the skin's bones, so those
        // two lists must keep the same order: lower, then upper.
        mesh->boneIndices = {0, 0, 0, 1, 1, 1};
        mesh->RecalculateBounds();
        GameObject* body = GameObject::Create("Body", root->transform());
        // A bindpose takes a point from the body's space into its bone's space at rest, so it must
        // be taken before any bone turns. Vertex 4, at (0.2, 1.5, 0), becomes (0.2, 0.5, 0) seen
        // from the upper bone.
        for (Transform* bone : {lower, upper})
            mesh->bindposes.push_back(bone->worldToLocalMatrix() * body->transform()->localToWorldMatrix());
        skin = body->AddComponent<SkinnedMeshRenderer>();
        skin->set_sharedMesh(mesh);
        skin->bones = {lower, upper};
    }
};

// A death that tips the lower bone over and fades the unit out over its second half.
Animator* Dying(SkinnedPair& pair) {
    auto controller = std::make_shared<AnimatorController>("Unit");
    auto die = AnimationClipData::Make("die", 1.0f);
    die->Track("Lower").Key(0, {}).Key(1, {-80, 0, 0});
    // Pairs of time and visibility: full until 0.5, then falling to nothing at 1, so 0.75 is
    // halfway down and gives 0.5.
    die->visibility = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    controller->AddLayer("Base Layer").AddState("Dead", die);
    return pair.root->AddComponent<Animator>(controller);
}

TEST(SkinnedMeshRenderer, EachVertexFollowsItsOwnBone) {
    SkinnedPair pair;
    ASSERT_TRUE(pair.skin->skinned());
    std::shared_ptr<Mesh> atRest = pair.skin->SkinnedWorldMesh();
    // At rest the bone's matrix undoes its bindpose, which leaves only the unit's offset of 5 in
    // z.
    EXPECT_EQ(atRest->vertices[4], Vector3(0.2f, 1.5f, 5.0f));
    // the upper bone turns a quarter about z: its triangle swings over, the lower one stays
    pair.upper->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    pair.tw.RunFrames(1);  // a new frame: the drawn copy is made again
    std::shared_ptr<Mesh> turned = pair.skin->SkinnedWorldMesh();
    // The lower bone is the parent of the one that turned, so its own vertices keep their place.
    EXPECT_EQ(turned->vertices[1], Vector3(0.2f, 0.5f, 5.0f));
    Vector3 tip = turned->vertices[4];
    // Seen from the upper bone the tip goes from (0.2, 0.5) to (-0.5, 0.2), and the bone's height
    // of 1 is added. A turn the other way would give a y of 0.8.
    EXPECT_NEAR(tip.y, 1.0f + 0.2f, 1e-4f);
    EXPECT_NEAR(std::fabs(tip.x), 0.5f, 1e-4f);
}

TEST(SkinnedMeshRenderer, AMeshWithoutBonesIsDrawnWholeAtItsRootBone) {
    SkinnedPair pair;
    // The pair builds its own mesh, so clearing the indices here doesn't reach the other tests.
    pair.skin->sharedMesh()->boneIndices.clear();
    // The upper bone is chosen because it stands apart from the body: a mesh drawn at the body's
    // transform would give (0, 0, 5) below.
    pair.skin->rootBone = pair.upper;
    EXPECT_FALSE(pair.skin->skinned());
    EXPECT_EQ(pair.skin->SkinnedWorldMesh(), nullptr);
    FrameData frame = World::Get().GetSystem<RenderSystem>().BuildFrame();
    ASSERT_EQ(frame.passes.at(0).meshes.size(), 1u);
    EXPECT_EQ(frame.passes[0].meshes[0].model.MultiplyPoint3x4({}), Vector3(0, 1, 5));
}

TEST(SkinnedMeshRenderer, TheBodyFadesWithItsAnimatorsPoseAndGoesWhenGone) {
    SkinnedPair pair;
    Animator* animator = Dying(pair);
    struct Case {
        float time;
        float alpha;  // -1: not drawn
    };
    for (Case c : {Case{0.25f, 1.0f}, Case{0.75f, 0.5f}, Case{1.0f, -1.0f}}) {
        SCOPED_TRACE(c.time);
        // The clip is one second long, so the case's time means the same in seconds and as a share
        // of the clip. Evaluate(0) then samples the pose without moving time on.
        animator->Play("Dead", 0, c.time);
        animator->Evaluate(0);
        animator->ApplyPose();
        // The frame has to be built between ApplyPose and RestorePose, while the pose is on the
        // objects; restoring it afterwards lets the next case start from rest.
        FrameData frame = World::Get().GetSystem<RenderSystem>().BuildFrame();
        animator->RestorePose();
        // At zero visibility the body must be left out of the frame, not drawn with an alpha of 0.
        if (c.alpha < 0) {
            EXPECT_TRUE(frame.passes.at(0).meshes.empty());
        } else {
            ASSERT_EQ(frame.passes.at(0).meshes.size(), 1u);
            EXPECT_NEAR(frame.passes[0].meshes[0].surface.color.a, c.alpha, 1e-4f);
        }
    }
}

TEST(SkinnedMeshRenderer, AModelHeldByTheBodyFadesWithItWhileAPlainOneStays) {
    SkinnedPair pair;
    Animator* animator = Dying(pair);
    GameObject* held = CreatePrimitive(PrimitiveType::Cube, "Held", pair.upper, {0.3f, 0, 0}, Vector3::one(), Color::white());
    // This flag is the only fade setting that differs between the two models; both hang from the
    // same bone.
    held->GetComponent<MeshRenderer>()->fadesWithPose = true;
    GameObject* plain = CreatePrimitive(PrimitiveType::Sphere, "Plain", pair.upper, {-0.3f, 0, 0}, Vector3::one(), Color::white());
    // The frame's draws carry no object names, so the two models are told apart by their meshes, a
    // cube and a sphere. The body's own draw matches neither.
    const std::shared_ptr<Mesh> heldMesh = held->GetComponent<MeshFilter>()->sharedMesh();
    const std::shared_ptr<Mesh> plainMesh = plain->GetComponent<MeshFilter>()->sharedMesh();
    struct Case {
        float time;
        float heldAlpha;  // -1: not drawn
    };
    for (Case c : {Case{0.25f, 1.0f}, Case{0.75f, 0.5f}, Case{1.0f, -1.0f}}) {
        SCOPED_TRACE(c.time);
        animator->Play("Dead", 0, c.time);
        animator->Evaluate(0);
        animator->ApplyPose();
        FrameData frame = World::Get().GetSystem<RenderSystem>().BuildFrame();
        animator->RestorePose();
        // Both start at -1, so a model missing from the frame keeps the mark for not drawn: right
        // for the held one at time 1, a failure for the plain one at any time.
        float heldAlpha = -1, plainAlpha = -1;
        for (const auto& draw : frame.passes.at(0).meshes) {
            if (draw.mesh == heldMesh) heldAlpha = draw.surface.color.a;
            if (draw.mesh == plainMesh) plainAlpha = draw.surface.color.a;
        }
        EXPECT_NEAR(heldAlpha, c.heldAlpha, 1e-4f);
        EXPECT_FLOAT_EQ(plainAlpha, 1.0f) << "a model not held stays as it is";
    }
}

}  // namespace
