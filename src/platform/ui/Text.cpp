/*
 * Keeps a label's text settings and computes its layout and preferred sizes on demand. Setters
 * that affect the layout go through Changed, which raises settingsVersion_; each cached result
 * remembers the version it was built from and is rebuilt when read with a stale one. The caches
 * are mutable because const getters fill them. Every layout takes its settings from settings() and
 * its glyph sizes from metrics().
 */
#include "platform/ui/Text.h"

#include "platform/core/StaticReset.h"

namespace eng {

namespace {
Text::FontMetricsSource& FontSource() {
    static Text::FontMetricsSource source;
    // The static initializer adds the reset hook once, on first use; the hook empties the shared
    // source.
    static bool registered = StaticReset::Add([] { FontSource() = nullptr; });
    (void)registered;
    return source;
}
}  // namespace

Text::Text() { SetColor(Color(0.196f, 0.196f, 0.196f, 1.0f)); }

void Text::Changed() {
    // Makes the cached layout and both preferred sizes stale at once. The counter starts at 1 and
    // the caches at 0, so the first read always computes.
    ++settingsVersion_;
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontMaterial(std::string material) {
    fontMaterial_ = std::move(material);
    // The material is not among the values in settings(), so the layout stays valid and only the
    // vertices are marked.
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (size == fontSize_ || !(size > 0.0f)) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (value == bestFit_) return;
    bestFit_ = value;
    Changed();
}

void Text::SetResizeTextMinSize(float size) {
    if (size == bestFitMin_) return;
    bestFitMin_ = size;
    Changed();
}

void Text::SetResizeTextMaxSize(float size) {
    if (size == bestFitMax_) return;
    bestFitMax_ = size;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == horizontalOverflow_) return;
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == verticalOverflow_) return;
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetGlyphMetrics(std::shared_ptr<GlyphMetrics> metrics) {
    metrics_ = std::move(metrics);
    // Runs even for the same pointer, because the metrics behind it may have changed.
    Changed();
}

// Shared by the labels, but their caches are not touched: a label already laid out needs
// ForceMeshUpdate to take up the new source.
void Text::SetFontMetricsSource(FontMetricsSource source) { FontSource() = std::move(source); }

const GlyphMetrics& Text::metrics() const {
    if (metrics_) return *metrics_;
    if (auto& source = FontSource()) {
        // The source is asked again after a font change or when it gave nothing last time, so a
        // font that becomes known later can still be found.
        if (!sourced_ || sourcedFont_ != font_) {
            sourced_ = source(font_);
            sourcedFont_ = font_;
        }
        if (sourced_) return *sourced_;  // a font the source does not know falls back
    }
    return DefaultGlyphMetrics();
}

TextSettings Text::settings() const {
    TextSettings s;
    s.fontSize = fontSize_;
    s.style = style_;
    s.color = color();
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.clipVertical = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.bestFit = bestFit_;
    s.bestFitMin = bestFitMin_;
    s.bestFitMax = bestFitMax_;
    if (RectTransform* rt = rectTransform()) s.extents = rt->rect().size();
    return s;
}

TextLayoutResult Text::Layout(const TextSettings& s) const { return LayoutText(text_, s, metrics()); }

const TextLayoutResult& Text::layout() const {
    TextSettings s = settings();
    // A resize does not raise settingsVersion_, so the size is compared separately. The returned
    // reference points into the cache, and a later recomputation overwrites its contents.
    if (layoutVersion_ != settingsVersion_ || layoutExtents_.x != s.extents.x || layoutExtents_.y != s.extents.y) {
        layout_ = Layout(s);
        layoutVersion_ = settingsVersion_;
        layoutExtents_ = s.extents;
    }
    return layout_;
}

std::vector<int> Text::lineStarts() const {
    std::vector<int> out;
    for (const auto& line : layout().lines) out.push_back(line.startCharIdx);
    return out;
}

void Text::ForceMeshUpdate() {
    // Dropping the sourced metrics makes metrics() ask the font source again; the version alone
    // would only redo the layout with the old ones.
    sourced_.reset();
    ++settingsVersion_;
    SetLayoutDirty();
    (void)layout();
}

float Text::preferredWidth() const {
    if (preferredWidthVersion_ != settingsVersion_) {
        TextSettings s = settings();
        // Without wrapping, best fit or clipping the width does not follow from the rectangle, so
        // the version is enough as the cache key.
        s.wrap = false;
        s.bestFit = false;
        s.clipVertical = false;
        preferredWidth_ = Layout(s).preferredWidth;
        preferredWidthVersion_ = settingsVersion_;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    TextSettings s = settings();
    // Wrapping stays as set, so the same text can need more lines in a narrower rectangle; the
    // width is therefore part of the key. Clipping is turned off below so that lines beyond the
    // current height still count.
    if (preferredHeightVersion_ != settingsVersion_ || preferredHeightWidth_ != s.extents.x) {
        s.bestFit = false;
        s.clipVertical = false;
        preferredHeight_ = Layout(s).preferredHeight;
        preferredHeightVersion_ = settingsVersion_;
        preferredHeightWidth_ = s.extents.x;
    }
    return preferredHeight_;
}

}  // namespace eng
