#pragma once
// Renderers: components that draw their object. They share materials until one asks for its
// own copy (material()), take per-renderer overrides through a property block, and learn each
// frame whether any camera saw them.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"

namespace eng {

class Camera;
class RenderSystem;

// What a renderer draws into for one camera.
struct DrawContext {
    const Camera& camera;
    CameraPass& pass;
    Vector3 eye;
    Vector3 right;  // the camera's axes in the world, for geometry that faces it
    Vector3 up;
    Vector3 forward;
    // The batch of camera-facing triangles for a texture (null: white).
    WorldBatch& Batch(const std::shared_ptr<Texture>& texture);
};

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The first material, shared with every renderer that uses it.
    std::shared_ptr<Material> sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use, so that changing it
    // leaves the other users of the shared one alone.
    Material* material();
    void set_material(std::shared_ptr<Material> material) { set_sharedMaterial(std::move(material)); }
    std::vector<Material*> materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.empty(); }

    // Seen by any camera in the last frame drawn. A world that draws into nothing culls no frame,
    // so there the cameras are asked about this renderer alone, as they stand when it is asked.
    bool isVisible() const;
    // The world box around what it draws.
    virtual Bounds bounds() const;
    int sortingOrder = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // Called by the renderer module for each camera that draws it.
    virtual void Draw(DrawContext& context) = 0;
    void SetVisible(bool v) { visible_ = v; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The box around what it draws in its own space.
    virtual Bounds localBounds() const { return Bounds(Vector3::zero(), Vector3::zero()); }
    // The surface of a material slot after the property block.
    ResolvedSurface Surface(size_t slot = 0) const;

private:
    Material* OwnCopy(size_t slot);
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // the slot holds this renderer's own copy
    MaterialPropertyBlock block_;
    bool visible_ = false;
    RenderSystem* system_ = nullptr;  // the module it is registered with, while enabled
};

// Holds the mesh a MeshRenderer draws.
class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Its own copy of the mesh, made on first use.
    Mesh* mesh();
    void set_mesh(std::shared_ptr<Mesh> m) { set_sharedMesh(std::move(m)); }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

class MeshRenderer final : public Renderer {
public:
    // A model carried by a posed body (a weapon in its hand) fades with its animator's pose as
    // the body does, and is not drawn once the body is gone.
    bool fadesWithPose = false;

    void Draw(DrawContext& context) override;

protected:
    Bounds localBounds() const override;
};

// A mesh that follows bones: a mesh with bone indices and bind poses is skinned on the CPU each
// frame it is drawn (every vertex follows its one bone, so stiff low-poly parts stay whole); one
// without them is drawn rigidly at the root bone. The body fades with its animator's pose.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;
    int quality = 0;  // bones per vertex; 0 follows the quality settings
    bool updateWhenOffscreen = false;

    void Draw(DrawContext& context) override;
    Bounds bounds() const override;
    // Whether the mesh carries bones this renderer can follow.
    bool skinned() const;
    // The mesh as drawn now, in world space (skinned meshes only; null otherwise).
    std::shared_ptr<Mesh> SkinnedWorldMesh();

protected:
    Bounds localBounds() const override;

private:
    Matrix4x4 DrawMatrix() const;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> posed_;  // the skinned copy drawn, remade once a frame
    long long posedFrame_ = -1;
};

// Makes an object with a primitive mesh and a default material, as the engine's
// "create primitive" does.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = {});
// The same, under `parent` at a local position and scale, with its own material tinted `color`:
// the building block of the plain models the game makes in code.
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent, Vector3 localPosition,
                            Vector3 localScale, Color color);
// The material renderers without one draw with: lit, white.
std::shared_ptr<Material> DefaultMaterial();
// Box `local` moved into the world by `m`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace eng
