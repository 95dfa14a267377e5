#pragma once
// Small opaque draws joined into one: the software rasteriser pays a setup for every draw,
// whatever its size, and a crowded room brings hundreds of small ones (bodies, weapons, bars,
// shots). Each joined draw is moved into the world on the CPU, its surface's colour carried by
// its vertices, and its triangles turned where its object is mirrored, so that the whole can be
// drawn at once with no model matrix, no colour and no texture of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace eng {

// a joined vertex: position, normal, uv (unused, zero), colour: twelve floats
inline constexpr size_t kJoinedFloats = 12;
// a mesh of more triangles than this is drawn on its own: moving it costs more than its setup
inline constexpr size_t kJoinTriangles = 1500;

struct JoinedMesh {
    std::vector<float> vertices;  // kJoinedFloats per vertex
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    size_t vertexCount() const { return vertices.size() / kJoinedFloats; }
};

// Whether a draw may be joined: opaque, untextured and small.
bool Joinable(const MeshDraw& draw);
// Whether a matrix turns its object inside out (a mirror): its triangles then wind the other way.
bool Mirrors(const Matrix4x4& m);
// Adds the draw's triangles to `into`, in the world, tinted by its surface's colour, winding as
// an unmirrored object's do.
void AppendJoined(JoinedMesh& into, const MeshDraw& draw);

}  // namespace eng
