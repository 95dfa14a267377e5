#pragma once
// Pixels in memory (RGBA, 8 bits a channel, rows from the top), shared by sprites, materials,
// the glyph atlas and screenshots. The drawing backend uploads a texture again when its
// version changes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    // Smaller copies for surfaces seen far off and at a slant (ground, walls), so that their
    // pattern does not shimmer; interface images are drawn at their size and need none.
    bool mipmaps = false;

    // y = 0 is the top row
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Source-over blend of `c` onto the pixel.
    void BlendPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    const std::vector<uint8_t>& data() const { return pixels_; }
    std::vector<uint8_t>& MutableData() { ++version_; return pixels_; }
    // Bumped on every change, so that uploads can be skipped when nothing changed.
    unsigned version() const { return version_; }
    void MarkChanged() { ++version_; }
    // Process-unique, never reused: the backend keys its uploads by it.
    uint64_t id() const { return id_; }

    // White and opaque, 1x1: what an untextured draw samples.
    static const std::shared_ptr<Texture>& White();

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    unsigned version_ = 1;
    uint64_t id_;
};

// Reads a PNG or JPEG (through SDL2_image, no window needed); null with a logged error.
std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& path);
// Writes RGBA pixels (rows from the top) as PNG, atomically; false with a logged error.
bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng
