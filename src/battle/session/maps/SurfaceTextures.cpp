#include "battle/session/maps/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/core/StaticReset.h"
#include "platform/render/Texture.h"

using eng::Color;

namespace map_content {

namespace {

constexpr int N = kSurfaceSize;

// Textures by kind and colour (in whole 1/255 steps), so rooms of one area share theirs.
using Key = std::tuple<int, int, int, int>;
std::map<Key, std::shared_ptr<eng::Texture>> gMade;
const bool kReset = eng::StaticReset::Add([] { gMade.clear(); });

// 0..1, fixed for a lattice point of a seed
float Hash(int x, int y, uint32_t seed) {
    return static_cast<float>(MixBits(static_cast<uint32_t>(x) * 0x9E3779B1U ^ MixBits(static_cast<uint32_t>(y) + seed * 0x85EBCA77U)) &
                              0xFFFFFF) /
           static_cast<float>(0xFFFFFF);
}
int Wrap(int v, int period) { return ((v % period) + period) % period; }
float Smooth(float t) { return t * t * (3 - 2 * t); }
// Value noise over a lattice of `period` cells across the texture, so that it tiles.
float Noise(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - x0), fy = Smooth(y - y0);
    auto at = [&](int dx, int dy) { return Hash(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed); };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}
// Four octaves, 0..1.
float Fbm(float u, float v, int period, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += Noise(u, v, period << octave, seed + static_cast<uint32_t>(octave)) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}
// The distances to the nearest and second-nearest of one random point per cell, in cells.
std::pair<float, float> Cells(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float first = 9, second = 9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            const float px = gx + Hash(Wrap(gx, period), Wrap(gy, period), seed);
            const float py = gy + Hash(Wrap(gx, period), Wrap(gy, period), seed + 1);
            const float d = std::hypot(px - x, py - y);
            if (d < first) {
                second = first;
                first = d;
            } else if (d < second) {
                second = d;
            }
        }
    return {first, second};
}

Color Scale(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, 1); }

