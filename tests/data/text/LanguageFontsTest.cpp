/*
 * Follows a label's font from its asset path to a font file and face index, and on to the letters
 * that face can draw. One test walks the table of font assets and opens the real files, so the
 * Noto and DejaVu fonts must be installed where it runs. The others cover a font file that cannot
 * be found and the order in which fallback faces are asked. Each case gets its own TestWorld,
 * whose log is checked for errors in the first two tests.
 */
#include "data/text/LanguageFonts.h"

#include <gtest/gtest.h>

#include "platform/text/FontFace.h"
#include "platform/text/TtfMetrics.h"
#include "platform/text/Utf8.h"
#include "support/TestWorld.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"

using testing_support::TestWorld;

namespace {

// The face is an index into a collection file: the CJK rows share one .ttc and differ by this
// number, while the single-font .ttf files use 0.
struct FontCase {
    const char* assetPath;
    const char* file;  // the end of the file's path
    int face;
    const char* letters;  // every one is drawn by that face
};

// Each language's font asset path, the file and face it draws with, and letters of its script.
const FontCase kFonts[] = {
    {"FontRes/CHT/GenCNT", "NotoSansCJK-Regular.ttc", 4, "繁體中文體驗"},
    {"FontRes/CHS/GenCHS", "NotoSansCJK-Regular.ttc", 2, "简体中文体验"},
    {"FontRes/JPN/GenJPN", "NotoSansCJK-Regular.ttc", 0, "日本語のテキスト"},
    {"FontRes/KOR/GenKOR", "NotoSansCJK-Regular.ttc", 1, "한국어 텍스트"},
    {"FontRes/THI/GenTHI", "NotoSansThai-Regular.ttf", 0, "ภาษาไทย"},
    {"FontRes/RUS/GenRUS", "DejaVuSans.ttf", 0, "Русский"},
    {"FontRes/VIT/GenVIT", "DejaVuSans.ttf", 0, "Tiếng Việt"},
    {"FontRes/ALL/GenALL", "DejaVuSans.ttf", 0, "Deutsch Français فارسی یک"},
    {"Font/chinesetr", "NotoSansCJK-Regular.ttc", 4, "繁體"},
    {"Font/chinesesc", "NotoSansCJK-Regular.ttc", 2, "简体"},
    {"PassionOne-Regular SDF_Shop", "DejaVuSans.ttf", 0, "Shop"},
};

// The length test has to come first. With a shorter text the subtraction would wrap round to a
// huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(LanguageFonts, EachFontAssetDrawsWithAFaceThatHoldsItsScript) {
    for (const auto& c : kFonts) {
        SCOPED_TRACE(c.assetPath);
        TestWorld tw;
        const auto asset = FontAsset::Load(c.assetPath);
        EXPECT_TRUE(EndsWith(asset->fontFile, c.file)) << asset->fontFile;
        EXPECT_EQ(asset->faceIndex, c.face);
        // the renderer knows the label's font name
        const auto registered = eng::RegisteredFont(c.assetPath);
        ASSERT_TRUE(registered);
        EXPECT_EQ(registered->regular.string(), asset->fontFile);
        EXPECT_EQ(registered->index, c.face);
        eng::TtfGlyphMetrics metrics(asset->fontFile, asset->faceIndex);
        // Stops here if the file did not open, as otherwise each letter below would fail too and
        // bury the cause.
        ASSERT_TRUE(metrics.IsLoaded());
        // The string is decoded first, because a letter outside ASCII takes several bytes in
        // UTF-8.
        for (char32_t letter : eng::DecodeUtf8(c.letters)) {
            if (letter == U' ') continue;
            // The cast gives std::hex a plain number, so a failure on the first Thai letter reads
            // "U+e20".
            EXPECT_TRUE(metrics.HasGlyph(letter)) << "U+" << std::hex << static_cast<unsigned>(letter);
        }
        EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 0);
    }
}

TEST(LanguageFonts, AMissingFontFileIsSaidOnceAndItsLabelsDrawWithDejaVu) {
    const struct {
        const char* assetPath;
        const char* named;
    } cases[] = {
        {"FontRes/JPN/GenJPN", "NotoSansCJK-Regular.ttc"},
        {"FontRes/THI/GenTHI", "NotoSansThai-Regular.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assetPath);
        TestWorld tw;
        // The search is pointed at a folder that the test never creates, so the Noto files cannot
        // be found even where they are installed.
        LanguageFonts::SetSystemFontFolders({(tw.dataDir() / "no fonts here").string()});
        const eng::FontFace first = LanguageFonts::FaceFor(c.assetPath);
        // The second request must give the same face without a second log entry.
        const eng::FontFace again = LanguageFonts::FaceFor(c.assetPath);
        EXPECT_EQ(first.regular.string(), LanguageFonts::DefaultFontFile());
        EXPECT_EQ(first.index, 0);
        EXPECT_EQ(again, first);
        // Counts the error records that name the wanted file, the asset path and the replacement
        // font together. With the total of one checked below, that record is also the sole error.
        int said = 0;
        for (const auto& r : tw.log().Records())
            said += r.level == eng::LogLevel::Error && r.message.find(c.named) != std::string::npos &&
                    r.message.find(c.assetPath) != std::string::npos &&
                    r.message.find("DejaVu Sans") != std::string::npos;
        EXPECT_EQ(said, 1);
        EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 1);
    }
}

TEST(LanguageFonts, TheCurrentLanguagesFontIsAskedFirstForLettersALabelsFontLacks) {
    const struct {
        LanguageType language;
        int firstFace;  // of the Noto collection; -1 for the Thai file
    } cases[] = {
        {LanguageType::Japanese, 0},
        {LanguageType::Korean, 1},
        {LanguageType::ChineseSimplified, 2},
        {LanguageType::ChineseTraditional, 4},
        {LanguageType::Thai, -1},
        {LanguageType::English, 0},
    };
    // The list holds the same number of faces for each language and what differs is which comes
    // first. The indices match those in kFonts: Korean puts face 1 in front and traditional
    // Chinese face 4. English has no face of its own here and starts with face 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TestWorld tw;
        LanguageFonts::UseFallbacksFor(c.language);
        const auto faces = eng::FallbackFaces();
        // An assertion and not an expectation, since front() on an empty list is undefined.
        ASSERT_EQ(faces.size(), 5u);  // four faces of the collection and the Thai font
        if (c.firstFace < 0) {
            EXPECT_TRUE(EndsWith(faces.front().regular.string(), "NotoSansThai-Regular.ttf"));
        } else {
            EXPECT_TRUE(EndsWith(faces.front().regular.string(), "NotoSansCJK-Regular.ttc"));
            EXPECT_EQ(faces.front().index, c.firstFace);
        }
    }
}
