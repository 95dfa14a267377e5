/*
 * Turns renderer components into the draws of a camera pass, and manages the materials and meshes
 * they share or own. An enabled renderer is listed with the RenderSystem, which tests its bounds,
 * marks it visible and calls Draw for each camera that sees it. Materials and filter meshes start
 * out shared and are copied the first time a caller asks for an editable one. Skinned bodies are
 * posed on the CPU into a world-space mesh, kept for the frame so that further cameras reuse it.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace eng {

// The reference points into pass.world, and asking for a new texture may grow that vector and move
// its elements, so finish with one batch before asking for another. A null texture becomes white.
WorldBatch& DrawContext::Batch(const std::shared_ptr<Texture>& texture) {
    const auto& tex = texture ? texture : Texture::White();
    for (auto& b : pass.world)
        if (b.texture == tex) return b;
    pass.world.push_back({tex, {}});
    return pass.world.back();
}

// The box around the eight moved corners is aligned to the axes again, so it can outgrow the
// shape: a unit cube turned 45 degrees about y comes out about 1.41 wide in x and z.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds out(m.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the far side on x, y and z: i = 5 is max x, min y, max z.
        Vector3 c{i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                  i & 4 ? local.max().z : local.min().z};
        out.Encapsulate(m.MultiplyPoint3x4(c));
    }
    return out;
}

// One instance, made on first use, stands in for empty slots everywhere. A change to it would show
// on all of them, so OwnCopy copies it first.
std::shared_ptr<Material> DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Standard");
        m->name = "Default-Material";
        return m;
    }();
    return material;
}

// A renderer that dies while registered would leave a dangling pointer in the system's list. The
// system is looked up afresh instead of through system_, as the world may already be gone.
Renderer::~Renderer() {
    if (system_)
        if (auto* s = World::Current() ? World::Current()->FindSystem<RenderSystem>() : nullptr) s->RemoveRenderer(this);
}

void Renderer::OnEnable() {
    system_ = &World::Get().GetSystem<RenderSystem>();
    system_->AddRenderer(this);
}

void Renderer::OnDisable() {
    if (auto* s = World::Get().FindSystem<RenderSystem>()) s->RemoveRenderer(this);
    system_ = nullptr;
    visible_ = false;
}

// Where no frames are built nothing sets visible_, so the cameras are asked directly. Otherwise
// the answer dates from the last frame built, and a renderer enabled since then reads false.
bool Renderer::isVisible() const {
    if (system_ && system_->culls() == RenderSystem::Culling::OnRequest) return system_->Sees(*this);
    return visible_;
}

// The renderer may already be disabled; removing one that is not listed does nothing, so a second
// run changes nothing.
void Renderer::OnDestroy() { OnDisable(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

// owned_ runs parallel to materials_, one flag a slot. A slot that is set becomes shared again, so
// the next material() makes a new copy.
void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// Replaces the slot's material with a private copy on first access, so edits stay on this
// renderer; later calls return the same copy until the slot is set again. The slot must exist, and
// the renderer keeps ownership of what the pointer names.
Material* Renderer::OwnCopy(size_t slot) {
    if (!owned_[slot]) {
        auto copy = std::make_shared<Material>(materials_[slot] ? *materials_[slot] : *DefaultMaterial());
        copy->name += " (Instance)";
        materials_[slot] = std::move(copy);
        owned_[slot] = true;
    }
    return materials_[slot].get();
}

Material* Renderer::material() {
    // A null slot is enough here: OwnCopy fills it with a copy of the default material.
    if (materials_.empty()) set_sharedMaterial(nullptr);
    return OwnCopy(0);
}

std::vector<Material*> Renderer::materials() {
    if (materials_.empty()) set_sharedMaterial(nullptr);
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) out.push_back(OwnCopy(i));
    return out;
}

Bounds Renderer::bounds() const { return TransformBounds(localBounds(), transform()->localToWorldMatrix()); }

ResolvedSurface Renderer::Surface(size_t slot) const {
    const Material* m = slot < materials_.size() && materials_[slot] ? materials_[slot].get() : DefaultMaterial().get();
    return ResolveSurface(m, block_.empty() ? nullptr : &block_);
}

// The first call trades the shared mesh for a private copy, or for an empty mesh when there is
// none, so that edits do not reach other users of the shared one.
Mesh* MeshFilter::mesh() {
    if (!owned_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        mesh_->MarkChanged();
        owned_ = true;
    }
    return mesh_.get();
}

Bounds MeshRenderer::localBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter && filter->sharedMesh() ? filter->sharedMesh()->bounds() : Renderer::localBounds();
}

void MeshRenderer::Draw(DrawContext& context) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    ResolvedSurface surface = Surface();
    if (fadesWithPose) {
        if (const Animator* animator = gameObject()->GetComponentInParent<Animator>())
            surface.color.a *= animator->poseVisibility();
        // Nothing is pushed at an alpha of 0.01 or less, so a faded object casts no shadow either.
        if (surface.color.a <= 0.01f) return;
    }
    context.pass.meshes.push_back({filter->sharedMesh(), transform()->localToWorldMatrix(), surface,
                                   shadowCastingMode != ShadowCastingMode::Off, receiveShadows});
}

Matrix4x4 SkinnedMeshRenderer::DrawMatrix() const {
    return (rootBone ? rootBone : transform())->localToWorldMatrix();
}

// Each vertex follows a single bone, so posing needs one bone index per vertex and one bind pose
// per bone. If either count is off, the mesh is drawn rigidly.
bool SkinnedMeshRenderer::skinned() const {
    return mesh_ && !bones.empty() && mesh_->boneIndices.size() == mesh_->vertices.size() &&
           mesh_->bindposes.size() == bones.size();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!skinned()) return TransformBounds(localBounds(), DrawMatrix());
    // a swing or a fall reaches past the body's rest box, by up to its largest size
    Bounds local = mesh_->bounds();
    local.Expand(std::max({local.size().x, local.size().y, local.size().z}));
    return TransformBounds(local, transform()->localToWorldMatrix());
}

Bounds SkinnedMeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Renderer::localBounds(); }

// The same mesh object is refilled from frame to frame, so a caller that holds on to it will see
// it change.
std::shared_ptr<Mesh> SkinnedMeshRenderer::SkinnedWorldMesh() {
    if (!skinned()) return nullptr;
    long long frame = Time::frameCount();
    if (posed_ && posedFrame_ == frame) return posed_;
    if (!posed_) {
        posed_ = std::make_shared<Mesh>();
        posed_->name = mesh_->name + " (posed)";
    }
    std::vector<Matrix4x4> skin(bones.size());
    // A bind pose takes a vertex into its bone's space, and the bone's matrix takes it on into the
    // world. A missing bone follows the renderer's own transform.
    for (size_t i = 0; i < bones.size(); ++i)
        skin[i] = (bones[i] ? bones[i]->localToWorldMatrix() : transform()->localToWorldMatrix()) * mesh_->bindposes[i];
    Mesh& out = *posed_;
    const size_t count = mesh_->vertices.size();
    out.vertices.resize(count);
    out.normals.resize(count);
    // every body is posed every frame it is drawn: the loop is kept plain, each vertex moved by
    // its bone's matrix (column-major) without a call per point
    const size_t last = skin.size() - 1;
    const size_t normals = mesh_->normals.size();
    for (size_t v = 0; v < count; ++v) {
        // An index past the last bone is clamped: with 20 bones, index 25 uses matrix 19.
        const float* m = skin[std::min<size_t>(mesh_->boneIndices[v], last)].m;
        const Vector3 p = mesh_->vertices[v];
        out.vertices[v] = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                           m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
        if (v >= normals) {
            out.normals[v] = Vector3::up();
            continue;
        }
        const Vector3 a = mesh_->normals[v];
        // A direction leaves out the translation in m[12] to m[14], and is brought back to unit
        // length because a bone's scale stretches it.
        const Vector3 n{m[0] * a.x + m[4] * a.y + m[8] * a.z, m[1] * a.x + m[5] * a.y + m[9] * a.z,
                        m[2] * a.x + m[6] * a.y + m[10] * a.z};
        const float length2 = n.x * n.x + n.y * n.y + n.z * n.z;
        out.normals[v] = length2 > 1e-12f ? n * (1.0f / std::sqrt(length2)) : Vector3::up();
    }
    if (out.triangles.size() != mesh_->triangles.size()) {
        out.triangles = mesh_->triangles;
        out.uv = mesh_->uv;
        out.colors = mesh_->colors;
    }
    out.RecalculateBounds();
    posedFrame_ = frame;
    return posed_;
}

void SkinnedMeshRenderer::Draw(DrawContext& context) {
    if (!mesh_) return;
    const bool casts = shadowCastingMode != ShadowCastingMode::Off;
    if (!skinned()) {
        context.pass.meshes.push_back({mesh_, DrawMatrix(), Surface(), casts, receiveShadows});
        return;
    }
    ResolvedSurface surface = Surface();
    const Animator* animator = gameObject()->GetComponentInParent<Animator>();
    if (animator) surface.color.a *= animator->poseVisibility();
    // Tested before posing, so a faded-out body costs no skinning. The posed vertices are already
    // in the world, hence the identity matrix below.
    if (surface.color.a <= 0.01f) return;
    context.pass.meshes.push_back({SkinnedWorldMesh(), Matrix4x4::identity(), surface, casts, receiveShadows});
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name) {
    // Indexed by the enum's value, so the order must match PrimitiveType.
    static const char* kNames[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    GameObject* go = GameObject::Create(name.empty() ? kNames[static_cast<int>(type)] : name);
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Primitive(type));
    go->AddComponent<MeshRenderer>()->set_sharedMaterial(DefaultMaterial());
    return go;
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent, Vector3 localPosition,
                            Vector3 localScale, Color color) {
    GameObject* go = CreatePrimitive(type, name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(localScale);
    // material() gives this object its own copy, which keeps the colour off the shared default.
    go->GetComponent<MeshRenderer>()->material()->set_color(color);
    return go;
}

}  // namespace eng
