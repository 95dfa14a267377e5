/*
 * Checks the start-up roots that survive scene changes. The first root wakes its members one after
 * another, shows the progress as a percentage and then loads the home scene; a second root gives
 * way to the first. The script root counts openings, and a return to the application triggers the
 * day check once the home page is ready. Tests build a root while it is inactive, switch it on and
 * then run simulated time.
 */
#include "screens/roots/PersistentRoots.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "data/profile/ProfileChecker.h"
#include "boot/startup/StartUpScenes.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

namespace {

struct WakeUpRoot {
    DontDestroy* root = nullptr;
    std::vector<eng::GameObject*> members;
};

WakeUpRoot MakeRoot(int memberCount) {
    WakeUpRoot made;
    eng::GameObject* object = eng::GameObject::Create("DontDestroy");
    // The root stays inactive until its label and members are set, so it does not start with
    // unfilled fields.
    object->SetActive(false);
    made.root = object->AddComponent<DontDestroy>();
    eng::GameObject* label = eng::GameObject::Create("Label", object->transform());
    label->UseTransform<eng::RectTransform>();
    made.root->loadingPer = label->AddComponent<eng::Text>();
    for (int i = 0; i < memberCount; ++i) {
        eng::GameObject* member = eng::GameObject::Create("Member", object->transform());
        // Members begin inactive, so activeSelf shows when the root has woken them.
        member->SetActive(false);
        made.root->wakeUpMembersV2.emplace_back(member);
        made.members.push_back(member);
    }
    object->SetActive(true);
    return made;
}

bool AtHome() { return eng::SceneManager::GetActiveScene().name == kHomeSceneName; }

TEST(DontDestroy, FourMembersWakeTenthsOfASecondApartThenHomeLoadsHalfASecondLater) {
    testing_support::TestWorld tw({.frameTime = 0.01f});
    RegisterStartUpScenes();
    WakeUpRoot r = MakeRoot(4);
    EXPECT_EQ(r.root->loadingPer->text(), "0%");
    const char* texts[] = {"25%", "50%", "75%", "100%"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tw.RunUntil([&] { return r.members[i]->activeSelf(); }, 100));
        // Members wake at 0.1, 0.2, 0.3 and 0.4 seconds; the tolerance is one and a half frames of
        // 0.01.
        EXPECT_NEAR(eng::Time::time(), 0.1 * (i + 1), 0.015);
        EXPECT_EQ(r.root->loadingPer->text(), texts[i]);
        if (i + 1 < 4) { EXPECT_FALSE(r.members[i + 1]->activeSelf()); }
    }
    ASSERT_TRUE(tw.RunUntil(AtHome, 100));
    // The last member wakes at 0.4 and the half-second wait follows, giving 0.9.
    EXPECT_NEAR(eng::Time::time(), 0.9, 0.025);
    EXPECT_EQ(DontDestroy::instance, r.root);  // kept across the load
}

TEST(DontDestroy, NoMembersShowsZeroAndGoesHomeAfterHalfASecond) {
    testing_support::TestWorld tw({.frameTime = 0.01f});
    RegisterStartUpScenes();
    WakeUpRoot r = MakeRoot(0);
    ASSERT_TRUE(tw.RunUntil(AtHome, 100));
    EXPECT_NEAR(eng::Time::time(), 0.5, 0.025);
    // With no members there is no share to work out, and the label keeps its first text.
    EXPECT_EQ(r.root->loadingPer->text(), "0%");
}

TEST(DontDestroy, ThirdsShowRoundedPercentages) {
    testing_support::TestWorld tw({.frameTime = 0.01f});
    RegisterStartUpScenes();
    WakeUpRoot r = MakeRoot(3);
    ASSERT_TRUE(tw.RunUntil([&] { return r.members[0]->activeSelf(); }, 100));
    // One third is 33.3 and two thirds are 66.7, so 67 below shows rounding, not truncation.
    EXPECT_EQ(r.root->loadingPer->text(), "33%");
    ASSERT_TRUE(tw.RunUntil([&] { return r.members[1]->activeSelf(); }, 100));
    EXPECT_EQ(r.root->loadingPer->text(), "67%");
}

TEST(DontDestroy, SecondRootRemovesItself) {
    testing_support::TestWorld tw;
    WakeUpRoot first = MakeRoot(0);
    WakeUpRoot second = MakeRoot(0);
    tw.RunFrames(1);
    EXPECT_EQ(DontDestroy::instance, first.root);
    EXPECT_EQ(eng::GameObject::Find("DontDestroy"), first.root->gameObject());
}

TEST(DontDestroyScript, EveryCreationCountsAnOpeningAlsoADuplicates) {
    testing_support::TestWorld tw;
    eng::GameObject* ui = eng::GameObject::Create("UIMaster");
    ui->SetActive(false);
    eng::GameObject* first = eng::GameObject::Create("Script");
    first->SetActive(false);
    first->AddComponent<DontDestroyScript>()->UIMaster = ui;
    first->SetActive(true);
    EXPECT_TRUE(ui->activeSelf());
    // This object is active already, so no switching on is needed. The duplicate raises OpenTimes
    // to 2 although the first instance stays in place.
    eng::GameObject::Create("Script")->AddComponent<DontDestroyScript>();
    tw.RunFrames(1);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("OpenTimes"), 2);
    EXPECT_EQ(DontDestroyScript::instance->gameObject(), first);
}

}  // namespace

namespace {

TEST(DontDestroy, ReturnAfterTheHomePageIsReadyRollsOverWithTheOldClockThenReadsTheDevice) {
    testing_support::ProfileWorld pw(DateTime::FromDate(2025, 3, 5, 23, 59, 0));
    ProfileChecker::CheckProfile();
    WakeUpRoot r = MakeRoot(0);
    pw.tw.RunFrames(1);
    const DateTime tomorrow = DateTime::FromDate(2025, 3, 6, 0, 1, 0);
    // Moves only the device clock. QV_TimeUtils keeps its earlier reading until something
    // refreshes it, which is why Now() is still before tomorrow after the ignored focus.
    pw.tw.clock().Set(tomorrow.ticks);

    pw.tw.world().SendApplicationFocus(true);  // not ready: nothing happens
    EXPECT_LT(QV_TimeUtils::Now(), tomorrow);

    DontDestroy::isReady = true;
    pw.tw.world().SendApplicationFocus(true);
    // the day test read the clock as it stood (still 5 March), so no new day yet
    EXPECT_EQ(pw.Count(11000), DateTime::FromDate(2025, 3, 5).ticks);
    // The same focus call refreshed the clock, but only after the day check. Swapping those steps
    // would record 6 March above.
    EXPECT_EQ(QV_TimeUtils::Now(), tomorrow);
}

}  // namespace
