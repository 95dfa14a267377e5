#pragma once
// Pixels in memory (RGBA, 8 bits a channel, rows from the top), shared by sprites, materials,
// the glyph atlas and screenshots. The drawing backend uploads a texture again when its
// version changes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    // The image file at `source`, `width` x `height` as its header says, whose pixels are read
    // the first time anything asks for them: a world that never draws an icon never decodes it,
    // and keeps no pixels for it. A file that then cannot be read logs its error and stays clear.
    static std::shared_ptr<Texture> FromFile(const std::filesystem::path& source, int width, int height);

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
    const std::vector<uint8_t>& data() const {
        Realise();
        return pixels_;
    }
    std::vector<uint8_t>& MutableData() {
        Realise();
        ++version_;
        return pixels_;
    }
    // False while a texture from a file has not yet been asked for its pixels.
    bool pixelsRead() const { return pending_.empty(); }
    // Bumped on every change, so that uploads can be skipped when nothing changed.
    unsigned version() const { return version_; }
    void MarkChanged() { ++version_; }
    // Process-unique, never reused: the backend keys its uploads by it.
    uint64_t id() const { return id_; }

    // White and opaque, 1x1: what an untextured draw samples.
    static const std::shared_ptr<Texture>& White();

private:
    struct FromFileTag {};
    Texture(FromFileTag, int width, int height, std::filesystem::path source);
    void Realise() const {
        if (!pending_.empty()) ReadPending();
    }
    void ReadPending() const;

    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::filesystem::path pending_;  // the file whose pixels are not read yet
    unsigned version_ = 1;
    uint64_t id_;
};

// Reads a PNG or JPEG (through SDL2_image, no window needed); null with a logged error.
std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& path);
// The width and height a PNG's header gives, without decoding it; none for a file that does not
// start as a PNG does (another format, a short or damaged file).
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path);
// Writes RGBA pixels (rows from the top) as PNG, atomically; false with a logged error.
bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace eng
