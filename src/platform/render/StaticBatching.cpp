/*
 * Draws many still meshes as a few by copying their vertices into one mesh per look.
 * StaticBatchRoot::Start turns its paths into transforms and hands them to CombineStaticMeshes,
 * which gathers plain parts depth first, groups them by LookKey and appends each one in the root's
 * space. Only then are holder objects made for groups of two or more and the parts' own renderers
 * disabled, so moving a part later does not move its joined copy.
 */
#include "platform/render/StaticBatching.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace eng {

namespace {

// What parts must share to be drawn as one.
using LookKey = std::tuple<const Texture*, float, float, float, float, bool, bool, bool, bool, std::string>;

struct Batch {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
    std::vector<MeshRenderer*> parts;
};

// A component of any other kind, such as a script, rules the object out. So does a disabled
// renderer, which keeps parts already joined from being joined again.
bool IsPlainPart(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const auto& c : go.components()) {
        Component* component = c.get();
        if (dynamic_cast<Transform*>(component) || dynamic_cast<MeshFilter*>(component) ||
            dynamic_cast<Collider*>(component))
            continue;
        auto* renderer = dynamic_cast<MeshRenderer*>(component);
        if (!renderer || !renderer->enabled() || renderer->HasPropertyBlock() || renderer->sharedMaterials().size() > 1)
            return false;
    }
    // An object with only colliders also gets through the loop, so both pieces are required here;
    // CombineStaticMeshes dereferences them unchecked.
    auto* filter = go.GetComponent<MeshFilter>();
    return filter && filter->sharedMesh() && go.GetComponent<MeshRenderer>();
}

// An inactive object ends the walk for its whole subtree, while an active one that is not plain is
// passed over and its children still visited.
void Collect(Transform* t, std::vector<GameObject*>& out) {
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    if (IsPlainPart(*t->gameObject())) out.push_back(t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

}  // namespace

int CombineStaticMeshes(GameObject& root, const std::vector<Transform*>& branches) {
    std::vector<GameObject*> parts;
    for (Transform* branch : branches) Collect(branch, parts);
    const Matrix4x4 toRoot = root.transform()->worldToLocalMatrix();
    std::map<LookKey, Batch> batches;
    for (GameObject* go : parts) {
        auto* renderer = go->GetComponent<MeshRenderer>();
        const std::shared_ptr<Material> material = renderer->sharedMaterial() ? renderer->sharedMaterial() : DefaultMaterial();
        const ResolvedSurface surface = ResolveSurface(material.get(), nullptr);
        const LookKey key{surface.texture.get(),
                          surface.textureST.x,
                          surface.textureST.y,
                          surface.textureST.z,
                          surface.textureST.w,
                          surface.lit,
                          surface.color.a < 0.999f,
                          renderer->shadowCastingMode != ShadowCastingMode::Off,
                          renderer->receiveShadows,
                          material->shaderName()};
        Batch& batch = batches[key];
        if (!batch.mesh) {
            // the joined mesh's material: the parts' own, its colour now in the vertices
            batch.material = std::make_shared<Material>(*material);
            batch.material->name = material->name + " (Batched)";
            batch.material->set_color(Color(1, 1, 1, surface.color.a));
            batch.mesh = std::make_shared<Mesh>();
            batch.mesh->name = "StaticBatch";
        }
        const Mesh& part = *go->GetComponent<MeshFilter>()->sharedMesh();
        // Colour is not in the key, so a red and a blue part can share a batch, each keeping its
        // rgb in its vertices.
        const Color tint(surface.color.r, surface.color.g, surface.color.b, 1);
        // Part space goes to world, then to root space: with an unrotated, unscaled root at x = 10
        // and such a part at x = 12, the part's origin lands at x = 2.
        AppendMesh(*batch.mesh, part, toRoot * go->transform()->localToWorldMatrix(), tint);
        batch.parts.push_back(renderer);
    }
    // Counts parts, not meshes: looks of 5, 3 and 1 parts give 8, and the single one keeps its own
    // renderer.
    int joined = 0;
    GameObject* holders = nullptr;
    for (auto& [key, batch] : batches) {
        // a look of one part gains nothing from a copy
        if (batch.parts.size() < 2) continue;
        const MeshRenderer* first = batch.parts.front();
        batch.mesh->RecalculateBounds();
        if (!holders) holders = GameObject::Create("StaticBatches", root.transform());
        GameObject* holder = GameObject::Create("StaticBatch", holders->transform());
        holder->AddComponent<MeshFilter>()->set_sharedMesh(batch.mesh);
        auto* drawn = holder->AddComponent<MeshRenderer>();
        drawn->set_sharedMaterial(batch.material);
        drawn->shadowCastingMode = first->shadowCastingMode;
        drawn->receiveShadows = first->receiveShadows;
        for (MeshRenderer* part : batch.parts) part->set_enabled(false);
        joined += static_cast<int>(batch.parts.size());
    }
    return joined;
}

void StaticBatchRoot::Start() {
    std::vector<Transform*> found;
    // A path that finds nothing is skipped, and the rest still join.
    for (const std::string& path : branches)
        if (Transform* t = transform()->Find(path)) found.push_back(t);
    joined_ = CombineStaticMeshes(*gameObject(), found);
}

}  // namespace eng
