/*
 * Drives the popup that offers nine skill icons for three picks, and the strip that rolls skill
 * pictures under a name label. The popup tests press icons through OnClickMe, then read back which
 * are marked, which shine and what reached BattleSkillManager::listOfSkillInt. The strip tests
 * wire a small box by hand and call Roll before changeName, because the name shown depends on the
 * cells just rolled.
 */
#include "battle/skills/QV_Random9Skill.h"

#include <gtest/gtest.h>

#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomSkillBox.h"
#include "battle/skills/StaticBattleSkill.h"
#include "support/ProfileWorld.h"
#include "data/text/GameLanguageManager.h"

namespace {

class QV_Random9SkillTest : public ::testing::Test {
protected:
    QV_Random9SkillTest() {
        for (int area = 0; area <= 14; ++area) pw.profile->userMissionData[area] = 1;
        StaticBattleSkill::MakeFakeSkillList();
        popup = QV_Random9Skill_Select3::instance();
        popup->Setup();
        pw.tw.RunFrames(1);
    }
    QV_Random9Skill_Select3_SkillIcon& Icon(int i) { return *popup->skillsIcon.at(i); }
    bool Lit(int i) { return Icon(i).Shiny->activeSelf(); }

    testing_support::ProfileWorld pw;
    QV_Random9Skill_Select3* popup = nullptr;
};

TEST_F(QV_Random9SkillTest, NineIconsComeFromThePool) {
    ASSERT_EQ(popup->skillsIcon.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(StaticBattleSkill::Pool().contains(Icon(i).mySkillId));
}

TEST_F(QV_Random9SkillTest, MarkingAgainUnmarksAndOnlyTheMarkedShine) {
    Icon(0).OnClickMe();
    Icon(1).OnClickMe();
    // The second press on icon 0 takes its mark away, so icon 1 moves up to index 0 of the
    // selection.
    Icon(0).OnClickMe();
    ASSERT_EQ(popup->selectedSkillIcon.size(), 1u);
    EXPECT_EQ(popup->selectedSkillIcon[0].get(), &Icon(1));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Lit(i), i == 1) << i;
}

TEST_F(QV_Random9SkillTest, TheThirdMarkRunsTheCallbackThenTakesTheThreeInMarkingOrder) {
    // Two icons carry the same skill on purpose: marks go by icon, not by skill id, so 12 must be
    // taken twice.
    Icon(4).FillData(12);
    Icon(2).FillData(12);
    Icon(7).FillData(30);
    // Starts non-empty, so finding it empty later proves both that the callback ran and that it
    // ran before the skills were added.
    std::vector<int> heldAtCallback{-1};
    popup->SetCallBack([&] { heldAtCallback = BattleSkillManager::listOfSkillInt; });
    // The handle turns false once the object is destroyed; the raw popup pointer must not be used
    // after the wait below.
    eng::Handle<eng::GameObject> gone = popup->gameObject();
    for (int i : {4, 2, 7}) Icon(i).OnClickMe();
    EXPECT_TRUE(heldAtCallback.empty());
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, (std::vector<int>{12, 12, 30}));
    EXPECT_FALSE(popup->callback);
    pw.tw.RunSeconds(0.3f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(QV_Random9Skill_Select3::live(), nullptr);
}

TEST_F(QV_Random9SkillTest, WithoutACallbackMoreThanThreeCanBeMarked) {
    for (int i : {0, 1, 2, 3}) Icon(i).OnClickMe();
    EXPECT_EQ(popup->selectedSkillIcon.size(), 4u);
    EXPECT_TRUE(BattleSkillManager::listOfSkillInt.empty());
}

// A strip under a label, with its cell template.
struct Strip {
    // The objects belong to the world, so a TestWorld has to exist before a Strip is built.
    Strip() {
        eng::GameObject* root = eng::GameObject::Create("Strip");
        box = root->AddComponent<QV_RandomSkillBox>();
        eng::GameObject* cell = eng::GameObject::Create("Cell", root->transform());
        cell->UseTransform<eng::RectTransform>()->SetSizeDelta({100, 100});
        box->skillImage = cell->AddComponent<eng::Image>();
        box->skillName = eng::GameObject::Create("Name", root->transform())->AddComponent<eng::Text>();
    }
    QV_RandomSkillBox* box;
};

TEST(QVRandomSkillBox, AShortListIsRepeatedToFillTheStripFirstSkillLast) {
    testing_support::TestWorld tw;
    Strip strip;
    // Two skills for six cells: entries 2 to 5 can only be repeats of 12 or 30. Cells run
    // backwards through the data, so entry 0 (12) is in cell 5 and entry 1 (30) in cell 4.
    strip.box->Roll({12, 30}, 6);
    ASSERT_EQ(strip.box->skillData.size(), 6u);
    for (size_t i = 2; i < 6; ++i) EXPECT_TRUE(strip.box->skillData[i] == 12 || strip.box->skillData[i] == 30);
    ASSERT_EQ(strip.box->RollList.size(), 6u);
    EXPECT_EQ(strip.box->RollList[5]->sprite(), QV_RandomSkillBox::getSprite(12));
    EXPECT_EQ(strip.box->RollList[4]->sprite(), QV_RandomSkillBox::getSprite(30));
    // A second roll replaces the first: after a frame there are 3 cells, not 6 + 3 = 9.
    strip.box->Roll({5}, 3);
    tw.RunFrames(1);
    EXPECT_EQ(strip.box->RollList.size(), 3u);
}

TEST(QVRandomSkillBox, TheNameFollowsTheCellAtTheReferencePoint) {
    testing_support::TestWorld tw;
    Strip strip;
    strip.box->Roll({1, 2, 3, 4, 5, 6}, 6);
    // A marker text, so that an offset of 0 leaving the label alone can be told from one that
    // rewrites it.
    strip.box->skillName->SetText("unchanged");
    strip.box->changeName(0);
    EXPECT_EQ(strip.box->skillName->text(), "unchanged");
    strip.box->changeName(250);
    EXPECT_EQ(strip.box->skillName->text(), GameLanguageManager::GetStringById(5005));
    strip.box->changeName(-300);
    EXPECT_EQ(strip.box->skillName->text(), GameLanguageManager::GetStringById(5005));
}

TEST(QVRandomSkillBox, AnEmptyStripIsAnErrorThatBreaksNothing) {
    testing_support::TestWorld tw;
    Strip strip;
    // With nothing to roll the box logs an error and stays empty, and the two calls after it must
    // cope with having no cells.
    strip.box->Roll({}, 6);
    strip.box->changeName(500);
    strip.box->PressThis();
    EXPECT_TRUE(strip.box->RollList.empty());
    EXPECT_TRUE(tw.log().Contains("no skills", eng::LogLevel::Error));
}

}  // namespace
