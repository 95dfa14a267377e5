#pragma once
// A text label: its text and font settings, laid out in its rectangle by the text layout.
// The renderer draws the placed glyphs of layout(); the layout pass reads the preferred size.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/GlyphMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Derivable: game labels build on it (subclasses overriding hooks call the base ones).
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Font asset path or name; the renderer (and the font metrics source) resolve it.
    const std::string& font() const { return font_; }
    void SetFont(std::string font);
    const std::string& fontMaterial() const { return fontMaterial_; }
    void SetFontMaterial(std::string material);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    float resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(float size);
    float resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(float size);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // Glyph sizes: the label's own metrics, else the font source's for its font, else the
    // default metrics.
    void SetGlyphMetrics(std::shared_ptr<GlyphMetrics> metrics);
    using FontMetricsSource = std::function<std::shared_ptr<GlyphMetrics>(const std::string& font)>;
    static void SetFontMetricsSource(FontMetricsSource source);
    const GlyphMetrics& metrics() const;

    // The settings handed to the text layout (extents = the rectangle's size).
    TextSettings settings() const;
    // The layout at the current rectangle, recomputed only when text, settings or size change.
    const TextLayoutResult& layout() const;
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    // Index in the visible text of each line's first character.
    std::vector<int> lineStarts() const;
    // Lays the text out again now (after a metrics change the label cannot see).
    void ForceMeshUpdate();

    // The width of the widest line unwrapped, and the height of all lines at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }

private:
    void Changed();
    TextLayoutResult Layout(const TextSettings& s) const;

    std::string text_;
    std::string font_;
    std::string fontMaterial_;
    float fontSize_ = 14.0f;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool bestFit_ = false;
    float bestFitMin_ = 10.0f;
    float bestFitMax_ = 40.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    std::shared_ptr<GlyphMetrics> metrics_;
    mutable std::shared_ptr<GlyphMetrics> sourced_;  // from the font source, for sourcedFont_
    mutable std::string sourcedFont_;

    unsigned settingsVersion_ = 1;
    mutable TextLayoutResult layout_;
    mutable unsigned layoutVersion_ = 0;
    mutable Vector2 layoutExtents_;
    mutable float preferredWidth_ = 0.0f;
    mutable unsigned preferredWidthVersion_ = 0;
    mutable float preferredHeight_ = 0.0f;
    mutable unsigned preferredHeightVersion_ = 0;
    mutable float preferredHeightWidth_ = -1.0f;
};

}  // namespace eng
