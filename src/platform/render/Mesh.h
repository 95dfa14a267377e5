#pragma once
// Triangle meshes: the engine's primitives and generated bodies. Front faces wind clockwise
// seen from outside, in the engine's left-handed space.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  // per vertex; empty means white
    std::vector<uint32_t> triangles;
    // For a body drawn by a SkinnedMeshRenderer: each vertex follows one bone (the renderer's
    // bone of that index), and bindposes[i] takes the mesh's space into bone i's at rest.
    std::vector<uint16_t> boneIndices;
    std::vector<Matrix4x4> bindposes;

    // The box around the vertices, in the mesh's own space.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Flat normals where faces meet at hard edges are the generator's job; this averages.
    void RecalculateNormals();
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Bumped by the Recalculate calls and MarkChanged; the backend re-uploads on a change.
    unsigned version() const { return version_; }
    void MarkChanged() { ++version_; }
    uint64_t id() const { return id_; }

    Mesh();

    // The shared primitive of the engine's sizes: cube 1 on each side, sphere diameter 1,
    // capsule 2 high and 1 wide, cylinder 2 high and 1 wide, plane 10 by 10 facing up,
    // quad 1 by 1 facing -z.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> Box(Vector3 size);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 12);
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16, int capRings = 6);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
    static std::shared_ptr<Mesh> Plane(float width, float depth, int cells = 10);
    static std::shared_ptr<Mesh> Quad(float width, float height);

private:
    Bounds bounds_;
    unsigned version_ = 1;
    uint64_t id_;
};

// Adds `part` to `into`, moved by `offset` and coloured `color`.
void AppendMesh(Mesh& into, const Mesh& part, const Matrix4x4& transform, Color color);

// A stand-in body for characters that have no model: named child transforms at the bones the
// game looks up, and one mesh of boxes and capsules around them.
struct HumanoidOptions {
    float height = 1.8f;
    Color skin{0.93f, 0.78f, 0.65f, 1.0f};
    Color body{0.25f, 0.45f, 0.85f, 1.0f};
    Color legs{0.2f, 0.2f, 0.25f, 1.0f};
};
struct HumanoidBone {
    std::string name;    // "Hips", "Spine", "Head", "LeftShoulder", "RightHand", ...
    std::string parent;  // empty for the root
    Vector3 position;    // from the feet, in the body's space
};
std::vector<HumanoidBone> HumanoidBones(float height);
std::shared_ptr<Mesh> HumanoidMesh(const HumanoidOptions& options = {});

}  // namespace eng
