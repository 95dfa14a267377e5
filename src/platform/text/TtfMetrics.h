#pragma once
// Real glyph sizes for the window, read from a TrueType font through SDL2_ttf. Needs no video
// device, so it also runs under the headless host.
#include <memory>
#include <optional>
#include <string>

#include "platform/text/GlyphMetrics.h"

namespace eng {

inline constexpr const char* kDejaVuSansPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Measures with one opened font per pixel size and style. A font that cannot be opened is
// logged once and the metrics measure like FixedAdvanceMetrics, so labels still lay out.
class TtfGlyphMetrics final : public GlyphMetrics {
public:
    // `faceIndex` chooses the face of a collection file (.ttc); 0 for a single-face file.
    explicit TtfGlyphMetrics(std::string fontPath = kDejaVuSansPath, int faceIndex = 0);
    ~TtfGlyphMetrics() override;
    TtfGlyphMetrics(const TtfGlyphMetrics&) = delete;
    TtfGlyphMetrics& operator=(const TtfGlyphMetrics&) = delete;

    bool IsLoaded() const { return loaded_; }
    const std::string& fontPath() const { return path_; }
    int faceIndex() const { return index_; }
    // True when the font draws the code point itself rather than its missing-glyph box.
    bool HasGlyph(char32_t codePoint) const;

    float Advance(char32_t codePoint, float fontSize, bool bold, bool italic) const override;
    float LineHeight(float fontSize) const override;
    float Ascent(float fontSize) const override;

private:
    struct Fonts;
    template <class Read>
    std::optional<float> Measure(float fontSize, bool bold, bool italic, Read read) const;

    std::string path_;
    int index_ = 0;
    bool loaded_ = false;
    std::unique_ptr<Fonts> fonts_;
    FixedAdvanceMetrics fallback_;
};

}  // namespace eng
