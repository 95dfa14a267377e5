// The start room's skill boxes are the battle's own template; the choices and popups drawn on the
// screen come from the battle screens.
#include "battle/skills/QV_RandomGameSkillTemplates.h"

#include <gtest/gtest.h>

#include "battle/session/BattleScreens.h"
#include "battle/skills/QV_Random9Skill.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkill3D.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "screens/skills/QV_PopupSkillAcquire.h"
#include "screens/skills/QV_PopupSkillInfo.h"
#include "support/BattleScreensStandIn.h"
#include "support/TestWorld.h"

namespace {

TEST(SkillChoiceTemplates, EveryChoiceAndPopupIsThereOnceTheScreensWereAsked) {
    testing_support::TestWorld tw;
    testing_support::BattleScreensStandIn screens(tw.world());
    eng::GameObject* choice = skill_choice_templates::Make(QV_RandomGameSkill::kTemplatePath, "skill choice");
    EXPECT_EQ(screens.skillChoiceRegistrations, 1);
    ASSERT_NE(choice, nullptr);
    EXPECT_NE(choice->GetComponent<QV_RandomGameSkill>(), nullptr);
    // Nothing in this test makes these four, so their paths can exist only as a result of the Make
    // call above.
    for (const char* path : {QV_RandomGameSkill3D::kTemplatePath, QV_Random9Skill_Select3::kTemplatePath,
                             QV_PopupSkillInfo::kTemplatePath, QV_PopupSkillAcquire::kTemplatePath}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(eng::Resources::Exists(path));
    }
}

TEST(SkillChoiceTemplates, TheStartRoomsBoxesStandWithoutScreens) {
    testing_support::TestWorld tw;
    // TestWorld comes with battle screens already registered, so they are withdrawn before Make
    // looks for them.
    tw.world().Withdraw<BattleScreens>(tw.battleScreens());
    eng::GameObject* boxes = skill_choice_templates::Make(QV_RandomGameSkill3D::kTemplatePath, "3D skill choice");
    ASSERT_NE(boxes, nullptr);
    EXPECT_NE(boxes->GetComponent<QV_RandomGameSkill3D>(), nullptr);
    // The missing screens are still reported as a warning, although the boxes themselves were
    // made.
    EXPECT_TRUE(tw.log().Contains("no battle screens registered", eng::LogLevel::Warning));
}

}  // namespace
