#pragma once
// Where text layout gets the size of glyphs: a fixed-advance source headless (so layout is
// deterministic in tests), real font metrics in the window.
#include <memory>

namespace eng {

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    // Horizontal advance of one code point at a pixel size.
    virtual float Advance(char32_t codePoint, float fontSize, bool bold, bool italic) const = 0;
    // Distance between baselines of two lines at line spacing 1.
    virtual float LineHeight(float fontSize) const = 0;
    virtual float Ascent(float fontSize) const { return LineHeight(fontSize) * 0.8f; }
};

// Every glyph is `advanceRatio * fontSize` wide (a space too), lines are 1.2 * fontSize high;
// bold adds 10 percent.
class FixedAdvanceMetrics final : public GlyphMetrics {
public:
    explicit FixedAdvanceMetrics(float advanceRatio = 0.5f) : ratio_(advanceRatio) {}
    float Advance(char32_t, float fontSize, bool bold, bool) const override {
        return fontSize * ratio_ * (bold ? 1.1f : 1.0f);
    }
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }

private:
    float ratio_;
};

// The metrics every label uses unless it is given its own; the window host installs real ones.
const GlyphMetrics& DefaultGlyphMetrics();
void SetDefaultGlyphMetrics(std::shared_ptr<GlyphMetrics> metrics);

}  // namespace eng
