/*
 * Picks out draws small and plain enough to share one draw call and appends them to a JoinedMesh.
 * AppendJoined() moves the vertices into the world, multiplies in the surface colour and adds the
 * indices, asking Mirrors() which way to wind them. Calls accumulate until the caller clears the
 * mesh.
 */
#include "platform/render/DrawJoining.h"

namespace eng {

bool Joinable(const MeshDraw& d) {
    // The 0.999 limit matches the one GlBackend::DrawPass uses to split see-through draws from
    // opaque ones.
    return d.mesh && !d.surface.texture && d.surface.color.a >= 0.999f && d.mesh->triangles.size() / 3 <= kJoinTriangles;
}

bool Mirrors(const Matrix4x4& m) {
    // The sign of the upper 3x3 determinant decides: scale (-1, 1, 1) gives -1, a mirror, while
    // two negative axes cancel out.
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return det < 0;
}

void AppendJoined(JoinedMesh& into, const MeshDraw& d) {
    const Mesh& mesh = *d.mesh;
    const Matrix4x4& m = d.model;
    const Matrix4x4 inv = m.inverse();
    // normals go by the inverse transpose, so that a squashed sphere still lights as one
    const float n[9] = {inv(0, 0), inv(0, 1), inv(0, 2), inv(1, 0), inv(1, 1), inv(1, 2), inv(2, 0), inv(2, 1), inv(2, 2)};
    const Color tint = d.surface.color;
    // Mesh indices count from 0, so they are shifted by the vertices already held, counted before
    // the resize: after 24 vertices, index 3 becomes 27.
    const uint32_t first = static_cast<uint32_t>(into.vertices.size() / kJoinedFloats);
    const size_t count = mesh.vertices.size();
    into.vertices.resize(into.vertices.size() + count * kJoinedFloats);
    float* out = into.vertices.data() + static_cast<size_t>(first) * kJoinedFloats;
    const float* e = m.m;
    for (size_t i = 0; i < count; ++i, out += kJoinedFloats) {
        const Vector3 p = mesh.vertices[i];
        const Vector3 a = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        out[0] = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
        out[1] = e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13];
        out[2] = e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14];
        // Reading the inverse by columns applies its transpose; the length is left for the mesh
        // shader to normalise.
        out[3] = n[0] * a.x + n[3] * a.y + n[6] * a.z;
        out[4] = n[1] * a.x + n[4] * a.y + n[7] * a.z;
        out[5] = n[2] * a.x + n[5] * a.y + n[8] * a.z;
        out[6] = out[7] = 0.0f;
        out[8] = c.r * tint.r;
        out[9] = c.g * tint.g;
        out[10] = c.b * tint.b;
        out[11] = c.a * tint.a;
    }
    // a mirrored object's triangles are turned, so that all of them wind alike in the world
    const bool mirrored = Mirrors(m);
    const auto& t = mesh.triangles;
    // Leftover indices that make no whole triangle are dropped: 8 become 6.
    const size_t whole = t.size() / 3 * 3;
    const size_t at = into.indices.size();
    into.indices.resize(at + whole);
    uint32_t* to = into.indices.data() + at;
    const int second = mirrored ? 2 : 1, third = mirrored ? 1 : 2;
    for (size_t i = 0; i < whole; i += 3, to += 3) {
        to[0] = first + t[i];
        to[1] = first + t[i + static_cast<size_t>(second)];
        to[2] = first + t[i + static_cast<size_t>(third)];
    }
}

}  // namespace eng
