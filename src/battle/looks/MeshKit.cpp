/*
 * Builds low-poly meshes out of single triangles and hangs them in the scene. Boxes, tapers and
 * balls are cut into faces that go through Triangle, which settles the winding and stamps the
 * current bone and colour on the vertices. Set bone and paint before adding a piece, then call
 * Finish to take the mesh. AttachSkinned draws it as a body that bends with its bones, AttachModel
 * as a stiff one.
 */
#include "battle/looks/MeshKit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

using eng::Color;
using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;

namespace looks {

MeshKit& MeshKit::Bone(int index) {
    bone_ = index;
    return *this;
}

MeshKit& MeshKit::Paint(Color color) {
    color_ = color;
    return *this;
}

// Each face gets three vertices of its own, shared with no neighbour, so its one normal stays flat
// across it. `outward` only has to point to the right side: its length does not matter, and
// callers may pass the corners in either order.
void MeshKit::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    if (n.sqrMagnitude() < 1e-12f) return;  // a collapsed face (a cone's tip) draws nothing
    // the engine's front faces have (b - a) x (c - a) pointing out
    if (Vector3::Dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    n = n.normalized();
    eng::Mesh& m = *mesh_;
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vector3 p : {a, b, c}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back({0.5f, 0.5f});
        m.colors.push_back(color_);
        m.boneIndices.push_back(static_cast<uint16_t>(bone_));
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

MeshKit& MeshKit::Box(Vector3 center, Vector3 size, Vector3 euler) {
    Quaternion q = Quaternion::Euler(euler);
    Vector3 h = size * 0.5f;
    auto corner = [&](float x, float y, float z) { return center + q * Vector3(x * h.x, y * h.y, z * h.z); };
    // each face: its four corners in order round it and its outward axis
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : faces) {
        Vector3 axis(f[0], f[1], f[2]);
        Vector3 u = std::fabs(f[0]) > 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        // Axis and u both lie along main axes, so v is the third one and every corner has parts of
        // +1 or -1: at(-1, -1) on the +x face is (1, -1, -1).
        Vector3 v = Vector3::Cross(axis, u);
        auto at = [&](float a, float b) {
            Vector3 p = axis + u * a + v * b;
            return corner(p.x, p.y, p.z);
        };
        Vector3 out = q * axis;
        Triangle(at(-1, -1), at(1, -1), at(1, 1), out);
        Triangle(at(-1, -1), at(1, 1), at(-1, 1), out);
    }
    return *this;
}

MeshKit& MeshKit::Taper(Vector3 base, float bottomRadius, float topRadius, float height, Vector3 euler, int sides,
                        float flatten) {
    sides = std::max(3, sides);
    Quaternion q = Quaternion::Euler(euler);
    auto ring = [&](float radius, float y, int i) {
        float a = 2.0f * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return base + q * Vector3(radius * std::cos(a), y, radius * std::sin(a) * flatten);
    };
    Vector3 top = base + q * Vector3(0, height, 0);
    Vector3 mid = base + q * Vector3(0, height * 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        Vector3 b0 = ring(bottomRadius, 0, i), b1 = ring(bottomRadius, 0, i + 1);
        Vector3 t0 = ring(topRadius, height, i), t1 = ring(topRadius, height, i + 1);
        // The direction from the middle of the axis to the quad's centre picks the outer side; the
        // exact slope comes from the face itself.
        Vector3 out = (b0 + b1 + t0 + t1) * 0.25f - mid;
        Triangle(b0, b1, t1, out);
        // On a cone t0 and t1 both sit at the tip, so this half collapses and Triangle drops it.
        Triangle(b0, t1, t0, out);
        Triangle(base, b1, b0, q * Vector3(0, -1, 0));
        if (topRadius > 0.0f) Triangle(top, t0, t1, q * Vector3(0, 1, 0));
    }
    return *this;
}

MeshKit& MeshKit::Ball(Vector3 center, Vector3 radii, int sides, int rings) {
    sides = std::max(3, sides);
    rings = std::max(2, rings);
    auto at = [&](int ring, int side) {
        float polar = eng::Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float a = 2.0f * eng::Mathf::PI * static_cast<float>(side) / static_cast<float>(sides);
        Vector3 unit(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
        return center + Vector3(unit.x * radii.x, unit.y * radii.y, unit.z * radii.z);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            Vector3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            Vector3 out = (a + b + c + d) * 0.25f - center;
            // At the top ring a and b meet in one point, so this half is dropped and the other
            // closes the pole; at the bottom ring the same happens to the second half.
            Triangle(a, b, c, out);
            Triangle(a, c, d, out);
        }
    }
    return *this;
}

std::shared_ptr<eng::Mesh> MeshKit::Finish(const std::string& name) {
    std::shared_ptr<eng::Mesh> made = mesh_;
    made->name = name;
    made->RecalculateBounds();
    made->MarkChanged();
    // A fresh mesh keeps later pieces out of the one handed over. The bone goes back to 0, but the
    // paint stays as last set.
    mesh_ = std::make_shared<eng::Mesh>();
    bone_ = 0;
    return made;
}

// Each bind pose takes a vertex from the mesh's space to its bone's space as the bones stand at
// this call, so pose the skeleton first. Entry i belongs to bones[i] and to bone index i in the
// mesh; a null bone gets an identity to keep that numbering.
eng::SkinnedMeshRenderer* AttachSkinned(eng::Transform* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                                        const std::vector<eng::Transform*>& bones) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    Matrix4x4 meshToWorld = go->transform()->localToWorldMatrix();
    mesh->bindposes.clear();
    for (eng::Transform* bone : bones)
        mesh->bindposes.push_back(bone ? bone->worldToLocalMatrix() * meshToWorld : Matrix4x4::identity());
    auto* skin = go->AddComponent<eng::SkinnedMeshRenderer>();
    skin->set_sharedMesh(std::move(mesh));
    skin->set_sharedMaterial(eng::DefaultMaterial());
    skin->bones = bones;
    skin->rootBone = bones.empty() ? nullptr : bones.front();
    return skin;
}

eng::GameObject* AttachModel(eng::Transform* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                             Vector3 local, Vector3 euler) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    mesh->boneIndices.clear();  // stiff: the whole model follows its object
    go->AddComponent<eng::MeshFilter>()->set_sharedMesh(std::move(mesh));
    go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(eng::DefaultMaterial());
    return go;
}

// Brightening stops at 1: 0.8 at factor 1.5 would be 1.2 and becomes 1. Alpha is left alone.
Color Shade(Color c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

Color Rgb(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace looks
