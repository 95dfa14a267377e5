/*
 * Checks the lookup that turns item ids, ranks and draw box ids into picture names, box kinds and
 * description texts. Most of the tests ask the shared QV_StaticImage instance inside a fresh
 * TestWorld and compare the returned name, with an empty string meaning that there is no picture.
 * The id table concentrates on the edges of number blocks, where an index slips most easily. The
 * draw box tests compute their expected text from the same language and treasure data that the
 * code under test reads, so changed amounts or wording do not break them.
 */
#include "battle/effects/QV_StaticImage.h"

#include <gtest/gtest.h>

#include "data/text/GameLanguageManager.h"

#include "data/content/GameItem.h"
#include "data/content/StaticDrawTreasureData.h"
#include "platform/render/Sprite.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/ProfileChecker.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"
#include "screens/ui/InterfaceManager.h"

namespace {

struct IconCase {
    const char* name;
    int id;
    const char* sprite;  // "" for none
};

// The test library finds this by argument lookup, so it has to stay in the namespace of IconCase;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name << " " << c.id; }

class QVStaticImageIcons : public testing::TestWithParam<IconCase> {};

TEST_P(QVStaticImageIcons, ItemIdNamesItsPicture) {
    testing_support::TestWorld tw;
    EXPECT_EQ(QV_StaticImage::instance()->GetItemIconByID(GetParam().id), GetParam().sprite);
}

// Many rows sit in pairs around a block's edge. Pet pieces run to 10105, so 10106 and 10110 give
// nothing; bombs start with picture 0 at 16001, and 16007 is already past their table.
const IconCase kIconCases[] = {
    {"Coins", 10000, "QVUI_Standard_Coin_1"},
    {"LastMaterial", 10009, "Forge_Rune"},
    {"Energy", 10010, "QVUI_Standard_Energy_1"},
    {"TowerCoin", 10011, "JPUI_SuperStar_Rainbow_1"},
    {"ChristmasItem", 10012, "QV_Event_Xmas"},
    {"GapInCurrencyBlock", 10015, ""},
    {"SecondKey", 10021, "QVUI_Shop_Chest_Gold_1"},
    {"ReviveHeart", 10031, "Sprites/QV_Ability/Ability_027"},
    {"FirstHeroPiece", 10050, "hero1piece 8"},
    {"PetPieceShowsBird", 10101, "Pet_Bird_Icon"},
    {"PetPieceShowsSlime", 10105, "Pet_Slime_Icon"},
    {"PetPiecePastPets", 10106, ""},
    {"PetPieceBlockEnd", 10110, ""},
    {"FirstBomb", 16001, "QVUI_Bomb_0"},
    {"BombPastTable", 16007, ""},
    {"PetStone", 17003, "Pet_Stone_Icon"},
    {"PetBelowFirst", 17000, ""},
    {"RuneBelowFirst", 20000, ""},
    {"RuneNineteen", 20019, "Sprites/QV_Ability/Ability_027"},
    {"RuneTwentyFive", 20025, "Sprites/QV_Ability/Ability_055"},
    {"RunePastTable", 20026, ""},
    {"RuneBlockEnd", 21000, ""},
    {"RandomScroll", 30000, "Upgrade_Unknown"},
    {"RandomHeroShard", 30007, "QVUI_Equipment_Puzzle_1"},
    {"Unknown", 99, ""},
};

INSTANTIATE_TEST_SUITE_P(Ids, QVStaticImageIcons, testing::ValuesIn(kIconCases),
                         [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

TEST(QVStaticImage, GearIconsComeFromTheArtArraysAndFallBackOutsideThem) {
    testing_support::TestWorld tw;
    QV_StaticImage* registry = QV_StaticImage::instance();
    // The arrays are filled with short known lists, so the index arithmetic shows: 11002 is
    // position 1 of the melees and 14001 is position 0 of the accessories.
    registry->melees = {"Melee_A", "Melee_B"};
    registry->accessories = {"Ring_A"};
    EXPECT_EQ(registry->GetItemIconByID(11002), "Melee_B");
    EXPECT_EQ(registry->GetItemIconByID(14001), "Ring_A");
    // index -1 and past the end name some picture instead of failing the page
    for (int id : {11000, 11003, 12000, 13001}) {
        // With two melees, 11000 works out to index -1 and 11003 to index 2. The other two ids
        // fall in blocks whose arrays this test does not fill.
        SCOPED_TRACE(id);
        EXPECT_FALSE(registry->GetItemIconByID(id).empty());
    }
}

TEST(QVStaticImage, TablesGiveNoneOutsideTheirRange) {
    testing_support::TestWorld tw;
    QV_StaticImage* r = QV_StaticImage::instance();
    EXPECT_EQ(r->GetRankFrames(8), "QVUI_Equipment_ItemFrame_8");
    // One past the last frame gives an empty name, unlike the gear icons, which fall back to some
    // picture.
    EXPECT_EQ(r->GetRankFrames(9), "");
    EXPECT_EQ(r->GetPassive(-1), "");
    EXPECT_EQ(r->GetPassiveSprite(9), "Skill_009");
    EXPECT_EQ(r->GetRuneRarityBgByID(9), "RuneImage/Rune_Frame_9");
    EXPECT_EQ(r->ReturnDrawTreasureBoxRaritySprite(5), "QVUI_Shop_Chest_Gold_1");
    EXPECT_EQ(r->ReturnDrawTreasureBoxRaritySprite(0), "");
    EXPECT_FALSE(r->GetPetPlay(5).valid());
}

TEST(QVStaticImage, HeroPictureIsIndexedByTheLastTwoDigits) {
    testing_support::TestWorld tw;
    GameItem hero;
    // The two ids used here share their first three digits, so the different backgrounds can only
    // come from the endings 11 and 05.
    hero.itemId = 15011;
    std::string portrait, background;
    QV_StaticImage::instance()->GetHeroSet(hero, portrait, background);
    EXPECT_EQ(portrait, "QVUI_CHR_Squid_Pink");
    EXPECT_EQ(background, "QVUI_CHR_Boy_3_BG");
    hero.itemId = 15005;
    EXPECT_EQ(QV_StaticImage::instance()->GetHeroBg(hero), "QVUI_CHR_Boy_2_BG");
}

TEST(QVStaticImage, CurrentHeroIsNoneWithoutAProfileAndThePortraitWithOne) {
    {
        // The inner braces end this world before ProfileWorld is made, so the case without a
        // profile leaves no world standing beside the second one.
        testing_support::TestWorld tw;
        EXPECT_EQ(QV_StaticImage::instance()->GetCurrentHero(), "");
    }
    testing_support::ProfileWorld pw;
    // Runs before the equipped hero is read; the null check after it stops the test before the
    // pointer is dereferenced.
    ProfileChecker::CheckProfile();
    GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(QV_StaticImage::instance()->GetCurrentHero(), QV_StaticImage::instance()->GetHero(*hero));
    EXPECT_FALSE(QV_StaticImage::instance()->GetCurrentHero().empty());
}

TEST(QVStaticImage, DrawBoxKindByIdRange) {
    // Neighbouring ids mark where a kind changes: 10505 is still Coin and 10506 is Gem, 10515 is
    // Gear and 10516 is Material. 10526, for which the description test expects no text, comes
    // back as Coin.
    const std::pair<int, DrawTreasureBoxType> cases[] = {
        {10500, DrawTreasureBoxType::Coin}, {10505, DrawTreasureBoxType::Coin},
        {10506, DrawTreasureBoxType::Gem},  {10515, DrawTreasureBoxType::Gear},
        {10516, DrawTreasureBoxType::Material}, {10521, DrawTreasureBoxType::Rune},
        {10526, DrawTreasureBoxType::Coin},
    };
    // No TestWorld is made here, so the kind has to follow from the id alone.
    for (auto [id, type] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(QV_StaticImage::ReturnDrawTreasureBoxSprite(id), type);
    }
}

TEST(QVStaticImage, DrawBoxDescriptionNamesItsTextAndOnlyKnownBoxes) {
    testing_support::TestWorld tw;
    // Both sides go through FillDrawBoxMarkers, so this pins down which text id belongs to a box,
    // 10701 for 10503 and 10705 for 10523, and not how markers are filled.
    EXPECT_EQ(QV_StaticImage::ReturnDrawTreasureBoxDesc(10503),
              QV_StaticImage::FillDrawBoxMarkers(GameLanguageManager::GetStringById(10701), 10503));
    EXPECT_EQ(QV_StaticImage::ReturnDrawTreasureBoxDesc(10523),
              QV_StaticImage::FillDrawBoxMarkers(GameLanguageManager::GetStringById(10705), 10523));
    EXPECT_EQ(QV_StaticImage::ReturnDrawTreasureBoxDesc(10526), "");
}

TEST(QVStaticImage, DrawBoxMarkersTakeTheBoxAmounts) {
    testing_support::TestWorld tw;
    const auto coins = StaticDrawTreasureData::RandomBoxList(10502);
    // front() on an empty list is undefined, so the test stops here if the box has no contents.
    ASSERT_FALSE(coins.empty());
    const std::string low = std::to_string(coins.front()->carryNumber);
    const std::string high = std::to_string(coins.front()->maxCarryNumber);
    // The lower marker appears twice to make sure that each occurrence is replaced, not just the
    // first.
    EXPECT_EQ(QV_StaticImage::FillDrawBoxMarkers("<MIN>-<MAX>, at least <MIN>", 10502),
              low + "-" + high + ", at least " + low);
    // For this box the same two markers stand for the least and greatest number of draws, where
    // box 10502 used the amounts carried by its first item.
    const std::string draws = std::to_string(StaticDrawTreasureData::ReturnMinTimes(10513)) + "/" +
                              std::to_string(StaticDrawTreasureData::ReturnMaxTimes(10513));
    EXPECT_EQ(QV_StaticImage::FillDrawBoxMarkers("<MIN>/<MAX>", 10513), draws);
}

}  // namespace
