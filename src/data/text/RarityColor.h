/*
 * Gathers the rarity colours as compile-time constants, next to static lookups that take a rarity
 * number. The overloads taking a RarityType cast and forward to the integer versions, so both
 * forms follow the same range rule. There is no instance state, and the constants can be used in
 * constexpr tables.
 */
#pragma once
// Colours, background colours, grade letters, names and rank sprites of each rarity. A value
// outside Uncommon..Heroic reads as Worn.
#include <string>

#include "data/content/ItemEnums.h"
#include "platform/core/Math.h"

namespace eng {
// Forward declarations are enough because the two types appear here only as reference parameters.
class Image;
class Text;
}  // namespace eng

class RarityColor {
public:
    // Channels are floats from 0 to 1, written as bytes over 255. Empty, EmptyIcon and
    // NotFoundColor belong to no rarity row, so the lookups never return them.
    static constexpr eng::Color Empty{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 213 / 255.0f};
    static constexpr eng::Color EmptyIcon{1, 1, 1, 0.1f};
    static constexpr eng::Color Worn{188 / 255.0f, 188 / 255.0f, 188 / 255.0f, 1};
    static constexpr eng::Color Standard{0, 1, 12 / 255.0f, 1};
    static constexpr eng::Color Rare{60 / 255.0f, 195 / 255.0f, 1, 1};
    static constexpr eng::Color Superior{1, 50 / 255.0f, 1, 1};
    static constexpr eng::Color Legendary{1, 218 / 255.0f, 0, 1};
    static constexpr eng::Color Heroic{1, 0, 0, 1};
    static constexpr eng::Color NotFoundColor{0, 0, 0, 200 / 255.0f};
    // The backgrounds of the rarity rows. Their suffixes do not match the grade letters:
    // quib_rank_C lies behind Worn, whose grade is "D", and quib_rank_UR behind Heroic, whose
    // grade is "SR".
    static constexpr eng::Color quib_rank_C{218 / 255.0f, 0, 104 / 255.0f, 1};
    static constexpr eng::Color quib_rank_B{168 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1};
    static constexpr eng::Color quib_rank_A{203 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1};
    static constexpr eng::Color quib_rank_R{101 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    static constexpr eng::Color quib_rank_SR{146 / 255.0f, 147 / 255.0f, 127 / 255.0f, 1};
    static constexpr eng::Color quib_rank_UR{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

    static eng::Color ConvertRarityToColor(int rarity);
    static eng::Color ConvertRarityToColor(RarityType rarity) { return ConvertRarityToColor(static_cast<int>(rarity)); }
    static eng::Color BackgroundColor(int rarity);
    static void ConvertHexColorForBackground(int rarity, eng::Image& image);
    // Six upper-case hexadecimal digits of red, green and blue, no "#" and no alpha.
    static std::string ConvertRarityToHexColor(int rarity);
    // Alpha is dropped, so Empty becomes "808080" although it is partly transparent.
    static std::string HexConverter(eng::Color color);
    static std::string ConvertGradeFromRareId(int rarity);
    static std::string ConvertRarityToString(int rarity);
    // Uncommon 1 ... Heroic 5; Worn and every other value 0.
    static int ConvertRarityToIntZeroBase(int rarity);
    static int ConvertRarityToIntZeroBase(RarityType rarity) {
        return ConvertRarityToIntZeroBase(static_cast<int>(rarity));
    }
    static std::string ConvertRarityToSprite(int rarity);
    static void FillRankLabel(eng::Text& label, int rarity);
};
