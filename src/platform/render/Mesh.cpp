/*
 * Builds triangle meshes in code and joins several of them into a simple body. A builder starts
 * from an empty Mesh, fills it through the helpers in the unnamed namespace, then sets its name
 * and computes its bounds. The helpers append to parallel arrays and number new triangles from the
 * current vertex count, so one mesh can hold several pieces. Bounds and version follow the arrays
 * only on request: code that edits the arrays directly must call a Recalculate method or
 * MarkChanged afterwards.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <map>

namespace eng {

namespace {
// Atomic, so that meshes made on different threads get different ids. Copying a Mesh copies its
// id_ too.
std::atomic<uint64_t> gNextMeshId{1};

// Corners clockwise seen from the front: in a left-handed frame (b - a) x (c - a) then
// points out of the face.
void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

uint32_t Vert(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// One quad face: corners in order around the face, clockwise seen from the normal's side.
void Face(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // Four fresh vertices per face, shared with no neighbour, so each corner keeps this face's
    // normal and edges stay hard.
    uint32_t i0 = Vert(m, a, n, {0, 0});
    uint32_t i1 = Vert(m, b, n, {0, 1});
    uint32_t i2 = Vert(m, c, n, {1, 1});
    uint32_t i3 = Vert(m, d, n, {1, 0});
    // the corners run anticlockwise seen from the front, so the triangles take them backwards
    Tri(m, i0, i2, i1);
    Tri(m, i0, i3, i2);
}

// Surface of revolution around y: `profile` gives (radius, y) from bottom to top.
void Lathe(Mesh& m, const std::vector<Vector2>& profile, const std::vector<Vector2>& profileNormals, int segments) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    // One column more than segments: the last lies on the first in space but has u = 1 instead of
    // 0, which closes the texture at the seam. The divisions below need at least one segment and
    // two profile points.
    const int cols = segments + 1;
    for (size_t r = 0; r < profile.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * s / segments;
            float cs = std::cos(a), sn = std::sin(a);
            Vector3 p{profile[r].x * cs, profile[r].y, profile[r].x * sn};
            Vector3 n{profileNormals[r].x * cs, profileNormals[r].y, profileNormals[r].x * sn};
            Vert(m, p, n.normalized(), {static_cast<float>(s) / segments, static_cast<float>(r) / (profile.size() - 1)});
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // Rows are cols vertices long. With 16 segments cols is 17, so at r = 1, s = 0 the
            // corners are base + 17, 18, 34 and 35.
            uint32_t a = base + static_cast<uint32_t>(r * cols + s);
            uint32_t b = a + 1;
            uint32_t c = a + cols;
            uint32_t d = c + 1;
            // angle grows from +x towards +z, which is clockwise seen from above in a
            // left-handed frame: this order faces outwards
            Tri(m, a, c, d);
            Tri(m, a, d, b);
        }
    }
}

// Flat disc facing up (ny > 0) or down.
void Disc(Mesh& m, float radius, float y, float ny, int segments) {
    uint32_t centre = Vert(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * s / segments;
        Vert(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = first + s, b = first + s + 1;
        // Swapping the two rim corners turns the triangle over, so its winding agrees with ny.
        if (ny > 0) Tri(m, centre, b, a); else Tri(m, centre, a, b);
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, std::string name) {
    m->name = std::move(name);
    m->RecalculateBounds();
    return m;
}
}  // namespace

Mesh::Mesh() : id_(gNextMeshId++) {}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
    } else {
        // posed bodies are boxed again every frame: plain comparisons, which skip a NaN corner
        // as the library's fmin and fmax do
        Vector3 mn = vertices[0], mx = vertices[0];
        for (const auto& v : vertices) {
            if (v.x < mn.x) mn.x = v.x;
            if (v.y < mn.y) mn.y = v.y;
            if (v.z < mn.z) mn.z = v.z;
            if (v.x > mx.x) mx.x = v.x;
            if (v.y > mx.y) mx.y = v.y;
            if (v.z > mx.z) mx.z = v.z;
        }
        bounds_.SetMinMax(mn, mx);
    }
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
        // clockwise front faces in a left-handed frame: (b - a) x (c - a) points out
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The cross product is twice the triangle's area long, so larger triangles weigh more.
        // Only triangles sharing an index are averaged; the corners Face duplicates stay flat
        // across a hard edge.
        for (int k = 0; k < 3; ++k) normals[triangles[i + k]] += n;
    }
    for (auto& n : normals) n = n.normalized();
    ++version_;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return Vector3(x * h.x, y * h.y, z * h.z); };
    // Worked for this face: in units of h, c - a is (2, 2, 0) and b - a is (0, 2, 0). Their cross
    // product points to +z, so the triangle a, c, b faces out.
    Face(*m, P(-1, -1, 1), P(-1, 1, 1), P(1, 1, 1), P(1, -1, 1), {0, 0, 1});        // +z
    Face(*m, P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1), P(-1, -1, -1), {0, 0, -1});   // -z
    Face(*m, P(1, -1, 1), P(1, 1, 1), P(1, 1, -1), P(1, -1, -1), {1, 0, 0});        // +x
    Face(*m, P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), P(-1, -1, 1), {-1, 0, 0});   // -x
    Face(*m, P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1), {0, 1, 0});        // +y
    Face(*m, P(-1, -1, 1), P(1, -1, 1), P(1, -1, -1), P(-1, -1, -1), {0, -1, 0});   // -y
    return Finish(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        // From -90 to 90 degrees, bottom to top as Lathe expects; with 12 rings a step is 15
        // degrees and r = 6 is the equator. At a pole the radius is about zero, so that row falls
        // on one point.
        float a = -Mathf::PI / 2 + Mathf::PI * r / rings;
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    Lathe(*m, profile, normals, segments);
    return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    auto m = std::make_shared<Mesh>();
    // The height includes the caps: radius 0.5 and height 2 give half = 0.5, with y from -1 to 1.
    // A height under twice the radius gives half = 0, a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vector2> profile, normals;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap
        float a = -Mathf::PI / 2 + (Mathf::PI / 2) * r / capRings;
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    // Starts again at angle 0, so the equator appears at -half and at +half; the band Lathe puts
    // between these two rows is the straight wall.
    for (int r = 0; r <= capRings; ++r) {  // top cap
        float a = (Mathf::PI / 2) * r / capRings;
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
        normals.push_back({std::cos(a), std::sin(a)});
    }
    Lathe(*m, profile, normals, segments);
    return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    Lathe(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
    Disc(*m, radius, h, 1.0f, segments);
    Disc(*m, radius, -h, -1.0f, segments);
    return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells) {
    auto m = std::make_shared<Mesh>();
    cells = std::max(1, cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            Vert(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // a and b lie on row z, c and d on the next towards +z. With 10 cells a row has 11
            // vertices, so x = 2, z = 1 gives a = 13 and c = 24.
            uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            Tri(*m, a, c, d);
            Tri(*m, a, d, b);
        }
    }
    return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    float w = width * 0.5f, h = height * 0.5f;
    // Face would put u = 0 at the +x edge, so the loop below overwrites uv from position: x = -w
    // gives 0, x = w gives 1. Width and height are divisors there and must not be zero.
    Face(*m, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {-w, -h, 0}, {0, 0, -1});
    // seen from the front (from -z), u runs with x and v with y
    for (size_t i = 0; i < m->vertices.size(); ++i)
        m->uv[i] = {m->vertices[i].x / width + 0.5f, m->vertices[i].y / height + 0.5f};
    return Finish(m, "Quad");
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // shared, as the engine's built-in meshes are: callers that edit one make their own
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
    // The first request for a type creates a null slot, which the switch fills; later requests get
    // the same pointer, kept alive by the cache.
    auto& slot = cache[type];
    if (!slot) {
        switch (type) {
            case PrimitiveType::Sphere: slot = Sphere(0.5f); break;
            case PrimitiveType::Capsule: slot = Capsule(0.5f, 2.0f); break;
            case PrimitiveType::Cylinder: slot = Cylinder(0.5f, 2.0f); break;
            case PrimitiveType::Cube: slot = Box(Vector3::one()); break;
            case PrimitiveType::Plane: slot = Plane(10.0f, 10.0f); break;
            case PrimitiveType::Quad: slot = Quad(1.0f, 1.0f); break;
        }
    }
    return slot;
}

// Leaves the bounds and version of `into` alone, so the caller runs RecalculateBounds after the
// last part. The two must be different meshes, since the loops run to the size of part's arrays
// while those of `into` grow. Bone indices and bindposes are not carried over.
void AppendMesh(Mesh& into, const Mesh& part, const Matrix4x4& transform, Color color) {
    uint32_t base = static_cast<uint32_t>(into.vertices.size());
    // Colours must run alongside the vertices once a part brings some, so earlier vertices without
    // a colour are filled in as white first.
    if (into.colors.size() < into.vertices.size()) into.colors.resize(into.vertices.size(), Color::white());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        into.vertices.push_back(transform.MultiplyPoint3x4(part.vertices[i]));
        into.normals.push_back(i < part.normals.size() ? transform.MultiplyVector(part.normals[i]).normalized()
                                                       : Vector3::up());
        into.uv.push_back(i < part.uv.size() ? part.uv[i] : Vector2());
        into.colors.push_back(i < part.colors.size() ? part.colors[i] * color : color);
    }
    for (uint32_t t : part.triangles) into.triangles.push_back(base + t);
}

std::vector<HumanoidBone> HumanoidBones(float height) {
    // Coordinates are written for a height of 1.8: a height of 0.9 halves them and puts Hips at y
    // = 0.475. Each parent is listed before its children, so a hierarchy can be built in one pass.
    float s = height / 1.8f;
    auto P = [s](float x, float y, float z) { return Vector3(x * s, y * s, z * s); };
    return {
        {"Hips", "", P(0, 0.95f, 0)},
        {"Spine", "Hips", P(0, 1.15f, 0)},
        {"Chest", "Spine", P(0, 1.35f, 0)},
        {"Neck", "Chest", P(0, 1.52f, 0)},
        {"Head", "Neck", P(0, 1.65f, 0)},
        {"LeftShoulder", "Chest", P(-0.22f, 1.45f, 0)},
        {"LeftElbow", "LeftShoulder", P(-0.24f, 1.17f, 0)},
        {"LeftHand", "LeftElbow", P(-0.25f, 0.9f, 0)},
        {"RightShoulder", "Chest", P(0.22f, 1.45f, 0)},
        {"RightElbow", "RightShoulder", P(0.24f, 1.17f, 0)},
        {"RightHand", "RightElbow", P(0.25f, 0.9f, 0)},
        {"LeftUpperLeg", "Hips", P(-0.1f, 0.92f, 0)},
        {"LeftKnee", "LeftUpperLeg", P(-0.1f, 0.5f, 0)},
        {"LeftFoot", "LeftKnee", P(-0.1f, 0.08f, 0)},
        {"RightUpperLeg", "Hips", P(0.1f, 0.92f, 0)},
        {"RightKnee", "RightUpperLeg", P(0.1f, 0.5f, 0)},
        {"RightFoot", "RightKnee", P(0.1f, 0.08f, 0)},
    };
}

std::shared_ptr<Mesh> HumanoidMesh(const HumanoidOptions& o) {
    auto m = std::make_shared<Mesh>();
    float s = o.height / 1.8f;
    // Place and size both take s, so the parts keep their proportions to each other at other
    // heights.
    auto part = [&](const std::shared_ptr<Mesh>& shape, Vector3 at, Color c) {
        AppendMesh(*m, *shape, Matrix4x4::TRS(at * s, Quaternion::identity(), Vector3(s, s, s)), c);
    };
    auto torso = Mesh::Box({0.38f, 0.55f, 0.22f});
    auto head = Mesh::Sphere(0.13f, 12, 8);
    auto limb = Mesh::Capsule(0.06f, 0.62f, 8, 3);
    // Centred at y = 0.47 it spans 0.02 to 0.92, so its top is level with the upper leg bones in
    // HumanoidBones.
    auto leg = Mesh::Capsule(0.08f, 0.9f, 8, 3);
    part(torso, {0, 1.2f, 0}, o.body);
    part(head, {0, 1.65f, 0}, o.skin);
    part(limb, {-0.25f, 1.17f, 0}, o.skin);
    part(limb, {0.25f, 1.17f, 0}, o.skin);
    part(leg, {-0.1f, 0.47f, 0}, o.legs);
    part(leg, {0.1f, 0.47f, 0}, o.legs);
    m->name = "Humanoid";
    m->RecalculateBounds();
    return m;
}

}  // namespace eng
