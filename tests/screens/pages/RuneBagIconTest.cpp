/*
 * Tests a single rune cell made from its template. SetupData fills the frame, its colour, the
 * picture and the level label from a RuneData and takes the action that a tap runs. One test
 * covers how a rune maps to images and text, the other what happens to a cell that was hidden,
 * moved or given an action earlier.
 */
#include "screens/pages/RuneBagIcon.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/text/GameLanguageManager.h"
#include "data/text/RarityColor.h"
#include "support/TestWorld.h"

namespace {

RuneBagIcon* MakeCell(eng::Transform* parent = nullptr) {
    // The template has to be registered before it can be loaded by its path on the next line.
    RuneBagIcon::RegisterTemplate();
    return eng::Resources::LoadTemplate(RuneBagIcon::kTemplatePath).Instantiate(parent)->GetComponent<RuneBagIcon>();
}

TEST(RuneBagIcon, ItShowsTheRarityFrameThePictureAndTheLevel) {
    struct Case {
        const char* name;
        int id;
        RarityType rarity;
        int level;
        const char* frame;
        const char* picture;
        const char* label;
    };
    // The frame follows the rarity and the picture follows the id, independently of each other.
    // The id 19999 therefore gets an empty picture but keeps its frame, colour and level.
    const Case cases[] = {
        {"a worn rune of the loot", 20002, RarityType::Worn, 1, "RuneImage/Rune_Frame_1", "RuneImage/Rune_20002", "Lv.1"},
        {"a legendary rune raised high", 20013, RarityType::Legendary, 17, "RuneImage/Rune_Frame_5",
         "RuneImage/Rune_20013", "Lv.17"},
        {"an id of no rune: no picture", 19999, RarityType::Rare, 3, "RuneImage/Rune_Frame_3", "", "Lv.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld tw;
        GameLanguageManager::InitText();
        RuneBagIcon* cell = MakeCell();
        RuneData rune;
        rune.Id = c.id;
        rune.Rarity = c.rarity;
        rune.Lv = c.level;
        cell->SetupData(rune, nullptr);
        EXPECT_EQ(cell->frame->sprite(), c.frame);
        EXPECT_EQ(cell->frame->color(), RarityColor::ConvertRarityToColor(c.rarity));
        EXPECT_EQ(cell->icon->sprite(), c.picture);
        EXPECT_EQ(cell->level->text(), c.label);
    }
}

TEST(RuneBagIcon, SetupSwitchesTheCellOnAtDepthZeroAndATapRunsTheAction) {
    testing_support::TestWorld tw;
    GameLanguageManager::InitText();
    eng::GameObject* grid = eng::GameObject::Create("Grid");
    grid->UseTransform<eng::RectTransform>();
    RuneBagIcon* cell = MakeCell(grid->transform());
    cell->gameObject()->SetActive(false);
    // The cell starts switched off and at depth 250, so SetupData has to undo both. Only the depth
    // is reset; 12 and -30 stay as they are.
    cell->transform()->SetLocalPosition({12, -30, 250});

    std::optional<RuneData> tapped;
    const RuneData rune(20005, RarityType::Worn);
    cell->SetupData(rune, [&tapped](const RuneData& r) { tapped = r; });
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(cell->transform()->localPosition(), eng::Vector3(12, -30, 0));
    EXPECT_EQ(cell->level->text(), "Lv.1") << "a rune made for display is level 1";

    cell->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(tapped.has_value());
    EXPECT_EQ(tapped->Id, 20005);
    EXPECT_EQ(tapped->Rarity, RarityType::Worn);

    // Setting up the same cell without an action has to drop the earlier one, or a reused cell
    // would still run the lambda above and fill tapped again.
    cell->SetupData(rune, nullptr);
    tapped.reset();
    cell->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(tapped.has_value()) << "a cell without an action does nothing when tapped";
    EXPECT_EQ(tw.log().Count(eng::LogLevel::Error), 0);
}

}  // namespace
