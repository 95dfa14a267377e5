#pragma once
// Draws the interface toolkit's widgets: turns the UI system's draw items into one draw list per
// sorting canvas, in the toolkit's drawing order, for the renderer to show after the 3D cameras.
//
// When: RenderSystem calls it in its own Render phase (order 1000), just before it builds the
// frame. By then every module's LateUpdate has run, the UI system's (order -100) included, which
// settles scroll views, fades and the layout, and so did every Render hook of a lower order.
// Headless, the null backend counts the same lists.
//
// What each graphic becomes:
// - Image: its sprite's texture (a path the assets lack draws a placeholder tile, warned once),
//   or a plain rectangle without a sprite; colour = draw colour x canvas-group alpha.
//   Filled images grow as their fill asks; the renderer has only a full-circle dial, so 90 and
//   180 degree dials are drawn as full-circle ones from the same edge. Sliced images draw their
//   nine parts from the image's border (fillCenter respected); tiled images repeat the sprite at
//   its pixel size from the bottom-left corner (borders are not kept out of the tiling).
// - RawImage: its texture with its uv rectangle (y up, as the toolkit's rectangles are).
// - Text: the glyphs of its layout through the shared glyph atlas; each glyph's colour (the
//   label's colour or a rich-text colour) times the label's tint and the group alpha.
// - A mask's graphic that only shapes the mask is not drawn; its clip rectangle already limits
//   the children. Masked items are drawn between a push and a pop of their clip rectangle.
// Rectangles are the screen bounds of the rect transform's corners: turned widgets are drawn
// upright.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/UiDrawList.h"
#include "platform/text/TextLayout.h"

namespace eng {

class GlyphAtlas;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Text;
class UiSystem;
struct UiDrawItem;

class UiRenderer {
public:
    // `atlas` null: the process's default atlas, opened when text is first drawn.
    explicit UiRenderer(GlyphAtlas* atlas = nullptr) : atlas_(atlas) {}

    // This frame's lists, one per sorting canvas that has something to draw, in drawing order,
    // added to `out`.
    void Build(const UiSystem& ui, std::vector<UiDrawList>& out);
    void Build(const std::vector<UiDrawItem>& items, std::vector<UiDrawList>& out);
    std::vector<UiDrawList> Build(const UiSystem& ui);
    // Takes back lists that were drawn, so that the next frames fill them again without
    // growing their buffers anew (`lists` is left empty).
    void Recycle(std::vector<UiDrawList>& lists);

    // The sprite drawn for `path`: loaded from the assets once and kept; a path the assets lack
    // gets a placeholder tile in a colour of its own, with one warning.
    const std::shared_ptr<Sprite>& SpriteFor(const std::string& path);
    int missingSprites() const { return missing_; }

private:
    void Draw(UiDrawList& list, const UiDrawItem& item);
    void DrawImage(UiDrawList& list, const Image& image, Color color);
    void DrawRawImage(UiDrawList& list, const RawImage& image, Color color);
    void DrawText(UiDrawList& list, const Text& text, float alpha);
    GlyphAtlas& atlas();

    GlyphAtlas* atlas_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    int missing_ = 0;
    TextLayoutResult scaled_;  // reused for labels under a scaled canvas
    std::vector<UiDrawList> spare_;
};

// Where a local rectangle of a rect transform lies on the screen (screen-space canvases: world
// units are screen pixels).
Rect ScreenBounds(const RectTransform& rt, const Rect& local);

}  // namespace eng
