/*
 * Keeps everything shown for a rarity in one table and answers each query from a single row. Every
 * lookup goes through Row, which relies on ConvertRarityToIntZeroBase to fold values out of range
 * into row 0. FillRankLabel combines two lookups to set a label's colour and grade letter.
 */
#include "data/text/RarityColor.h"

#include <array>
#include <cmath>

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/TextInputHelper.h"

namespace {

struct RarityRow {
    eng::Color color;
    eng::Color background;
    const char* grade;
    int nameTextId;
    const char* rankSprite;
};

// Worn first, then Uncommon..Heroic: indexed by the zero-based rarity
constexpr std::array<RarityRow, 6> kRows{{
    {RarityColor::Worn, RarityColor::quib_rank_C, "D", 2001, "Sprites/Level_Word/Rank_D"},
    {RarityColor::Standard, RarityColor::quib_rank_B, "C", 2002, "Sprites/Level_Word/Rank_C"},
    {RarityColor::Rare, RarityColor::quib_rank_A, "B", 2003, "Sprites/Level_Word/Rank_B"},
    {RarityColor::Superior, RarityColor::quib_rank_R, "A", 2004, "Sprites/Level_Word/Rank_A"},
    {RarityColor::Legendary, RarityColor::quib_rank_SR, "S", 2005, "Sprites/Level_Word/Rank_S"},
    // the grade letter of Heroic is "SR" while its rank picture is the "UR" one
    {RarityColor::Heroic, RarityColor::quib_rank_UR, "SR", 2006, "Sprites/Level_Word/Rank_UR"},
}};

// The index needs no check of its own because the conversion yields only 0 or a value that the
// rarity range maps into the table. A rarity added after Heroic needs a new row and a new upper
// bound.
const RarityRow& Row(int rarity) { return kRows[static_cast<size_t>(RarityColor::ConvertRarityToIntZeroBase(rarity))]; }

}  // namespace

int RarityColor::ConvertRarityToIntZeroBase(int rarity) {
    const int uncommon = static_cast<int>(RarityType::Uncommon), heroic = static_cast<int>(RarityType::Heroic);
    return rarity >= uncommon && rarity <= heroic ? rarity - 1 : 0;
}

eng::Color RarityColor::ConvertRarityToColor(int rarity) { return Row(rarity).color; }
eng::Color RarityColor::BackgroundColor(int rarity) { return Row(rarity).background; }
// Sets the image's colour directly; no hexadecimal string is involved.
void RarityColor::ConvertHexColorForBackground(int rarity, eng::Image& image) { image.SetColor(BackgroundColor(rarity)); }
std::string RarityColor::ConvertRarityToHexColor(int rarity) { return HexConverter(ConvertRarityToColor(rarity)); }

// Clamping first keeps each byte within 0..255, so both digit indexes stay below 16. Rounding
// matters because 60 / 255 times 255 may land just under 60. Rare gives 60, 195 and 255, hence
// "3CC3FF".
std::string RarityColor::HexConverter(eng::Color color) {
    auto channel = [](float value) {
        const long byte = std::lround(std::fmin(1.0f, std::fmax(0.0f, value)) * 255.0f);
        constexpr char kDigits[] = "0123456789ABCDEF";
        return std::string{kDigits[byte / 16], kDigits[byte % 16]};
    };
    return channel(color.r) + channel(color.g) + channel(color.b);
}

std::string RarityColor::ConvertGradeFromRareId(int rarity) { return Row(rarity).grade; }
std::string RarityColor::ConvertRarityToString(int rarity) { return GameLanguageManager::GetStringById(Row(rarity).nameTextId); }
std::string RarityColor::ConvertRarityToSprite(int rarity) { return Row(rarity).rankSprite; }

void RarityColor::FillRankLabel(eng::Text& label, int rarity) {
    label.SetColor(ConvertRarityToColor(rarity));
    TextInputHelper::InputText(&label, ConvertGradeFromRareId(rarity));
}
