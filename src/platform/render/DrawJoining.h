#pragma once
// Small opaque draws joined into one: the software rasteriser pays a setup for every draw,
// whatever its size, and a crowded room brings hundreds of small ones (bodies, weapons, bars,
// shots). Each joined draw is moved into the world on the CPU, its surface's colour carried by
// its vertices, and its triangles turned where its object is mirrored, so that the whole can be
// drawn at once with no model matrix, no colour and no texture of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace eng {

// a joined vertex: position, normal, uv (unused, zero), colour: twelve floats
inline constexpr size_t kJoinedFloats = 12;
// a mesh of more triangles than this is drawn on its own: moving it costs more than its setup
inline constexpr size_t kJoinTriangles = 1500;

// Grows without zeroing what it adds: a join writes every value it makes at once, and a crowd's
// joined vertices come to megabytes a frame, which zeroing first would go over twice.
template <class T>
struct UnzeroedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnzeroedAllocator<U>;
    };
    UnzeroedAllocator() = default;
    template <class U>
    UnzeroedAllocator(const UnzeroedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct JoinedMesh {
    std::vector<float, UnzeroedAllocator<float>> vertices;  // kJoinedFloats per vertex
    std::vector<uint32_t, UnzeroedAllocator<uint32_t>> indices;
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
