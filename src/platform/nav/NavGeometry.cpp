/*
 * Collects floors as loose triangles and obstacles as boxes, and checks the lot before a mesh is
 * built from it. Rectangles and box faces go through AddQuad, which settles the winding, and end
 * in AddTriangle. Box corners come in one fixed order that the face table relies on.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>

#include "platform/core/Format.h"

namespace eng {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds the quad a-b-c-d as two triangles whose top side faces `outward`.
void AddQuad(NavGeometry& g, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0.0f) {
        // Swapping b and d walks the same outline the other way round, which flips the normal of
        // both triangles.
        std::swap(b, d);
    }
    g.AddTriangle(a, b, c);
    g.AddTriangle(a, c, d);
}

}  // namespace

void BoxCorners(const NavObstacle& box, Vector3 out[8]) {
    const Vector3 h = box.halfExtents;
    // x changes slowest and z fastest, so corner 5 (binary 101) is +x, -y, +z. AddFloorBox's face
    // table depends on this order.
    int i = 0;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2)
                out[i++] = box.center + box.rotation * Vector3(h.x * sx, h.y * sy, h.z * sz);
}

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // Vertices are not shared: each triangle brings its own three, so its indices are the next
    // three numbers.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.push_back(base);
    triangles.push_back(base + 1);
    triangles.push_back(base + 2);
}

void NavGeometry::AddFloorPlane(Vector3 center, Vector2 size) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    AddQuad(*this, center + Vector3(-hx, 0, -hz), center + Vector3(hx, 0, -hz), center + Vector3(hx, 0, hz),
            center + Vector3(-hx, 0, hz), Vector3::up());
}

void NavGeometry::AddFloorBox(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    Vector3 c[8];
    BoxCorners({center, halfExtents, rotation}, c);
    // corner index bits: x (4), y (2), z (1)
    static constexpr int kFaces[6][4] = {
        {0, 1, 3, 2}, {4, 5, 7, 6},  // -x, +x
        {0, 1, 5, 4}, {2, 3, 7, 6},  // -y, +y
        {0, 2, 6, 4}, {1, 3, 7, 5},  // -z, +z
    };
    for (const auto& f : kFaces) {
        // From the box's centre to the face's centre is outward under any rotation, so the table
        // need not list corners in winding order.
        Vector3 faceCenter = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        AddQuad(*this, c[f[0]], c[f[1]], c[f[2]], c[f[3]], faceCenter - center);
    }
}

void NavGeometry::AddObstacle(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    boxes.push_back({center, halfExtents, rotation});
}

std::string NavGeometry::Validate() const {
    if (triangles.empty()) return "it has no walkable triangles";
    if (triangles.size() % 3 != 0) return Format("its triangle list has {0} indices, not a multiple of 3", triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i) {
        // The sign is tested before the comparison with the vertex count, so a negative index is
        // reported and never used.
        if (triangles[i] < 0 || triangles[i] >= static_cast<int>(vertices.size())) {
            return Format("triangle index {0} is {1}, outside the {2} vertices", i, triangles[i], vertices.size());
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!Finite(vertices[i])) return Format("vertex {0} is not a finite point", i);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const NavObstacle& b = boxes[i];
        // A half extent of 0 passes; only negative or non-finite ones are refused.
        if (!Finite(b.center) || !Finite(b.halfExtents) || b.halfExtents.x < 0 || b.halfExtents.y < 0 ||
            b.halfExtents.z < 0) {
            return Format("obstacle {0} has a bad centre or size", i);
        }
    }
    return {};
}

float NavPath::length() const {
    float total = 0.0f;
    // Starts at the second corner, so a path with no corner or just one has length 0.
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

}  // namespace eng
