/*
 * Checks how a rarity number is turned into a colour, a grade, a sprite path and a zero-based
 * index, with one test per table row. Numbers from 1 to 6 have rows of their own, and the others
 * tried fall back to the row of 1. The second test needs a TestWorld because it reads language
 * texts and paints real components.
 */
#include "data/text/RarityColor.h"

#include <gtest/gtest.h>

#include "data/text/GameLanguageManager.h"

#include "platform/Engine.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace {

// The colour is written without a leading #. For 1 to 6 zeroBased is the rarity less one;
// otherwise it is 0.
struct RarityCase {
    const char* name;
    int rarity;
    const char* hex;
    const char* grade;
    const char* sprite;
    int zeroBased;
};

// GoogleTest finds this through the namespace of RarityCase, so the two must stay together.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RarityCase& c, std::ostream* os) { *os << c.name; }

class RarityColorRows : public testing::TestWithParam<RarityCase> {};

TEST_P(RarityColorRows, RarityReadsItsRow) {
    const RarityCase& c = GetParam();
    EXPECT_EQ(RarityColor::ConvertRarityToHexColor(c.rarity), c.hex);
    EXPECT_EQ(RarityColor::ConvertGradeFromRareId(c.rarity), c.grade);
    EXPECT_EQ(RarityColor::ConvertRarityToSprite(c.rarity), c.sprite);
    EXPECT_EQ(RarityColor::ConvertRarityToIntZeroBase(c.rarity), c.zeroBased);
}

const RarityCase kRarities[] = {
    {"NoRank", 0, "BCBCBC", "D", "Sprites/Level_Word/Rank_D", 0},
    {"Worn", 1, "BCBCBC", "D", "Sprites/Level_Word/Rank_D", 0},
    {"Uncommon", 2, "00FF0C", "C", "Sprites/Level_Word/Rank_C", 1},
    {"Rare", 3, "3CC3FF", "B", "Sprites/Level_Word/Rank_B", 2},
    {"Superior", 4, "FF32FF", "A", "Sprites/Level_Word/Rank_A", 3},
    {"Legendary", 5, "FFDA00", "S", "Sprites/Level_Word/Rank_S", 4},
    {"Heroic", 6, "FF0000", "SR", "Sprites/Level_Word/Rank_UR", 5},
    {"Heroic1", 7, "BCBCBC", "D", "Sprites/Level_Word/Rank_D", 0},
    {"Negative", -3, "BCBCBC", "D", "Sprites/Level_Word/Rank_D", 0},
};

// The row names become test names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(All, RarityColorRows, testing::ValuesIn(kRarities),
                         [](const testing::TestParamInfo<RarityCase>& info) { return std::string(info.param.name); });

TEST(RarityColor, NamesBackgroundsAndRankLabel) {
    testing_support::TestWorld tw;
    // The text id is 2000 plus the rarity; 9 is unknown and takes the name of 1.
    EXPECT_EQ(RarityColor::ConvertRarityToString(6), GameLanguageManager::GetStringById(2006));
    EXPECT_EQ(RarityColor::ConvertRarityToString(9), GameLanguageManager::GetStringById(2001));
    eng::GameObject* go = eng::GameObject::Create("Cell");
    go->UseTransform<eng::RectTransform>();
    auto* image = go->AddComponent<eng::Image>();
    RarityColor::ConvertHexColorForBackground(3, *image);
    // Backgrounds have colours of their own: 3 gives CB7F7F here, not the 3CC3FF of the table.
    EXPECT_EQ(RarityColor::HexConverter(image->color()), "CB7F7F");
    eng::GameObject* labelGo = eng::GameObject::Create("Label");
    labelGo->UseTransform<eng::RectTransform>();
    auto* label = labelGo->AddComponent<eng::Text>();
    RarityColor::FillRankLabel(*label, 5);
    EXPECT_EQ(label->text(), "S");
    EXPECT_EQ(RarityColor::HexConverter(label->color()), "FFDA00");
}

}  // namespace
