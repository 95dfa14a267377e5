#pragma once
// What a canvas draws in one frame: coloured and textured quads, filled images and glyph
// quads, each under the clip rectangle of the masks around it. Screen pixels, origin at the
// bottom-left, y up. The UI toolkit fills one list per canvas; the renderer draws the lists in
// sorting order, after the 3D cameras.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace eng {

class GlyphAtlas;
struct TextLayoutResult;

struct UiVertex {
    Vector2 position;
    Vector2 uv;  // y from the top of the texture
    Color color;
};

// A run of triangles that share a texture and a clip rectangle.
struct UiBatch {
    std::shared_ptr<Texture> texture;  // never null (white for plain colour)
    bool clipped = false;
    Rect clip;                         // screen pixels, when clipped
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// A turn of the plane: a point p goes to origin + x * p.x + y * p.y.
struct UiAffine {
    Vector2 origin{0, 0};
    Vector2 x{1, 0};
    Vector2 y{0, 1};
    Vector2 Apply(Vector2 p) const { return {origin.x + x.x * p.x + y.x * p.y, origin.y + x.y * p.x + y.y * p.y}; }
};

enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Where a fill grows from: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four.
enum class UiFillOrigin { Left, Right, Bottom, Top };

class UiDrawList {
public:
    explicit UiDrawList(int sortingOrder = 0) : sortingOrder_(sortingOrder) {}

    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }

    // Masks: what is drawn until the matching pop is clipped to `rect` (intersected with any
    // mask already pushed). An unmatched pop is ignored with a warning.
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    // A turned widget: what is added until EndTurn is given in the widget's own frame and goes
    // to the screen through `toScreen`. Turns do not nest.
    void BeginTurn(const UiAffine& toScreen);
    void EndTurn();
    int clipDepth() const { return static_cast<int>(clips_.size()); }

    void AddRect(const Rect& rect, Color color);
    // `uv` is the part of the texture to show (0..1, y from the top); a null texture is plain colour.
    void AddImage(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv, Color color);
    // An image shown in part, as a progress bar or a cooldown dial: `amount` in [0, 1].
    void AddFilledImage(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv, Color color,
                        UiFillMethod method, UiFillOrigin origin, float amount, bool clockwise = true);
    // One glyph of the atlas with its baseline-left pen position at `pen`.
    void AddGlyph(GlyphAtlas& atlas, char32_t codePoint, Vector2 pen, float pixelSize, Color color, bool bold = false);
    // A single line of text from `pen` (baseline, left); returns the pen after the last glyph.
    Vector2 AddTextRun(GlyphAtlas& atlas, std::string_view utf8, Vector2 pen, float pixelSize, Color color,
                       bool bold = false);
    // Text laid out by LayoutText inside `rect` (whose top-left the layout's positions start from).
    // Each glyph keeps its own colour from the layout, times `tint` (a label's fade and group alpha).
    void AddTextLayout(GlyphAtlas& atlas, const TextLayoutResult& layout, const Rect& rect,
                       Color tint = Color::white());

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    int quadCount() const { return quads_; }
    int glyphCount() const { return glyphs_; }
    bool empty() const { return vertices_.empty(); }
    void Clear();

private:
    // Starts a new batch when the texture or the clip changes; false when the triangles would
    // be clipped away entirely.
    bool Prepare(const std::shared_ptr<Texture>& texture, const Rect& bounds);
    void PushQuad(const Rect& r, const Rect& uv, Color c);
    void PushTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    int sortingOrder_;
    std::optional<UiAffine> turn_;
    std::vector<Rect> clips_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    int quads_ = 0;
    int glyphs_ = 0;
};

}  // namespace eng
