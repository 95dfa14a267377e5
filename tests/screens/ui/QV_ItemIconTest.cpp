/*
 * Covers the item cell QV_ItemIcon, from its picture, amount and frame to what a tap on it sets
 * off, and the smaller QV_MaterialMini. Most tests build a Cell, call Setup() with an item from
 * Item(), then press the button or call OnClickItem(). Where a tap went is read from the cell's
 * events, the owner's action and the list of sounds played. The tutorial test uses a ProfileWorld
 * instead, because it has to set the profile's userIntroStep.
 */
#include "screens/ui/QV_ItemIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/effects/SoundHandler.h"
#include "data/settings/GameSettings.h"
#include "data/profile/HalvoUtils.h"
#include "data/text/GameLanguageManager.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

// How often the interface sound of that name has played in this world.
int Played(const std::string& name) {
    const auto& played = SoundHandler::Get().played();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// One icon in a world of its own. The world is a member, so it exists before the constructor body
// instantiates the prefab, and a Cell made inside a loop starts with fresh listeners for each
// case.
struct Cell {
    explicit Cell(int quality = 2) {
        // Set before Instantiate(), because the icon applies the quality to its decorations when
        // it becomes active.
        GameSettings::QualitySettingNum = quality;
        GameLanguageManager::InitText();
        eng::Prefab prefab = HalvoUtils::GetItemIconPrefab();
        EXPECT_TRUE(prefab.valid());
        icon = prefab.Instantiate()->GetComponent<QV_ItemIcon>();
    }
    testing_support::TestWorld tw;
    QV_ItemIcon* icon = nullptr;
};

// The carry number defaults to 0 rather than 1; a plain item left like that is shown as "x1".
GameItemPtr Item(int id, ItemType type, QV_ItemType kind, int carry = 0, int level = 1,
                 RarityType rarity = RarityType::Worn) {
    auto item = std::make_shared<GameItem>();
    item->itemId = id;
    item->itemType = type;
    item->qv_itemType = kind;
    item->carryNumber = carry;
    item->itemMainLevel = level;
    item->itemRarity = rarity;
    return item;
}

struct SetupCase {
    const char* name;
    GameItemPtr item;
    const char* sprite;
    const char* amount;
    eng::TextAnchor alignment;
};

TEST(QVItemIcon, SetupFillsPictureAmountAndFrame) {
    // Weapons and runes show their level in the centre, the others their carry number on the
    // right. The weapon carries 1 at level 7 and must read "Lv.7", so a mix-up of the two numbers
    // would show. Ids 10002 and 30000 share type and kind yet get different pictures, so there the
    // id decides.
    const SetupCase cases[] = {
        {"PlainWithNoCarryShowsOne", Item(10002, ItemType::Material, QV_ItemType::NotAvailable, 0), "Upgrade_Weapon",
         "x1", eng::TextAnchor::MiddleRight},
        {"WeaponShowsLevelCentred", Item(11002, ItemType::Weapon, QV_ItemType::MeleeWeapon, 1, 7), "", "Lv.7",
         eng::TextAnchor::MiddleCenter},
        {"RuneShowsItsPictureAndLevel", Item(20003, ItemType::EquipRune, QV_ItemType::Rune, 1, 2),
         "RuneImage/Rune_20003", "Lv.2", eng::TextAnchor::MiddleCenter},
        {"PetPieceShowsThePiece", Item(10101, ItemType::PetPiece, QV_ItemType::NotAvailable, 5),
         "Pet_Bird_Icon_Piece", "x5", eng::TextAnchor::MiddleRight},
        {"ReviveHeartShowsItsCount", Item(10031, ItemType::ReviveHeart, QV_ItemType::NotAvailable, 3),
         "Sprites/QV_Ability/Ability_027", "x3", eng::TextAnchor::MiddleRight},
        {"RandomScrollByIdFirst", Item(30000, ItemType::Material, QV_ItemType::NotAvailable, 2), "Upgrade_Unknown",
         "x2", eng::TextAnchor::MiddleRight},
        {"GemKind", Item(10001, ItemType::GameGem, QV_ItemType::NotAvailable, 40), "QVUI_Standard_Gem_1", "x40",
         eng::TextAnchor::MiddleRight},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cell cell;
        cell.icon->Setup(c.item, true);
        // A case without a sprite name skips the exact comparison and is held only to having some
        // picture, by the check that follows.
        if (*c.sprite) {
            EXPECT_EQ(cell.icon->itemIcon->sprite(), c.sprite);
        }
        EXPECT_FALSE(cell.icon->itemIcon->sprite().empty());
        EXPECT_EQ(cell.icon->amount->text(), c.amount);
        EXPECT_TRUE(cell.icon->amount->gameObject()->activeSelf());
        EXPECT_EQ(cell.icon->amount->alignment(), c.alignment);
        EXPECT_EQ(cell.icon->frame->sprite(), "QVUI_Equipment_ItemFrame_1");
        // Compares shared pointers, so the cell must hold the very item it was given, not an equal
        // copy.
        EXPECT_EQ(cell.icon->GetCache(), c.item);
    }
}

TEST(QVItemIcon, SetupWithoutItemLogsAndKeepsTheCell) {
    Cell cell;
    auto shown = Item(10000, ItemType::Coin, QV_ItemType::NotAvailable, 9);
    cell.icon->Setup(shown);
    // A null item must be refused before anything is overwritten: the first item stays cached and
    // its "x9" stays on the label.
    cell.icon->Setup(nullptr);
    // Matches the literal log text, so a change of the message in the icon has to be repeated
    // here.
    EXPECT_TRUE(cell.tw.log().Contains("asdsad", eng::LogLevel::Error));
    EXPECT_EQ(cell.icon->GetCache(), shown);
    EXPECT_EQ(cell.icon->amount->text(), "x9");
}

TEST(QVItemIcon, PickingCoversAndLocksUntilUnpicked) {
    Cell cell;
    cell.icon->Setup(Item(10000, ItemType::Coin, QV_ItemType::NotAvailable, 1));
    // One call drives three things together, the cover, the tick and the button's lock, and the
    // call with false has to undo all three.
    cell.icon->Picked(true);
    EXPECT_TRUE(cell.icon->BlackCover->gameObject()->activeSelf());
    EXPECT_TRUE(cell.icon->TheTick->gameObject()->activeSelf());
    EXPECT_FALSE(cell.icon->TheBtn->interactable());
    cell.icon->Picked(false);
    EXPECT_FALSE(cell.icon->BlackCover->gameObject()->activeSelf());
    EXPECT_FALSE(cell.icon->TheTick->gameObject()->activeSelf());
    EXPECT_TRUE(cell.icon->TheBtn->interactable());
    // With false as the second argument the button stays usable although the first asks for the
    // cover, so covering a cell need not lock it.
    cell.icon->SwitchBlackCover(true, false);
    EXPECT_TRUE(cell.icon->TheBtn->interactable());
}

TEST(QVItemIcon, DecorationsFollowTheQualityOnActivation) {
    Cell cell(1);
    eng::Image* glow = cell.icon->imageHere.at(0);
    EXPECT_FALSE(glow->enabled());
    GameSettings::QualitySettingNum = 3;
    // Switching the cell off and on makes it take up the new level, 3 instead of the 1 it was
    // created with.
    cell.icon->gameObject()->SetActive(false);
    cell.icon->gameObject()->SetActive(true);
    EXPECT_TRUE(glow->enabled());
    // the same level again changes nothing
    glow->set_enabled(false);
    // The glow was turned off by hand as a marker. If the decorations were applied again for the
    // unchanged level 3, it would come back on.
    cell.icon->gameObject()->SetActive(false);
    cell.icon->gameObject()->SetActive(true);
    EXPECT_FALSE(glow->enabled());
}

TEST(QVItemIcon, TapRoutesByOwnerActionThenKind) {
    // The three numbers are the expected counts of equipInfoAsked, itemInfoAsked and the overlay
    // sound after one tap.
    struct Case {
        const char* name;
        QV_ItemType kind;
        int equip, info, menuSound;
    };
    // Hero and rune cells raise neither event, so without an owner's action a tap on them opens
    // nothing through this route. The plain item is the one case that plays the overlay sound.
    const Case cases[] = {
        {"Weapon", QV_ItemType::MeleeWeapon, 1, 0, 0},
        {"Bomb", QV_ItemType::Bomb, 1, 0, 0},
        {"Plain", QV_ItemType::NotAvailable, 0, 1, 1},
        {"Hero", QV_ItemType::Hero, 0, 0, 0},
        {"Rune", QV_ItemType::Rune, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the cell, so they outlive the listeners that hold references to them.
        int equip = 0, info = 0;
        Cell cell;
        GameItemPtr item = Item(10000, ItemType::Coin, c.kind, 1);
        // The comparison adds 1 only if the event carries the same item that Setup() received; a
        // wrong or copied item would leave the count at 0.
        cell.icon->equipInfoAsked.AddListener([&](const GameItemPtr& it) { equip += it == item; });
        cell.icon->itemInfoAsked.AddListener([&](const GameItemPtr& it) { info += it == item; });
        cell.icon->Setup(item);
        cell.icon->TheBtn->Press();
        EXPECT_EQ(equip, c.equip);
        EXPECT_EQ(info, c.info);
        EXPECT_EQ(Played("MenuEffect/OpenOverlayPanel"), c.menuSound) << "the menu sound opens the popup";
    }
}

TEST(QVItemIcon, OwnerActionReplacesThePopup) {
    int equip = 0;
    GameItemPtr tapped;
    Cell cell;
    cell.icon->equipInfoAsked.AddListener([&](const GameItemPtr&) { ++equip; });
    auto item = Item(11001, ItemType::Weapon, QV_ItemType::MeleeWeapon);
    cell.icon->Setup(item);
    // A weapon would otherwise raise equipInfoAsked, as the routing test shows. With an owner's
    // action set, the item goes there and the event stays silent, while the select sound still
    // plays.
    cell.icon->onClickAction = [&](const GameItemPtr& it) { tapped = it; };
    cell.icon->OnClickItem();
    EXPECT_EQ(tapped, item);
    EXPECT_EQ(equip, 0);
    EXPECT_EQ(Played("MenuEffect/NormalMenuSelect"), 1);
}

TEST(QVMaterialMini, ShowsMaterialAndAmount) {
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Mini");
    go->UseTransform<eng::RectTransform>();
    auto* mini = go->AddComponent<QV_MaterialMini>();
    // This view is put together by hand rather than from a prefab, so both its picture and its
    // label must be assigned before Setup() writes to them.
    mini->ItemIcon = go->AddComponent<eng::Image>();
    eng::GameObject* label = eng::GameObject::Create("Amount", go->transform());
    label->UseTransform<eng::RectTransform>();
    mini->Amount = label->AddComponent<FontPro>();
    mini->Setup(10004, 12);
    EXPECT_EQ(mini->ItemIcon->sprite(), "Upgrade_Ring");
    EXPECT_EQ(mini->Amount->text(), "x12");
    // Reuses the same view, so the gem has to replace both the ring picture and the "x12" left by
    // Setup().
    mini->Gem(3);
    EXPECT_EQ(mini->ItemIcon->sprite(), "QVUI_Standard_Gem_1");
    EXPECT_EQ(mini->Amount->text(), "x3");
}

}  // namespace

namespace {

TEST(QVItemIcon, TutorialStepFourIsToldOfTheTap) {
    int told = 0;
    testing_support::ProfileWorld pw;
    QV_ItemIcon* icon = HalvoUtils::GetItemIconPrefab().Instantiate()->GetComponent<QV_ItemIcon>();
    icon->tutorialTapped.AddListener([&] { ++told; });
    icon->Setup(Item(13001, ItemType::Equipment, QV_ItemType::Armor));
    // The icon was set up before either step was written, so the step must be read at the moment
    // of the tap. Step 3 is the near miss that must stay quiet.
    pw.profile->userIntroStep = 3;
    icon->OnClickItem();
    EXPECT_EQ(told, 0);
    pw.profile->userIntroStep = 4;
    icon->OnClickItem();
    EXPECT_EQ(told, 1);
    // Two taps were made but one sound is expected, so the tap at step 3 must not play it.
    EXPECT_EQ(Played("MenuEffect/NormalMenuSelect"), 1) << "the tutorial's tap clicks";
}

}  // namespace

namespace {

TEST(QVItemIcon, PlainItemTapPlaysTheMenuSounds) {
    Cell cell;
    // Taken after the cell is built but before Setup(), so a sound made while filling the cell
    // would also break the count. One of the two expected sounds is the overlay sound counted in
    // the routing test.
    const size_t before = SoundHandler::Get().played().size();
    cell.icon->Setup(Item(10000, ItemType::Coin, QV_ItemType::NotAvailable, 1));
    cell.icon->OnClickItem();
    EXPECT_EQ(SoundHandler::Get().played().size(), before + 2);
}

}  // namespace
