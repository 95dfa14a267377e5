/*
 * Opens the raid page, the invite page and the offline reward one after another in each test
 * window and measures their labels and buttons. The profile has to be created, checked and given a
 * claim time first, because the pages are set up from inside the loop that follows.
 */
#include "screens/home/LeastPage.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/profile/ProfileChecker.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/UserProfile.h"
#include "data/profile/SaveDataManager.h"
#include "screens/modes/QV_Raid.h"
#include "screens/pages/QV_InviteFd.h"
#include "screens/pages/QV_PopupOfflineReward.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "support/LayoutFit.h"

namespace {

// A plain page and the offline reward read table texts inside the window, with their panel
// and buttons on the screen, in landscape and upright windows.
TEST(LeastPage, PlainPagesAndTheOfflineRewardFitEveryWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        // This test uses no ProfileWorld, so it creates the save manager itself, before asking it
        // for a new profile.
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        ProfileChecker::CheckProfile();
        // Puts the last claim five hours in the past before the offline reward's Setup runs.
        SaveDataManager::GetProfile()->userCountDown[QV_PopupOfflineReward::kLastClaimCountDown] =
            QV_TimeUtils::GetTimeNow().AddTicks(-5 * kTicksPerHour).ticks;
        // Kept as functions so that each page is opened in its own turn of the loop and not while
        // the list is built.
        const std::vector<std::pair<const char*, std::function<eng::GameObject*()>>> pages = {
            {"Raid",
             [] {
                 QV_Raid::instance()->Setup(false);
                 return QV_Raid::instance()->gameObject();
             }},
            {"Invite",
             [] {
                 QV_InviteFd::instance()->SetupData();
                 return QV_InviteFd::instance()->gameObject();
             }},
            {"OfflineReward",
             [] {
                 QV_PopupOfflineReward::instance()->Setup();
                 return QV_PopupOfflineReward::instance()->gameObject();
             }},
        };
        for (const auto& [name, open] : pages) {
            SCOPED_TRACE(name);
            eng::GameObject* page = open();
            tw.RunFrames(2);
            EXPECT_GE(testing_support::ExpectLabelsReadableInside(*page, window), 3);
            // Passing false leaves out inactive buttons, so only those on show must lie inside the
            // window.
            for (eng::Button* button : page->GetComponentsInChildren<eng::Button>(false)) {
                SCOPED_TRACE(button->gameObject()->name());
                testing_support::ExpectInsideWindow(*static_cast<eng::RectTransform*>(button->transform()), window);
            }
        }
    });
}

}  // namespace
