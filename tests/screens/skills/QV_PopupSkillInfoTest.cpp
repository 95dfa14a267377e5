/*
 * Tests the skill info popup and the popup for an acquired skill. The info popup's Setup takes
 * either a battle skill number or a QV_PassiveType; Instance returns the same popup while it is
 * open and a new one after it has closed. The acquire popup turns the type and level given to Init
 * into an icon, a name and a value text, and comes out one sorting order higher once shown.
 */
#include "screens/skills/QV_PopupSkillInfo.h"

#include <gtest/gtest.h>

#include "screens/skills/QV_PopupSkillAcquire.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "support/ProfileWorld.h"
#include "data/text/GameLanguageManager.h"

namespace {

TEST(QVPopupSkillInfo, ShowsABattleSkillOrATalentAndTheTalentWins) {
    testing_support::ProfileWorld pw;
    QV_PopupSkillInfo* popup = QV_PopupSkillInfo::Instance();
    ASSERT_NE(popup, nullptr);
    // Skill 12 gives a sprite number padded to three digits, and its texts are found at 5000 + 12
    // and 6000 + 12.
    popup->Setup(12);
    EXPECT_EQ(popup->skillImage->sprite(), "Sprites/QV_Ability/Ability_012");
    EXPECT_EQ(popup->skillName->text(), GameLanguageManager::GetStringById(5012));
    EXPECT_EQ(popup->skillDesc->text(), GameLanguageManager::GetStringById(6012));
    EXPECT_EQ(QV_PopupSkillInfo::Instance(), popup);

    // The cast selects the talent overload; a plain 3 would be taken as a battle skill. isSkill is
    // still set from the first Setup, yet name, text and image are the talent's.
    popup->Setup(static_cast<QV_PassiveType>(3));
    EXPECT_TRUE(popup->isSkill);
    EXPECT_EQ(popup->skillName->text(), GameLanguageManager::GetStringById(911003));
    EXPECT_EQ(popup->skillDesc->text(), QV_PopupSkillInfo::PassiveDescription(3));
    EXPECT_EQ(popup->skillImage->sprite(), QV_PopupSkillInfo::PassiveSprite(3));
}

TEST(QVPopupSkillInfo, AClosedPopupIsReplacedByAFreshOne) {
    testing_support::ProfileWorld pw;
    QV_PopupSkillInfo* first = QV_PopupSkillInfo::Instance();
    first->Setup(4);
    // A handle and not a pointer, because it is read after the popup has been destroyed.
    eng::Handle<eng::GameObject> gone = first->gameObject();
    first->PressExit();
    pw.tw.RunSeconds(0.5f);
    EXPECT_FALSE(gone);
    QV_PopupSkillInfo* second = QV_PopupSkillInfo::Instance();
    ASSERT_NE(second, nullptr);
    // The flags set by Setup(4) must not carry over into the new popup.
    EXPECT_FALSE(second->isSkill);
    EXPECT_FALSE(second->isPassive);
}

TEST(QVPopupSkillAcquire, TheValueTextGrowsWithTheLevelByType) {
    struct Case {
        QV_SkillTreeType type;
        int level;
        const char* text;
    };
    // The text is the type's step times the level: Defense 25 x 3 gives +75, and Blacksmith 3% x 4
    // gives +12%. Type 12 has no step and gives an empty text.
    const Case cases[] = {
        {QV_SkillTreeType::Vitality, 2, "+200"},  {QV_SkillTreeType::Endurance, 1, "+100"},
        {QV_SkillTreeType::Strength, 3, "+90"},   {QV_SkillTreeType::Recover, 2, "+100"},
        {QV_SkillTreeType::Defense, 3, "+75"},    {QV_SkillTreeType::Accuracy, 2, "+20%"},
        {QV_SkillTreeType::Gold_Miner, 1, "+10%"}, {QV_SkillTreeType::Blacksmith, 4, "+12%"},
        {QV_SkillTreeType::Agile, 5, "+5%"},      {static_cast<QV_SkillTreeType>(12), 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(QV_PopupSkillAcquire::ValueText(c.type, c.level), c.text);
    }
}

TEST(QVPopupSkillAcquire, ComesAboveTheOtherPopupsWithTheTypesIconAndName) {
    testing_support::TestWorld tw;
    QV_PopupSkillAcquire* popup = QV_PopupSkillAcquire::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->canvas()->sortingOrder(), 1000);
    popup->Init(QV_SkillTreeType::Blacksmith, 4)->Show();
    EXPECT_EQ(popup->canvas()->sortingOrder(), 1001);
    EXPECT_EQ(popup->skillIcon->sprite(), popup->skillSprites[6]);
    EXPECT_EQ(popup->skillName->text(), GameLanguageManager::GetStringById(2117));
    EXPECT_EQ(QV_PopupSkillAcquire::Instance(), popup);
}

}  // namespace
