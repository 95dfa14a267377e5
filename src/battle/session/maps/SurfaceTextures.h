#pragma once
// The rooms' surfaces, painted in code: small tiling textures of stone tiles, bricks, grass,
// sand, snow, lava between cracked rock, wooden planks, bare rock and leaves, each in the
// colours of the area that asks for it. The same kind and colour give the same pixels, made once
// per program and shared by every room.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace eng {
class Texture;
}

namespace map_content {

enum class Surface { StoneTiles, Bricks, Grass, Sand, Snow, LavaCracks, Planks, Rock, Leaves };
inline constexpr int kSurfaceCount = 9;
// The side of every surface texture in texels; each tiles seamlessly.
inline constexpr int kSurfaceSize = 64;

// The texture of a surface in `base` (its middle shade; lava's glow is its own colour).
std::shared_ptr<eng::Texture> SurfaceTexture(Surface kind, eng::Color base);
// Metres one repeat of the texture covers on the ground or a wall.
float SurfaceRepeatMetres(Surface kind);

// A colour channel in whole 1/255 steps: what keys the textures and materials made once per colour.
inline int ColourStep(float f) { return static_cast<int>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Scrambles the bits of a number: the seed of every pattern and placement that must come out the
// same each time.
inline uint32_t MixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

}  // namespace map_content
