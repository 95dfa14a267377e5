/*
 * Tests the energy popup and the calculation behind its count-down. SecondsToNextPoint is checked
 * on plain profiles with a fixed time; the fixture then opens the popup over a home panel and a
 * partly filled profile and reads its labels as time passes. Setup hides the home panel's
 * interface and closing shows it again.
 */
#include "screens/shop/QV_PopupBuyEnergy.h"

#include <gtest/gtest.h>

#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_MissionPanel.h"
#include "support/ProfileWorld.h"

namespace {

constexpr int64_t kSecond = eng::kTicksPerSecond;

TEST(QVPopupBuyEnergy, TheNextPointComesEveryFiveMinutesFromTheStamp) {
    struct Case {
        const char* name;
        int energy;
        int max;
        bool stamped;
        int64_t secondsSinceStamp;
        int expected;
    };
    // The wait is 300 s less the remainder of the elapsed time: 1000 s hold three whole intervals
    // and 100 s, which leaves 200. A remainder of zero gives the full 300. The result is -1 when
    // no stamp is set or when energy is at or above the maximum, even if a stamp is there.
    const Case cases[] = {
        {"full, no count-down", 20, 20, false, 0, -1},
        {"just stamped", 15, 20, true, 0, 300},
        {"250 s in", 15, 20, true, 250, 50},
        {"1000 s in: three points are due, 03:20 to the fourth", 10, 20, true, 1000, 200},
        {"a whole interval in", 10, 20, true, 300, 300},
        {"below the maximum without a count-down", 10, 20, false, 0, -1},
        {"above the maximum from a purchase", 25, 20, true, 100, -1},
        {"a stamp in the future waits a whole interval", 10, 20, true, -50, 300},
    };
    const DateTime now = DateTime::FromDate(2025, 3, 5, 12, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserProfile profile;
        profile.playerEnergy = c.energy;
        profile.playerEnergyMax = c.max;
        // Stamps are kept in ticks, hence the factor; -1 marks a count-down that is not running.
        profile.userCountDown[QV_PopupBuyEnergy::kEnergyCountDown] = c.stamped ? now.ticks - c.secondsSinceStamp * kSecond : -1;
        EXPECT_EQ(QV_PopupBuyEnergy::SecondsToNextPoint(profile, now), c.expected);
    }
}

class PopupBuyEnergyTest : public ::testing::Test {
protected:
    PopupBuyEnergyTest() {
        GameLanguageManager::InitText();
        pw.profile->playerEnergy = 12;
        pw.profile->playerEnergyMax = 20;
        // Stamped 250 s ago, so 50 s of the interval remain and the label opens at 00:50.
        pw.Count(QV_PopupBuyEnergy::kEnergyCountDown) = QV_TimeUtils::GetTimeNow().ticks - 250 * kSecond;
        home = eng::GameObject::Create("MissionPanel")->AddComponent<QV_MissionPanel>();
        // The interface is the home object itself here, so hiding it can be read from that
        // object's activeSelf.
        home->ui = home->gameObject();
    }

    testing_support::ProfileWorld pw;
    QV_MissionPanel* home = nullptr;
};

TEST_F(PopupBuyEnergyTest, ItShowsEnergyMaximumAndTheTimeToTheNextPointInReadableTexts) {
    EXPECT_FALSE(QV_PopupBuyEnergy::IsOpen());
    QV_PopupBuyEnergy::instance()->Setup();
    ASSERT_TRUE(QV_PopupBuyEnergy::IsOpen());
    QV_PopupBuyEnergy* popup = QV_PopupBuyEnergy::instance();
    EXPECT_EQ(popup->title->text(), "Energy");
    EXPECT_EQ(popup->energyLabel->text(), "12/20");
    EXPECT_EQ(popup->nextLabel->text(), "Next point in 00:50");
    EXPECT_EQ(popup->ruleLabel->text(), "One point of energy comes back every 5 minutes.");
    EXPECT_EQ(popup->closeCaption->text(), "Close");
    EXPECT_FALSE(home->gameObject()->activeSelf()) << "the home screen's interface is hidden under it";

    pw.tw.RunSeconds(10.0f);
    EXPECT_EQ(popup->nextLabel->text(), "Next point in 00:40");

    // The profile changes while the popup is open; one frame must be enough for the labels to
    // follow, without a new Setup.
    pw.profile->playerEnergy = 20;
    pw.Count(QV_PopupBuyEnergy::kEnergyCountDown) = -1;
    pw.tw.RunFrames(1);
    EXPECT_EQ(popup->energyLabel->text(), "20/20");
    EXPECT_EQ(popup->nextLabel->text(), "Energy is full");
}

TEST_F(PopupBuyEnergyTest, CloseTakesItDownAndGivesTheHomeScreenBack) {
    QV_PopupBuyEnergy::instance()->Setup();
    const int energy = pw.profile->playerEnergy;
    QV_PopupBuyEnergy::instance()->closeButton->Press();
    pw.tw.RunSeconds(0.5f);
    EXPECT_FALSE(QV_PopupBuyEnergy::IsOpen());
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_EQ(pw.profile->playerEnergy, energy) << "it sells nothing";
}

}  // namespace
