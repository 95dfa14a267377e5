#pragma once
// Looks at what a character template draws: which animator states move none of its bones, and
// whether any of its renderers still draws one of the engine's plain shapes.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace testing_support {

struct BoneSnapshot {
    eng::Transform* bone;
    eng::Vector3 position;
    eng::Quaternion rotation;
    eng::Vector3 scale;
};

inline std::vector<BoneSnapshot> SnapshotBelow(eng::Transform* top) {
    std::vector<BoneSnapshot> out;
    std::vector<eng::Transform*> open{top};
    while (!open.empty()) {
        eng::Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        if (t != top) out.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
    return out;
}

inline bool AnyMoved(const std::vector<BoneSnapshot>& before) {
    for (const BoneSnapshot& s : before) {
        if ((s.bone->localPosition() - s.position).magnitude() > 1e-4f) return true;
        if (std::fabs(eng::Quaternion::Dot(s.bone->localRotation(), s.rotation)) < 0.99999f) return true;
        if ((s.bone->localScale() - s.scale).magnitude() > 1e-4f) return true;
    }
    return false;
}

// "Layer.State" for every state of the object's animator whose clip, sampled through its length,
// moves no bone under the object. An overlay layer's "Empty" rest is left out: it is the layer
// standing aside.
inline std::vector<std::string> StillStates(eng::GameObject& go) {
    std::vector<std::string> still;
    auto* animator = go.GetComponent<eng::Animator>();
    if (!animator || !animator->runtimeAnimatorController()) return {"(no animator)"};
    const auto& layers = animator->runtimeAnimatorController()->layers();
    for (int li = 0; li < static_cast<int>(layers.size()); ++li) {
        for (const eng::AnimatorState& state : layers[li].states) {
            if (li > 0 && state.name == "Empty") continue;
            bool moved = false;
            for (float t : {0.15f, 0.35f, 0.5f, 0.65f, 0.85f}) {
                if (li > 0) animator->SetLayerWeight(li, 1.0f);
                animator->Play(state.name, li, t);
                animator->Evaluate(0);
                std::vector<BoneSnapshot> rest = SnapshotBelow(go.transform());
                animator->ApplyPose();
                moved = moved || AnyMoved(rest);
                animator->RestorePose();
            }
            if (!moved) still.push_back(layers[li].name + "." + state.name);
        }
    }
    return still;
}

// The names of the object's parts drawn with the engine's shared plain shapes (capsule, box,
// cylinder, ball): stand-ins where a model belongs.
inline std::vector<std::string> PlainShapeParts(eng::GameObject& go) {
    std::vector<std::string> parts;
    const eng::PrimitiveType kPlain[] = {eng::PrimitiveType::Capsule, eng::PrimitiveType::Cube,
                                         eng::PrimitiveType::Cylinder, eng::PrimitiveType::Sphere};
    for (eng::MeshFilter* filter : go.GetComponentsInChildren<eng::MeshFilter>(true))
        for (eng::PrimitiveType type : kPlain)
            if (filter->sharedMesh() == eng::Mesh::Primitive(type)) parts.push_back(filter->gameObject()->name());
    return parts;
}

// The body the object is drawn with: its skinned "Body" that follows bones, or null.
inline eng::SkinnedMeshRenderer* SkinnedBody(eng::GameObject& go) {
    for (eng::SkinnedMeshRenderer* skin : go.GetComponentsInChildren<eng::SkinnedMeshRenderer>(true))
        if (skin->gameObject()->name() == "Body" && skin->skinned()) return skin;
    return nullptr;
}

}  // namespace testing_support
