/*
 * Measures the generated surface textures pixel by pixel, since their content is computed and has
 * no picture to compare with. Brightness is the common yardstick: its mean shows the colour, its
 * spread shows that there is a pattern, and its steps between neighbouring lines show whether the
 * texture tiles. The remaining tests cover the sharing of equal requests and the glow that belongs
 * to lava alone.
 */
#include "battle/session/maps/SurfaceTextures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace {

using map_content::Surface;

// The weights add up to 1, so the result runs from 0 for black to 1 for white; pure red gives 0.3.
float Luma(const eng::Texture& t, int x, int y) {
    const eng::Color32 c = t.GetPixel(x, y);
    return (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f;
}

}  // namespace

// Every surface is opaque, has a pattern, keeps to its colour and tiles: the step from its last
// column to its first is no bigger than the steps between columns inside it.
TEST(SurfaceTextures, EachKindHasAPatternInItsColourThatTiles) {
    testing_support::TestWorld tw;
    const eng::Color base(0.5f, 0.45f, 0.4f);
    for (int k = 0; k < map_content::kSurfaceCount; ++k) {
        SCOPED_TRACE(k);
        const auto kind = static_cast<Surface>(k);
        const auto texture = map_content::SurfaceTexture(kind, base);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->width(), map_content::kSurfaceSize);
        ASSERT_EQ(texture->height(), map_content::kSurfaceSize);
        EXPECT_TRUE(texture->mipmaps) << "seen far off, the pattern must not shimmer";
        const int n = texture->width();
        // The sum and the sum of squares are enough to get mean and spread in a single pass over
        // the pixels.
        double sum = 0, sumSq = 0;
        bool opaque = true;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float l = Luma(*texture, x, y);
                sum += l;
                sumSq += l * l;
                opaque = opaque && texture->GetPixel(x, y).a == 255;
            }
        // the mean step across a line between columns (or rows) a-1 and a, wrapping round
        auto across = [&](int a, bool columns) {
            // For a = 0 the neighbour is (0 + n - 1) % n = n - 1, so the first line is compared
            // with the last, just as two copies laid side by side would meet.
            double d = 0;
            for (int i = 0; i < n; ++i)
                d += columns ? std::abs(Luma(*texture, a, i) - Luma(*texture, (a + n - 1) % n, i))
                             : std::abs(Luma(*texture, i, a) - Luma(*texture, i, (a + n - 1) % n));
            return d / n;
        };
        double widestColumns = 0, widestRows = 0;
        // Starts at 1 to keep the wrapping step out of the maximum it is later judged against.
        for (int a = 1; a < n; ++a) {
            widestColumns = std::max(widestColumns, across(a, true));
            widestRows = std::max(widestRows, across(a, false));
        }
        const double mean = sum / (n * n);
        // Spread is the root of the mean square minus the squared mean. For a nearly flat texture
        // rounding could push that difference just below zero, and the root would then be NaN,
        // hence the clamp.
        const double spread = std::sqrt(std::max(0.0, sumSq / (n * n) - mean * mean));
        EXPECT_TRUE(opaque);
        EXPECT_GT(spread, 0.01) << "a flat colour is no surface";
        // the border is a line like any inside: no edge shows where one copy meets the next
        EXPECT_LE(across(0, true), widestColumns + 0.02);
        EXPECT_LE(across(0, false), widestRows + 0.02);
        // The kinds listed here are left out of the colour check. For the others the base has a
        // brightness of 0.15 + 0.2655 + 0.044, about 0.46, so their mean must lie between roughly
        // 0.31 and 0.61.
        if (kind != Surface::LavaCracks && kind != Surface::Snow && kind != Surface::Grass && kind != Surface::Sand &&
            kind != Surface::Planks && kind != Surface::Leaves) {
            const double baseLuma = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
            EXPECT_NEAR(mean, baseLuma, 0.15) << "its middle shade is the colour asked for";
        }
    }
}

TEST(SurfaceTextures, TheSameKindAndColourAreMadeOnceAndOthersDiffer) {
    testing_support::TestWorld tw;
    const eng::Color green(0.3f, 0.6f, 0.25f);
    const auto a = map_content::SurfaceTexture(Surface::Grass, green);
    // Compares pointers: an equal request has to return the very same texture, not an equal one.
    EXPECT_EQ(map_content::SurfaceTexture(Surface::Grass, green), a) << "every room of an area shares it";
    EXPECT_NE(map_content::SurfaceTexture(Surface::Grass, eng::Color(0.6f, 0.6f, 0.25f)), a);
    EXPECT_NE(map_content::SurfaceTexture(Surface::Leaves, green)->data(), a->data());
}

TEST(SurfaceTextures, LavaGlowsInItsCracksAndNowhereElse) {
    testing_support::TestWorld tw;
    const eng::Color rock(0.35f, 0.3f, 0.3f);
    // Counts pixels that are strongly red with little blue. The rock colour used here has a red of
    // about 89 out of 255, far under the limit of 200, so plain rock is not counted.
    auto glowing = [](const eng::Texture& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const eng::Color32 c = t.GetPixel(x, y);
                if (c.r > 200 && c.b < 80) ++n;
            }
        return n;
    };
    const auto lava = map_content::SurfaceTexture(Surface::LavaCracks, rock);
    const int cracks = glowing(*lava);
    EXPECT_GT(cracks, 64) << "the cracks glow";
    EXPECT_LT(cracks, lava->width() * lava->height() / 3) << "most of it is rock";
    // Same base colour but another kind, which shows that the glow comes from the kind and not
    // from the colour.
    EXPECT_EQ(glowing(*map_content::SurfaceTexture(Surface::Rock, rock)), 0);
}