// The colour of one texel of a kind at (u, v) in 0..1, and its tile's row and column.
Color Paint(Surface kind, Color base, int px, int py) {
    const float u = (px + 0.5f) / N, v = (py + 0.5f) / N;
    switch (kind) {
        case Surface::StoneTiles: {
            // four by four slabs with dark grout, each slab its own shade
            const int tile = N / 4, tx = px / tile, ty = py / tile, ix = px % tile, iy = py % tile;
            const bool grout = ix == 0 || iy == 0;
            const float slab = 0.85f + 0.25f * Hash(tx, ty, 11);
            const float grain = 0.88f + 0.24f * Fbm(u, v, 8, 12);
            const float edge = (ix == 1 || iy == 1) ? 1.08f : (ix == tile - 1 || iy == tile - 1) ? 0.9f : 1.0f;
            return grout ? Scale(base, 0.45f) : Scale(base, slab * grain * edge);
        }
        case Surface::Bricks: {
            // rows of bricks, every other row offset by half a brick
            const int h = N / 8, w = N / 4, row = py / h;
            const int shifted = px + (row % 2) * (w / 2);
            const bool mortar = py % h == 0 || shifted % w == 0;
            const float brick = 0.82f + 0.3f * Hash(shifted / w, row, 21);
            return mortar ? Scale(base, 0.55f) : Scale(base, brick * (0.9f + 0.2f * Fbm(u, v, 16, 22)));
        }
        case Surface::Grass: {
            // patchy green with single blades lighter and darker
            const float patch = Fbm(u, v, 4, 31);
            const float blade = Hash(px, py, 32);
            float f = 0.75f + 0.45f * patch;
            if (blade > 0.93f) f *= 1.25f;
            else if (blade < 0.07f) f *= 0.7f;
            return Color(base.r * f * (0.95f + 0.1f * patch), base.g * f, base.b * f * 0.9f, 1);
        }
        case Surface::Sand: {
            // soft ripples the wind left, with fine grains
            const float ripple = 0.5f + 0.5f * std::sin((v * 6 + Fbm(u, v, 4, 41) * 1.5f) * 2 * 3.14159265f);
            const float grain = Hash(px, py, 42);
            return Scale(base, 0.86f + 0.14f * ripple + 0.08f * (grain - 0.5f));
        }
        case Surface::Snow: {
            // bright drifts shaded blue in their hollows, with a glint here and there
            const float drift = Fbm(u, v, 4, 51);
            const float glint = Hash(px, py, 52) > 0.985f ? 0.12f : 0.0f;
            return Color(std::min(1.0f, base.r * (0.88f + 0.12f * drift) + glint),
                         std::min(1.0f, base.g * (0.9f + 0.1f * drift) + glint), std::min(1.0f, base.b + glint), 1);
        }
        case Surface::LavaCracks: {
            // dark rock broken into plates, glowing lava in the cracks between
            const auto [first, second] = Cells(u, v, 5, 61);
            const float crack = std::clamp(1.0f - (second - first) / 0.12f, 0.0f, 1.0f);
            const Color rock = Scale(base, 0.7f + 0.4f * Fbm(u, v, 8, 62));
            const Color glow(1.0f, 0.45f + 0.35f * crack, 0.08f, 1);
            return Color::Lerp(rock, glow, crack * crack);
        }
        case Surface::Planks: {
            // four planks across, with a grain that runs along them and dark seams
            const int plank = N / 4, row = py / plank;
            const bool seam = py % plank == 0 || (px + row * 23) % N == 0;
            const float grain = 0.5f + 0.5f * std::sin((v * 24 + Fbm(u, v, 4, 71 + row) * 3) * 3.14159265f);
            const float shade = 0.85f + 0.25f * Hash(row, 0, 72);
            return seam ? Scale(base, 0.45f) : Scale(base, shade * (0.85f + 0.2f * grain));
        }
        case Surface::Rock: {
            const float lump = Fbm(u, v, 4, 81);
            const auto [first, second] = Cells(u, v, 4, 82);
            const float fissure = std::clamp((second - first) / 0.08f, 0.0f, 1.0f);
            return Scale(base, (0.65f + 0.6f * lump) * (0.7f + 0.3f * fissure));
        }
        case Surface::Leaves: {
            // clumps of leaves, lit at their tops and dark in the gaps
            const auto [first, second] = Cells(u, v, 8, 91);
            const float clump = std::clamp(1.0f - first, 0.0f, 1.0f);
            return Color(base.r * (0.6f + 0.6f * clump), base.g * (0.65f + 0.55f * clump), base.b * (0.6f + 0.5f * clump), 1);
        }
    }
    return base;
}

uint8_t Byte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::shared_ptr<eng::Texture> SurfaceTexture(Surface kind, Color base) {
    const Key key{static_cast<int>(kind), ColourStep(base.r), ColourStep(base.g), ColourStep(base.b)};
    auto& slot = gMade[key];
    if (slot) return slot;
    slot = std::make_shared<eng::Texture>(N, N);
    static const char* kNames[] = {"StoneTiles", "Bricks", "Grass", "Sand", "Snow", "LavaCracks", "Planks", "Rock", "Leaves"};
    slot->name = kNames[static_cast<int>(kind)];
    slot->mipmaps = true;
    std::vector<uint8_t>& pixels = slot->MutableData();
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const Color c = Paint(kind, base, x, y);
            uint8_t* p = &pixels[static_cast<size_t>(y * N + x) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    return slot;
}

float SurfaceRepeatMetres(Surface kind) {
    switch (kind) {
        case Surface::StoneTiles: return 4.0f;
        case Surface::Bricks: return 2.5f;
        case Surface::Planks: return 3.0f;
        case Surface::LavaCracks: return 6.0f;
        default: return 5.0f;
    }
}

}  // namespace map_content
