// The stand-in player's invasion tour, headless: the popup shown in a run's second room, its
// loading bar waited out, Go pressed with the pointer, the door opening and the copy-hero's
// volley carrying the drawn skills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/combat/WeaponSeams.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/session/BattleManager.h"
#include "screens/modes/QV_InvasionPopup.h"
#include "support/TourPlay.h"

namespace {

TEST(InvasionTour, GoOpensTheDoorAndTheCopyHeroFiresTheDrawnSkills) {
    testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
    const std::vector<std::string> pictures = testing_support::PlayTourReachingEveryGoal(tw, "invasion");
    EXPECT_EQ(pictures, (std::vector<std::string>{"invasion-loading", "invasion", "copy-hero-volley"}));
    // the stage the popup was set up at: its draw holds at least the diagonal arrows and one more
    EXPECT_GE(QV_InvasionPopup::copyManRandSkillList.size(), 2u);
    ASSERT_TRUE(WeaponSeams::copyManSkills);
    EXPECT_EQ(WeaponSeams::copyManSkills(), QV_InvasionPopup::copyManRandSkillList);
    bool copyHeroIn = false;
    if (BattleManager::instance)
        for (const auto& enemy : BattleManager::instance->enemys)
            if (enemy && enemy->enemyId == enemy_templates::kCopyHeroId) copyHeroIn = true;
    EXPECT_TRUE(copyHeroIn) << "the copy-hero fights among the room's enemies";
}

}  // namespace
