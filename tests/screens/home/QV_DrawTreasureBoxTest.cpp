/*
 * Fills two of the treasure box page's slots in a test profile, opens the page in three languages
 * and compares each slot label with the text looked up by id.
 */
#include "screens/home/QV_DrawTreasureBox.h"

#include <gtest/gtest.h>

#include <string>

#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/LanguageType.h"
#include "screens/home/MissionPageWorld.h"

namespace {

using testing_support::MissionPageWorld;

// Replaces only the first "<VALUE>", whose length is the 7 below; a text without it comes back
// unchanged.
std::string WithValue(int id, int value) {
    std::string text = GameLanguageManager::GetStringById(id);
    const std::size_t at = text.find("<VALUE>");
    if (at != std::string::npos) text.replace(at, 7, std::to_string(value));
    return text;
}

// Each slot names its state in the chosen language, with the box's number where it has one.
TEST(QVDrawTreasureBox, SlotsNameTheirStateInTheChosenLanguage) {
    for (const LanguageType language : {LanguageType::English, LanguageType::Russian, LanguageType::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        MissionPageWorld home;
        QV_PlayerPref::SetLanguage(static_cast<int>(language));
        GameLanguageManager::InitText();
        const int id = StaticDrawTreasureData::treasureBoxData().begin()->first;
        // The profile's slot keys match the label indexes: 1 and 2 are set here, while labels 0
        // and 3 have no box and expect the same text, 241029.
        home.profile().treasureBoxSlot[1] = SaveTreasureBoxClass{id, 0};  // not started
        home.profile().treasureBoxSlot[2] = SaveTreasureBoxClass{id, 1};  // started long ago
        QV_DrawTreasureBox* page = QV_DrawTreasureBox::instance();
        ASSERT_NE(page, nullptr);
        page->ShowPage();
        page->RefreshSlots();

        // Indexed by slot, so it needs at least kSlots entries.
        const std::string expected[] = {GameLanguageManager::GetStringById(241029), WithValue(241030, id),
                                        GameLanguageManager::GetStringById(241031),
                                        GameLanguageManager::GetStringById(241029)};
        for (int slot = 0; slot < QV_DrawTreasureBox::kSlots; ++slot) {
            SCOPED_TRACE(slot);
            ASSERT_NE(page->slotLabels[static_cast<size_t>(slot)], nullptr);
            const std::string shown = page->slotLabels[static_cast<size_t>(slot)]->text();
            EXPECT_EQ(shown, expected[slot]);
            // Both sides come from the same lookup, so an unfilled text could match itself above;
            // this catches it.
            EXPECT_EQ(shown.find('<'), std::string::npos) << "a placeholder or a missing id is shown";
        }
        // Rejects English wording left in the labels, which the comparison above would miss if the
        // lookup itself returned English.
        if (language != LanguageType::English) {
            EXPECT_NE(page->slotLabels[0]->text(), "Empty");
            EXPECT_NE(page->slotLabels[1]->text(), "Box " + std::to_string(id));
        }
    }
}

}  // namespace
