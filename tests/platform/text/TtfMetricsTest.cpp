/*
 * Measures real font files and checks widths, line heights and glyph coverage, mostly by
 * comparison and range instead of exact figures. It also covers choosing a face in a collection
 * and the fixed advances that stand in when loading fails. The fonts must be installed at the
 * paths used here: a missing one fails the IsLoaded check and does not skip the test.
 */
#include "platform/text/TtfMetrics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/text/TextLayout.h"

using eng::TtfGlyphMetrics;

namespace {

// Installs a capturing log sink for the life of a test.
class CapturedLog {
public:
    CapturedLog() : sink_(std::make_shared<eng::CaptureSink>()), id_(eng::Log::AddSink(sink_)) {}
    ~CapturedLog() { eng::Log::RemoveSink(id_); }
    const eng::CaptureSink& sink() const { return *sink_; }

private:
    // Must stay declared before id_: members are initialised in this order, and AddSink needs the
    // finished sink.
    std::shared_ptr<eng::CaptureSink> sink_;
    int id_;
};

TEST(TtfGlyphMetrics, MeasuresDejaVuGlyphsByTheirShape) {
    TtfGlyphMetrics metrics(eng::kDejaVuSansPath);
    ASSERT_TRUE(metrics.IsLoaded());
    EXPECT_GT(metrics.Advance(U'W', 20, false, false), metrics.Advance(U'i', 20, false, false));
    EXPECT_GT(metrics.Advance(U'i', 20, false, false), 0.0f);
    // Bold may be as wide as regular but not narrower.
    EXPECT_GE(metrics.Advance(U'W', 20, true, false), metrics.Advance(U'W', 20, false, false));

    float line = metrics.LineHeight(20);
    EXPECT_GT(line, 20.0f);
    EXPECT_LT(line, 30.0f);
    EXPECT_GT(metrics.Ascent(20), 10.0f);
    EXPECT_LT(metrics.Ascent(20), line);
    EXPECT_TRUE(metrics.HasGlyph(0xFEB3));  // an Arabic presentation form, for shaped text
    // A private-use code point at the very end of Unicode, for which the font has no glyph.
    EXPECT_FALSE(metrics.HasGlyph(0x10FFFD));
    // measuring never needed a video device
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(TtfGlyphMetrics, SizesScaleTheMeasures) {
    TtfGlyphMetrics metrics;
    ASSERT_TRUE(metrics.IsLoaded());
    // The reference for the checks below: 20.4 is measured at size 20 and scaled by 20.4 / 20 =
    // 1.02.
    float at20 = metrics.Advance(U'W', 20, false, false);
    EXPECT_NEAR(metrics.Advance(U'W', 40, false, false), 2 * at20, 2.0f);
    // a fractional size is measured at the nearest whole size and scaled
    EXPECT_NEAR(metrics.Advance(U'W', 20.4f, false, false), at20 * 1.02f, 0.01f);
    // a size far beyond any opened font still measures in proportion
    EXPECT_NEAR(metrics.LineHeight(5120), metrics.LineHeight(512) * 10, 1.0f);
    EXPECT_EQ(metrics.Advance(U'W', 0, false, false), 0.0f);
}

// preferredWidth is taken before wrapping, so the rectangle does not affect the comparison.
TEST(TtfGlyphMetrics, LaysOutLabelsByRealWidths) {
    TtfGlyphMetrics metrics;
    eng::TextSettings s;
    s.fontSize = 20;
    float wide = eng::LayoutText("WWWW", s, metrics).preferredWidth;
    float narrow = eng::LayoutText("iiii", s, metrics).preferredWidth;
    EXPECT_GT(wide, 2 * narrow);
}

TEST(TtfGlyphMetrics, MissingFontIsLoggedAndMeasuresWithFixedAdvances) {
    // The log must exist before the metrics, because the error is written while they are
    // constructed.
    CapturedLog log;
    TtfGlyphMetrics metrics("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(metrics.IsLoaded());
    EXPECT_TRUE(log.sink().Contains("NoSuchFont.ttf", eng::LogLevel::Error));
    // The fallback must match default-constructed fixed metrics. HasGlyph still answers false, so
    // a positive advance does not prove that a glyph exists.
    eng::FixedAdvanceMetrics fixed;
    EXPECT_FLOAT_EQ(metrics.Advance(U'W', 20, false, false), fixed.Advance(U'W', 20, false, false));
    EXPECT_FLOAT_EQ(metrics.LineHeight(20), fixed.LineHeight(20));
    EXPECT_FALSE(metrics.HasGlyph(U'W'));
}

TEST(TtfGlyphMetrics, AFileThatIsNoFontIsRefused) {
    CapturedLog log;
    // This file exists and can be read, so the refusal comes from its content, unlike the missing
    // path above.
    TtfGlyphMetrics metrics(BRIVANE_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_FALSE(metrics.IsLoaded());
    EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 1);
    EXPECT_GT(metrics.Advance(U'W', 20, false, false), 0.0f);
}

}  // namespace

namespace {
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
}  // namespace

// The language fonts come from Debian packages (scripts/install-deps); a collection file is
// read face by face.
TEST(TtfGlyphMetrics, ReadsEachFaceOfACollectionAndTheScriptsItHolds) {
    // The rows with false show that a letter is looked up in the given file and face alone, with
    // no help from another installed font.
    struct Case {
        const char* file;
        int face;
        char32_t letter;
        bool held;
    } cases[] = {
        {kNotoCjk, 0, U'日', true},
        {kNotoCjk, 0, U'あ', true},
        {kNotoCjk, 1, U'한', true},
        {kNotoCjk, 2, U'简', true},
        {kNotoCjk, 3, U'體', true},
        {kNotoCjk, 4, U'體', true},
        {kNotoCjk, 2, U'ก', false},
        {kNotoThai, 0, U'ก', true},
        {kNotoThai, 0, U'日', false},
        {eng::kDejaVuSansPath, 0, U'日', false},
        {eng::kDejaVuSansPath, 0, U'ก', false},
        {eng::kDejaVuSansPath, 0, U'Ж', true},
        {eng::kDejaVuSansPath, 0, U'ی', true},
        {eng::kDejaVuSansPath, 0, U'ữ', true},
    };
    for (const auto& c : cases) {
        // The letter is traced as a decimal code point, so U+65E5 shows as 26085.
        SCOPED_TRACE(std::string(c.file) + " face " + std::to_string(c.face) + " letter " +
                     std::to_string(static_cast<unsigned>(c.letter)));
        TtfGlyphMetrics metrics(c.file, c.face);
        // A failed load ends the whole test, and the remaining rows are not tried.
        ASSERT_TRUE(metrics.IsLoaded());
        EXPECT_EQ(metrics.faceIndex(), c.face);
        EXPECT_EQ(metrics.HasGlyph(c.letter), c.held);
        if (c.held) {
            EXPECT_GT(metrics.Advance(c.letter, 20, false, false), 10.0f);
        }
    }
}

TEST(TtfGlyphMetrics, AFaceBeyondTheCollectionIsRefusedAndNamed) {
    // Faces count from 0, so 10 is the first one past the end. A negative face is refused too and
    // does not fall back to face 0.
    for (int face : {10, 40, -1}) {  // the file holds ten faces (five proportional, five mono)
        SCOPED_TRACE(face);
        // A new sink for each round keeps the count of errors at one.
        CapturedLog log;
        TtfGlyphMetrics metrics(kNotoCjk, face);
        EXPECT_FALSE(metrics.IsLoaded());
        EXPECT_TRUE(log.sink().Contains("face " + std::to_string(face), eng::LogLevel::Error));
        EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 1);
        EXPECT_FALSE(metrics.HasGlyph(U'日'));
    }
}
