#pragma once
// Sprites: a texture region for UI images. Loaded by path from the assets folder, or, where the
// game has no art, a generated placeholder: a rounded tile in the item's colour carrying its
// short label, so that every icon stays tellable apart.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace eng {

class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    std::string name;
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // In texture pixels, y from the top.
    const Rect& rect() const { return rect_; }
    // The rect as texture coordinates (0..1, y from the top), as UI draw lists take them.
    Rect uv() const;
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Borders (left, bottom, right, top) in pixels for sliced drawing; zero when none.
    Vector4 border;
    bool placeholder = false;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

class Sprites {
public:
    // An image under the assets folder (".png" or ".jpg" may be left off; case folded), cached;
    // null when there is none.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // The sprite at `path`, or the placeholder tile when the assets have none.
    static std::shared_ptr<Sprite> LoadOrPlaceholder(const std::string& path, Color color, const std::string& label);
    // A rounded tile of `size` pixels in `color`, with up to a few characters of `label` on it in
    // black or white, whichever reads better on the colour.
    static std::shared_ptr<Sprite> Placeholder(Color color, const std::string& label, int size = 128);
    // A round, antialiased disc of `size` pixels in `color`, for joystick rings and dots.
    static std::shared_ptr<Sprite> Disc(Color color, int size = 128);
    // Makes `sprite` what Load answers for `path` (art made in code, used by path like a file);
    // null takes it back. Kept until the statics are reset, whatever ClearCache does.
    static void Register(const std::string& path, std::shared_ptr<Sprite> sprite);
    // Forgets the cache (tests that add files to the assets folder).
    static void ClearCache();
};

}  // namespace eng
