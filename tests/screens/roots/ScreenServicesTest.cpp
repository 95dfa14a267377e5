/*
 * Tests three links between the data code and the screens: a grant fills the QV_ItemGet popup, the
 * SaveDataManager component applies the saved sound preferences to SoundHandler, and HalvoUtils
 * hands out the item cell template. Each test builds its own world, acts through the data side and
 * reads the result on the other.
 */
#include "screens/roots/ScreenServices.h"

#include <gtest/gtest.h>

#include "battle/effects/SoundHandler.h"
#include "data/content/StaticWeaponData.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_PlayerPref.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_ItemIcon.h"
#include "support/InventoryWorld.h"

// The test world gives every world the screens' services, as the game's start-up does.

TEST(ScreenServices, AGrantShowsItsItemsInTheItemsReceivedPopup) {
    testing_support::InventoryWorld world;
    CommonUtil::AddItemWithIdFunctionWithPopup(0, 0, {10004, 10005});
    QV_ItemGet* popup = QV_ItemGet::instance();
    ASSERT_EQ(popup->IconList.size(), 2u);
    EXPECT_EQ(popup->IconList[0]->GetCache()->itemId, 10004);
    EXPECT_EQ(popup->IconList[1]->GetCache()->itemId, 10005);
    EXPECT_FALSE(world.tw().log().Contains("No items-received display registered"));
}

TEST(ScreenServices, TheSaveManagersStartPutsTheSoundPreferencesIntoEffect) {
    struct Row {
        bool sound, music;
    };
    for (Row row : {Row{false, false}, Row{true, false}, Row{false, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << row.sound << ", music " << row.music);
        testing_support::TestWorld tw;
        QV_PlayerPref::SetSoundOn(row.sound);
        QV_PlayerPref::SetMusicOn(row.music);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        // Adding the component applies nothing yet, so onSound is still true even in the rows that
        // stored false; the frame that follows brings the stored values into effect.
        EXPECT_TRUE(SoundHandler::onSound) << "nothing is applied before the manager starts";
        tw.RunFrames(1);
        EXPECT_EQ(SoundHandler::onSound, row.sound);
        EXPECT_EQ(SoundHandler::onMusic, row.music);
    }
}

TEST(ScreenServices, TheRecordsFindTheItemCellTemplateByItsPath) {
    testing_support::TestWorld tw;
    eng::Prefab cell = HalvoUtils::GetItemIconPrefab();
    ASSERT_TRUE(cell.valid());
    EXPECT_EQ(cell.path(), QV_ItemIcon::kTemplatePath);
    // A valid prefab with the right path is not enough: the instance made from it must also carry
    // the QV_ItemIcon component.
    eng::GameObject* made = cell.Instantiate();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<QV_ItemIcon>(), nullptr);
}
