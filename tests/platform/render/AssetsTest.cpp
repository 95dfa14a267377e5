/*
 * Exercises the path from stored art to readable pixels: PNG files on disk, sprites loaded or made
 * up from them, and glyphs drawn into an atlas. The image tests write their own files into the
 * TestWorld's data folder, and the sprite tests point the app's assets path there before they
 * load. Failures are checked in two places, the returned value and the world's log. The font
 * registry and the process's fallback faces are shared by every atlas, so the order in which a
 * test sets them and asks for a glyph matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/DurableFile.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

TEST(Texture, PngRoundTripKeepsThePixels) {
    TestWorld tw;
    // The two marked pixels sit in opposite corners of an image that is not square, so a flip or a
    // swap of the axes moves at least one of them. The half-clear blue also shows that colour is
    // not multiplied by alpha: if it were, 255 would come back near 128.
    Texture t(3, 2, Color32(0, 0, 0, 255));
    t.SetPixel(0, 0, Color32(255, 0, 0, 255));
    t.SetPixel(2, 1, Color32(0, 0, 255, 128));
    auto path = tw.dataDir() / "shot.png";
    ASSERT_TRUE(SavePng(path, t.width(), t.height(), t.data()));
    auto back = LoadImageFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->GetPixel(0, 0), Color32(255, 0, 0, 255));  // rows stay top first
    EXPECT_EQ(back->GetPixel(2, 1), Color32(0, 0, 255, 128));
}

TEST(Texture, UnreadableImagesAndFailedWritesAreReported) {
    TestWorld tw;
    auto bad = tw.dataDir() / "bad.png";
    std::string error;
    // The file has to exist, so that the null result below comes from its content and not from a
    // missing path.
    ASSERT_TRUE(WriteFileAtomically(bad, "not an image", &error));
    EXPECT_EQ(LoadImageFile(bad), nullptr);
    EXPECT_TRUE(tw.log().Contains("Cannot read the image", LogLevel::Error));
    std::filesystem::create_directories(tw.dataDir() / "taken.png");  // a folder where the file should go
    // One pixel is four bytes, red, green, blue and alpha, so the arguments are valid and only the
    // path can make the write fail.
    EXPECT_FALSE(SavePng(tw.dataDir() / "taken.png", 1, 1, {0, 0, 0, 255}));
    EXPECT_TRUE(tw.log().Contains("Cannot write", LogLevel::Error));
}

TEST(Sprites, MissingArtBecomesALabelledTileInTheItemsColour) {
    TestWorld tw;
    Color item(0.2f, 0.4f, 0.9f, 1);
    // Loading this way gives a sprite even when no image is found; the placeholder flag is how a
    // caller tells the two apart.
    auto sprite = Sprites::LoadOrPlaceholder("QVProject/NoSuchIcon", item, "Gem");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->placeholder);
    const auto& t = *sprite->texture();
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);  // the rounded corner is clear
    Color32 edge = t.GetPixel(t.width() / 2, 10);
    // Both sides go through the same Color32 conversion, so the check does not depend on how 0.9 *
    // 255 = 229.5 is rounded.
    EXPECT_EQ(edge, Color32(item));  // inside the rim, above the label
    // the label leaves white ink somewhere in the middle band
    int ink = 0;
    // The tile's own colour has red near 51 and green near 102, so only pixels of the white label
    // can pass the limit of 200.
    for (int y = t.height() / 3; y < 2 * t.height() / 3; ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.GetPixel(x, y).r > 200 && t.GetPixel(x, y).g > 200) ++ink;
    EXPECT_GT(ink, 50);
    // a light tile gets dark ink
    auto light = Sprites::Placeholder(Color(1, 0.95f, 0.6f, 1), "Key");
    // The alpha test keeps the clear corners out of the count, since a clear pixel may well have a
    // red of 0. The tile itself has a red of 255 and cannot be taken for ink.
    int dark = 0;
    for (int y = 0; y < light->texture()->height(); ++y)
        for (int x = 0; x < light->texture()->width(); ++x)
            if (light->texture()->GetPixel(x, y).r < 80 && light->texture()->GetPixel(x, y).a > 200) ++dark;
    EXPECT_GT(dark, 50);
}

// The label is fitted once, from one measurement: narrow ones keep the full size, wide ones are
// brought down to fill the tile's middle, and none runs over the rim.
TEST(Sprites, APlaceholdersLabelFillsTheTileWithoutRunningOver) {
    TestWorld tw;
    // Without a font no label is drawn, and the check for ink further down would fail for a reason
    // that has nothing to do with fitting.
    if (!GlyphAtlas::Default().ok()) GTEST_SKIP() << "no font to draw labels with";
    struct Case {
        const char* label;
        int size;
        float minShare;  // of the tile's width the ink spans at least
    };
    // The narrow "i" asks for no minimum width, because it is not stretched to fill the tile. The
    // same wide label at 128 and at 64 shows that the fit scales with the tile.
    for (const Case& c : {Case{"i", 128, 0.0f}, Case{"Gem", 128, 0.5f}, Case{"CAM", 128, 0.6f},
                          Case{"WWWW", 128, 0.6f}, Case{"WWWW", 64, 0.6f}, Case{"MMMM", 300, 0.6f}}) {
        SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.size));
        auto sprite = Sprites::Placeholder(Color(0.1f, 0.2f, 0.5f, 1), c.label, c.size);
        const Texture& t = *sprite->texture();
        // These start values are the wrong way round on purpose: if no pixel counts as ink, right
        // stays below left and the assertion after the loops stops the test.
        int left = t.width(), right = -1;
        // The fill has red near 26 and green near 51, so a pixel above 200 in both is ink.
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.GetPixel(x, y).r > 200 && t.GetPixel(x, y).g > 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "no ink";
        // Both columns belong to the ink, hence the added one.
        const float span = static_cast<float>(right - left + 1);
        // For a tile of 128 the limit is 107.52 + 1, so at most 108 columns, and a share of 0.6
        // asks for at least 77. For 300 the span must lie between 180 and 253.
        EXPECT_LE(span, c.size * 0.84f + 1.0f);
        EXPECT_GE(span, c.size * c.minShare);
        // Compares the empty columns on the left with those on the right. They may differ by 8
        // percent of the size, about 10 columns at 128, as letters do not fill their advance
        // evenly.
        EXPECT_NEAR(static_cast<float>(left), static_cast<float>(c.size - 1 - right), c.size * 0.08f) << "centred";
    }
}

TEST(Sprites, LoadsImagesFromTheAssetsFolderCaseFolded) {
    TestWorld tw;
    auto assets = tw.dataDir() / "assets";
    std::filesystem::create_directories(assets / "Icons");
    Texture t(8, 4, Color32(10, 200, 30, 255));
    ASSERT_TRUE(SavePng(assets / "Icons" / "Coin.png", 8, 4, t.data()));
    // Sprites are looked up under this folder, so it has to be set before the first Load.
    tw.world().app().assetsPath = assets;
    // The name has no extension and differs in case from Icons/Coin.png on disk; both must still
    // lead to that file.
    auto sprite = Sprites::Load("icons/coin");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->placeholder);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 8, 4));
    EXPECT_EQ(sprite->texture()->GetPixel(3, 2), Color32(10, 200, 30, 255));
    // Plain Load answers a missing image with null, where LoadOrPlaceholder would make a tile.
    EXPECT_EQ(Sprites::Load("Icons/Missing"), nullptr);
}

TEST(Sprites, AnImageIsSizedFromItsHeaderAndDecodedOnlyWhenItsPixelsAreAsked) {
    TestWorld tw;
    auto assets = tw.dataDir() / "assets";
    std::filesystem::create_directories(assets);
    Texture t(5, 3, Color32(10, 200, 30, 255));
    // The odd pixel is the very last one, so a decode that stops early or loses the nearly clear
    // colour is noticed.
    t.SetPixel(4, 2, Color32(1, 2, 3, 4));
    ASSERT_TRUE(SavePng(assets / "gem.png", 5, 3, t.data()));
    tw.world().app().assetsPath = assets;
    auto sprite = Sprites::Load("gem");
    ASSERT_TRUE(sprite);
    const auto& texture = sprite->texture();
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 5, 3));
    // This must come before any pixel is asked for, since GetPixel is what sets off the decoding.
    // Asking for the texture and the rect has not done so.
    EXPECT_FALSE(texture->pixelsRead());
    EXPECT_EQ(texture->GetPixel(4, 2), Color32(1, 2, 3, 4));
    EXPECT_TRUE(texture->pixelsRead());
    EXPECT_EQ(texture->data(), t.data());
}

// A file whose header reads as a PNG's but whose body does not: the size stands, the pixels stay
// clear, and the failure is logged when the pixels are asked, not hidden.
TEST(Sprites, AnImageWhoseBodyIsDamagedLogsItWhenItsPixelsAreAsked) {
    TestWorld tw;
    auto assets = tw.dataDir() / "assets";
    std::filesystem::create_directories(assets);
    Texture t(4, 4, Color32(255, 255, 255, 255));
    ASSERT_TRUE(SavePng(assets / "whole.png", 4, 4, t.data()));
    std::ifstream in(assets / "whole.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Forty
    // bytes therefore hold the whole header and a scrap of the next chunk, while twenty end right
    // after the width, before the height.
    ASSERT_TRUE(WriteFileAtomically(assets / "cut.png", bytes.substr(0, 40), &error));
    ASSERT_TRUE(WriteFileAtomically(assets / "short.png", bytes.substr(0, 20), &error));
    tw.world().app().assetsPath = assets;

    auto cut = Sprites::Load("cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rect(), Rect(0, 0, 4, 4));
    // The log keeps what was written, so the absence of the error has to be checked before
    // GetPixel brings it about.
    EXPECT_FALSE(tw.log().Contains("Cannot read the image", LogLevel::Error));
    EXPECT_EQ(cut->texture()->GetPixel(1, 1), Color32(0, 0, 0, 0));
    EXPECT_TRUE(tw.log().Contains("Cannot read the image", LogLevel::Error));

    EXPECT_FALSE(PngSize(assets / "short.png"));  // too short for a header: read whole, and refused
    EXPECT_EQ(Sprites::Load("short"), nullptr);
}

TEST(GlyphAtlas, RastersGlyphsOnceAndMeasuresLikeTheFont) {
    GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(false), GlyphAtlas::DefaultFontPath(true), 256);
    ASSERT_TRUE(atlas.ok());
    GlyphInfo a = atlas.Glyph(U'A', 24);
    EXPECT_TRUE(a.found);
    EXPECT_GT(a.width, 5);
    EXPECT_GT(a.top, 10);
    EXPECT_GT(a.advance, 10);
    // A second request for the same letter and size must be answered from the atlas, so the count
    // stays where it was.
    const int count = atlas.glyphCount();
    atlas.Glyph(U'A', 24);
    EXPECT_EQ(atlas.glyphCount(), count);
    EXPECT_GT(atlas.Advance(U'W', 24, true), atlas.Advance(U'i', 24));
    EXPECT_GT(atlas.LineHeight(24), 24);
    // ink from the glyph is in the texture where its uv says
    const auto& tex = *atlas.texture();
    // The uv is a fraction of the texture's size; multiplied by that size it gives the texel where
    // the glyph's box begins.
    int x = static_cast<int>(a.uv.x * tex.width()), y = static_cast<int>(a.uv.y * tex.height());
    int covered = 0;
    for (int dy = 0; dy < a.height; ++dy)
        for (int dx = 0; dx < a.width; ++dx) covered += tex.GetPixel(x + dx, y + dy).a > 128;
    EXPECT_GT(covered, 20);
}

TEST(GlyphAtlas, AFullAtlasStartsOverInsteadOfFailing) {
    TestWorld tw;
    // A texture of 64 by 64 has room for only a few letters at size 40, so the 26 below cannot all
    // fit at once.
    GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(false), {}, 64);
    ASSERT_TRUE(atlas.ok());
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.Glyph(c, 40);
    EXPECT_GT(atlas.resets(), 0);
    // After starting over, a letter that is asked for is still drawn and has a width.
    EXPECT_TRUE(atlas.Glyph(U'Q', 40).width > 0);
    EXPECT_TRUE(tw.log().Contains("glyph atlas is full", LogLevel::Warning));
}

TEST(GlyphAtlas, AMissingFontMeasuresNothingAndSaysSoOnce) {
    TestWorld tw;
    GlyphAtlas atlas("/nonexistent/font.ttf");
    EXPECT_FALSE(atlas.ok());
    EXPECT_FLOAT_EQ(atlas.Advance(U'A', 20), 0.0f);
    atlas.Glyph(U'B', 30);
    int errors = 0;
    // Each matching record adds one. Counting matters here, because Contains would also pass if
    // every request logged the error again.
    for (const auto& r : tw.log().Records()) errors += r.message.find("Cannot open the font") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

namespace {
// The last value is the number of the face within its file, which matters for a .ttc since it can
// hold several. The tests that use these two faces need the files at exactly these paths.
const FontFace kJapaneseFace{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", {}, 0};
const FontFace kThaiFace{"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", {}, 0};
}  // namespace

TEST(GlyphAtlas, ALabelsFontNameDrawsWithTheFaceRegisteredForIt) {
    TestWorld tw;
    RegisterFont("FontRes/JPN/GenJPN", kJapaneseFace);
    RegisterFont("FontRes/THI/GenTHI", kThaiFace);
    // This name is registered with the very file the default atlas draws from, so it is expected
    // to share that atlas and not get one of its own.
    RegisterFont("Designed", FontFace{GlyphAtlas::DefaultFontPath(false), {}, 0});
    struct Case {
        const char* font;
        char32_t letter;
        bool ownAtlas;
    } cases[] = {
        {"FontRes/JPN/GenJPN", U'日', true},
        {"FontRes/THI/GenTHI", U'ก', true},
        {"Designed", U'A', false},
        {"Nobody registered this", U'A', false},
        {"", U'A', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        GlyphAtlas& atlas = GlyphAtlas::ForFont(c.font);
        // Compares addresses: a name with its own face must lead to another atlas object, while
        // unknown and empty names fall back to the default one.
        EXPECT_EQ(&atlas != &GlyphAtlas::Default(), c.ownAtlas);
        EXPECT_EQ(&GlyphAtlas::ForFont(c.font), &atlas);  // one atlas per face, kept
        ASSERT_TRUE(atlas.ok());
        EXPECT_TRUE(atlas.Glyph(c.letter, 24).found);
    }
    // Shows that the Japanese letter above came from the registered face, and that registering a
    // face for one name does not lend its letters to the default atlas.
    EXPECT_FALSE(GlyphAtlas::Default().Glyph(U'日', 24).found);
}

TEST(GlyphAtlas, FallbackFacesDrawTheLettersItsOwnFaceLacks) {
    TestWorld tw;
    GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(false), {}, 256);
    // Measured before any fallback is set, as the yardstick for each step.
    const float latin = atlas.Advance(U'A', 24);
    struct Step {
        std::vector<FontFace> fallbacks;
        bool japanese, thai;
    } steps[] = {
        {{}, false, false},
        {{kJapaneseFace}, true, false},
        {{kJapaneseFace, kThaiFace}, true, true},
        {{}, false, false},  // taken away again: nothing drawn before is reused
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.fallbacks.size());
        // This changes the faces for the whole process, and the existing atlas takes them up at
        // its next glyph. The last step leaves the list empty again for the tests that follow.
        SetFallbackFaces(s.fallbacks);
        // The same letters are asked for in each step, so a remembered "not found" has to be
        // dropped once a face that has them is added.
        EXPECT_EQ(atlas.Glyph(U'日', 24).found, s.japanese);
        EXPECT_EQ(atlas.Glyph(U'ก', 24).found, s.thai);
        EXPECT_EQ(atlas.Glyph(U'日', 24).width > 0, s.japanese);
        EXPECT_FLOAT_EQ(atlas.Advance(U'A', 24), latin);  // the own face still draws what it has
    }
}

// An atlas made after the process's faces changed keeps the faces it is given until they
// change again; it used to take the earlier change for a new one at its first glyph.
TEST(GlyphAtlas, ItsOwnFallbacksHoldUntilTheProcessFacesChangeAgain) {
    TestWorld tw;
    SetFallbackFaces({kThaiFace});
    GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(false), {}, 256);
    atlas.SetFallbacks({kJapaneseFace});
    EXPECT_TRUE(atlas.Glyph(U'日', 24).found);
    // The Thai face was the process's fallback when the atlas was made, but the atlas's own list
    // replaces it and is not added to it.
    EXPECT_FALSE(atlas.Glyph(U'ก', 24).found);
    SetFallbackFaces({});
    EXPECT_FALSE(atlas.Glyph(U'日', 24).found) << "a later change still replaces them";
}

TEST(GlyphAtlas, AFallbackThatCannotBeOpenedIsSaidOnceAndSkipped) {
    TestWorld tw;
    GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(false), {}, 256);
    // The unusable face comes first, so the letters are found only if the search goes on to the
    // next one.
    atlas.SetFallbacks({FontFace{"/nonexistent/font.ttc", {}, 2}, kJapaneseFace});
    EXPECT_TRUE(atlas.Glyph(U'日', 24).found);
    // Another letter at another size needs a new lookup, which would log the error a second time
    // if the failed face were tried again.
    EXPECT_TRUE(atlas.Glyph(U'本', 30).found);
    int errors = 0;
    for (const auto& r : tw.log().Records())
        errors += r.message.find("Cannot open the font /nonexistent/font.ttc (face 2)") != std::string::npos;
    EXPECT_EQ(errors, 1);
}
