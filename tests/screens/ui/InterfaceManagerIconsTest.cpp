/*
 * Checks how InterfaceManager turns item ids, item kinds and skills into sprite paths, and what it
 * answers when the picture is missing. Most tests point the assets at an empty folder with NoArt,
 * so a path counts as art only after Art registers it. The loaders return path strings, which lets
 * the folder and naming rules be compared without real pictures. NoArt comes before the first
 * lookup, since real files would otherwise influence the answers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/content/GameItem.h"
#include "platform/render/Sprite.h"
#include "data/types/MainSkillType.h"
#include "support/TestWorld.h"
#include "screens/ui/InterfaceManager.h"

namespace {

// The paths the loaders build, seen from an assets folder without any picture, so that what
// is art is only what a test marks as art.
void NoArt(testing_support::TestWorld& tw) {
    // The folder lies in the data directory of the test's own world, and only that world's assets
    // path is changed.
    const std::filesystem::path empty = tw.dataDir() / "no-art";
    std::filesystem::create_directories(empty);
    tw.world().app().assetsPath = empty;
}

// Marks `path` as real art, the way a file under the assets would be.
void Art(const std::string& path) { eng::Sprites::Register(path, eng::Sprites::Placeholder(eng::Color::white(), "A")); }

// One path is asked for in three states: with no art it keeps its own path, with only the fallback
// registered it gives the fallback, and with its own art registered it gives its own path again.
// The answer must therefore follow later registrations.
TEST(InterfaceManager, MissingIconFallsBackOnlyWhenTheFallbackIsArt) {
    testing_support::TestWorld tw;
    NoArt(tw);
    // no art at all: the missing picture's own path, drawn as its placeholder
    EXPECT_EQ(InterfaceManager::GetSpriteDirectly(std::string("Weapon_Icon/11001")), "Sprites/Weapon_Icon/11001");
    EXPECT_FALSE(InterfaceManager::CheckSpriteDirectly("Weapon_Icon/11001"));
    Art(InterfaceManager::kFallbackIcon);
    EXPECT_EQ(InterfaceManager::GetSpriteDirectly(std::string("Weapon_Icon/11001")), InterfaceManager::kFallbackIcon);
    Art("Sprites/Weapon_Icon/11001");
    EXPECT_EQ(InterfaceManager::GetSpriteDirectly(std::string("Weapon_Icon/11001")), "Sprites/Weapon_Icon/11001");
    // The lookup ignores upper and lower case, as the art was registered under Weapon_Icon.
    EXPECT_TRUE(InterfaceManager::CheckSpriteDirectly("weapon_icon/11001"));
}

TEST(InterfaceManager, SkillSpritesArePaddedToThreeDigits) {
    testing_support::TestWorld tw;
    NoArt(tw);
    // Shorter numbers are filled with zeros on the left, so 7 becomes 007, while 123 already has
    // three digits.
    const std::pair<int, const char*> cases[] = {
        {7, "Sprites/QV_Ability/Ability_007"},
        {45, "Sprites/QV_Ability/Ability_045"},
        {123, "Sprites/QV_Ability/Ability_123"},
    };
    for (auto [id, path] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(InterfaceManager::GetSkillSprite(id), path);
    }
}

TEST(InterfaceManager, ItemIdChoosesItsFolder) {
    testing_support::TestWorld tw;
    NoArt(tw);
    // An id with no folder of its own, such as 0, sits directly under Sprites. With no art
    // registered the built path comes back unchanged, which makes the chosen folder visible.
    const std::pair<int, const char*> cases[] = {
        {20100, "Sprites/Rune_Icon/20100"},
        {2001, "Sprites/Item_Icon/2001"},
        {7010, "Sprites/Item_Icon/7010"},
        {0, "Sprites/0"},
        // from the catalogue entry's kind
        {11001, "Sprites/Weapon_Icon/11001"},
        {10000, "Sprites/Item_Icon/10000"},
    };
    for (auto [id, path] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(InterfaceManager::GetSpriteDirectly(id), path);
    }
    Art(InterfaceManager::kFallbackIcon);
    // Once the fallback is art, an id that leads to no picture gets it too.
    EXPECT_EQ(InterfaceManager::GetSpriteDirectly(0), InterfaceManager::kFallbackIcon);
}

TEST(InterfaceManager, ItemKindChoosesItsFolder) {
    testing_support::TestWorld tw;
    NoArt(tw);
    struct Case {
        ItemType type;
        int id;
        const char* path;
    };
    // Some kinds derive the file name from the id. A SkillTree id loses 100 and is padded to three
    // digits, so 107 gives skill007 and 1334 gives skill1234; an Emoji id loses 29000, so 29012
    // gives 12.
    const Case cases[] = {
        {ItemType::Equipment, 13002, "Sprites/Equipment_Icon/13002"},
        {ItemType::Weapon, 12003, "Sprites/Weapon_Icon/12003"},
        {ItemType::EquipRune, 20005, "Sprites/Rune_Icon/20005"},
        {ItemType::SkillTree, 107, "Sprites/Skill_Icon/skill007"},
        {ItemType::SkillTree, 1334, "Sprites/Skill_Icon/skill1234"},
        {ItemType::Emoji, 29012, "Sprites/Emoji/12"},
        {ItemType::Card_Piece, 40001, "Sprites/GearCard/40001"},
        {ItemType::GameGem, 10001, "Sprites/Item_Icon/10001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameItem item;
        item.itemType = c.type;
        item.itemId = c.id;
        EXPECT_EQ(InterfaceManager::GetSpriteDirectly(item), c.path);
    }
}

TEST(InterfaceManager, BattleSkillIconIsNamedAfterTheSkill) {
    testing_support::TestWorld tw;
    // The name of the enumerator, not its number, follows the fixed Skill_1000 part, so renaming
    // one of these values would change the picture it asks for.
    EXPECT_EQ(InterfaceManager::GetSpriteDirectly(MainSkillType::HP_UP), "Sprites/Skill_Icon/Skill_1000HP_UP");
    EXPECT_EQ(InterfaceManager::GetSpriteDirectly(MainSkillType::HealWhenFinish),
              "Sprites/Skill_Icon/Skill_1000HealWhenFinish");
}

TEST(InterfaceManager, SheetLookupFindsOnlyWhatTheSheetHas) {
    testing_support::TestWorld tw;
    NoArt(tw);
    // A sheet lookup answers a missing sprite with an empty string, not with a path or the
    // fallback icon, so callers can test for it.
    EXPECT_EQ(InterfaceManager::getMainMenuSprite("AutoCam"), "");
    Art("Sprites/MainMenu/AutoCam");
    EXPECT_EQ(InterfaceManager::getMainMenuSprite("AutoCam"), "Sprites/MainMenu/AutoCam");
    // The sprite belongs to the main menu sheet, so asking another sheet for the same name finds
    // nothing.
    EXPECT_EQ(InterfaceManager::getSpritePackerAtlasTexture("Other", "AutoCam"), "");
}

}  // namespace
