/*
 * Exercises what happens when the home screen opens: comparing versions, greeting the player,
 * scheduling reminders, showing unlock popups and handling download answers. The tests built on
 * Opening first set up the profile and the static popup flags, then call Open, which makes a fresh
 * VersioningCheck and runs two frames. That order matters because the checks read the profile and
 * flags during those frames. Results are read from the open popups, the changed profile, the log
 * and the reminder service. The download tests hand finished answers straight to the handlers
 * instead of waiting for a server.
 */
#include "screens/home/VersioningCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/StaticEventWeekData.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/AES.h"
#include "data/services/MyMobileLocalNotification.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/World.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpClient.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_NewRate.h"
#include "screens/home/QV_PopupUnlockSkill.h"
#include "screens/pages/QV_BackGamePack.h"
#include "screens/pages/QV_EventWeek.h"
#include "screens/pages/QV_WelcomePack.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_AAA_PopupUnlock.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_SuperMsg.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"
#include "screens/home/MissionPageWorld.h"

namespace {

TEST(VersioningCheck, AVersionIsNewerOnlyByItsWholePartsInOrder) {
    struct Case {
        const char* given;
        const char* own;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.10", "1.2.9", true},
        {"1.2", "1.0.0", false},
        {"1.2.9", "1.2", false},
        {"2.0.0", "1.99.999", true},
        {"1.2.9", "1.2.9", false},
        {"1.2.8", "1.2.9", false},
        // parts beyond a thousand must not spill into the next part
        {"1.0.1000", "1.1.0", false},
        {"1.1000.0", "2.0.0", false},
        {"1.2.3.4", "1.2.2", true},
        // what is not a version never asks for an update
        {"1.2.x", "1.0.0", false},
        {"9.9.9", "1.x.0", false},
        {"-1.2.3", "0.0.0", false},
        {"1..3", "0.0.0", false},
        {"1.2.3.4.5", "0.0.0", false},
        {" 2.0.0", "1.0.0", false},
        {"1234567890.0.0", "1.0.0", false},
        {"", "1.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << " against " << c.own);
        EXPECT_EQ(VersioningCheck::CheckNeedUpdate(c.given, c.own), c.newer);
    }
}

TEST(VersioningCheck, NumbersBecomeColumnLetters) {
    // There is no zero digit in this numbering, so each place runs from 1 to 26. That makes 52 =
    // 1*26 + 26 "AZ" rather than "B" with a zero, 702 = 26*26 + 26 "ZZ", and 703 = 1*676 + 1*26 +
    // 1 "AAA". Zero and negative numbers have no letters and give an empty string.
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""}, {-5, ""}};
    for (const auto& [n, letters] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(VersioningCheck::ToBase26(n), letters);
    }
}

// A home opening over a profile world: the ready flag is up, the checks run on an object of
// their own, the reminders go to a service in memory.
struct Opening {
    // The world is a member built from the given moment before this body runs, so the text,
    // profile and event data are prepared under the test's clock and not the machine's.
    explicit Opening(DateTime now = DateTime::FromDate(2025, 3, 5, 12, 0, 0)) : pw(now) {
        GameLanguageManager::InitText();
        ProfileChecker::CheckProfile();
        StaticEventWeekData::Init();
        // The service gets its clock as a function, so it follows the test's time whenever that is
        // moved. Ticks since 1 January 1970 divided by ticks per second give whole Unix seconds,
        // with any fraction cut off.
        reminders = std::make_shared<eng::NotificationService>(std::filesystem::path{}, [this] {
            return (QV_TimeUtils::GetTimeNow().ticks - DateTime::FromDate(1970, 1, 1).ticks) / eng::kTicksPerSecond;
        });
        MyMobileLocalNotification::instance().UseService(reminders);
        DontDestroy::isReady = true;
    }
    // Opening again first destroys the previous component at once, so a second call acts like a
    // new visit to the home screen. The profile, the reminder service and the static flags are
    // kept between calls, which the tests of repeated openings depend on.
    VersioningCheck* Open() {
        if (VersioningCheck::instance) eng::Object::DestroyImmediate(VersioningCheck::instance->gameObject());
        auto* check = eng::GameObject::Create("VersioningCheck")->AddComponent<VersioningCheck>();
        pw.tw.RunFrames(2);
        return check;
    }
    UserProfile& profile() { return *SaveDataManager::GetProfile(); }
    int64_t Ago(int days, int hours = 0) const {
        return QV_TimeUtils::GetTimeNow().ticks - days * kTicksPerDay - hours * kTicksPerHour;
    }
    // A missing box and an inactive one both count as not shown. The search is for any
    // QV_SuperMsg, so a test that opens another message box has to close it before asking.
    bool EventNoticeShown() {
        QV_SuperMsg* box = pw.tw.world().FindObjectOfType<QV_SuperMsg>();
        return box && box->gameObject()->activeInHierarchy();
    }
    template <typename T>
    int Live() {
        // Hidden objects are counted as well, because the search includes inactive ones. Objects
        // already marked for destruction are left out, whether the mark is on the component or on
        // its game object.
        int n = 0;
        for (T* t : pw.tw.world().FindObjectsOfType<T>(true))
            if (!t->IsDestroyPending() && !t->gameObject()->IsDestroyPending()) ++n;
        return n;
    }
    // Declared before the reminder service, so it is built first and destroyed last.
    testing_support::ProfileWorld pw;
    std::shared_ptr<eng::NotificationService> reminders;
};

// A day of 2025 on which no event week runs, for an account older than the welcome days.
DateTime QuietDay() {
    // The account dates from 2020, five years before the days tried, so that a newcomer's week
    // cannot hide a quiet day. The search starts at noon and moves by whole days, which keeps
    // every candidate at noon.
    const int64_t created = DateTime::FromDate(2020, 1, 1).ticks;
    for (DateTime day = DateTime::FromDate(2025, 1, 1, 12); day.Year() == 2025; day = day.AddDays(1))
        if (StaticEventWeekData::GetEventWeekAt(day, created) == EventWeekType::None) return day;
    ADD_FAILURE() << "every day of 2025 has an event week";
    return {};
}

TEST(VersioningCheckChain, EachOpeningGreetsThePlayerByItsDecisionTable) {
    struct Case {
        const char* name;
        int introStep;
        int accountDays;   // how old the account is
        int awayDays;      // since the last login (0: never logged)
        int awayHours;
        bool snapshot;
        bool quietDay;     // a day without an event week
        bool eventFlag;    // the notice was shown already
        // outcomes
        bool welcomePack;
        bool introBlocker;
        bool eventNotice;
        bool backPack;
        bool snapshotKept;
    };
    // Read each row as inputs, then outcomes. Intro steps 0 and 5 set up the intro blocker, and
    // step 0 also opens the welcome pack and drops a saved game. At step 8 a three-day-old account
    // gets the event notice, even after a week away, and that takes the place of the return pack.
    // An older account on a quiet day gets the pack after seven full days, unless a saved game is
    // waiting, which is then kept.
    const Case cases[] = {
        {"NewPlayer", 0, 0, 0, 0, true, false, false, true, true, false, false, false},
        {"GuidedTaps", 5, 1, 0, 0, false, false, false, false, true, false, false, false},
        {"YoungAccount", 8, 3, 0, 0, false, false, false, false, false, true, false, false},
        {"YoungAccountAwayAWeek", 8, 3, 7, 0, false, false, false, false, false, true, false, false},
        {"QuietDayFlagSet", 8, 400, 1, 0, false, true, true, false, false, false, false, false},
        {"AwaySevenDays", 8, 400, 7, 0, false, true, false, false, false, false, true, false},
        {"AwayJustUnderSevenDays", 8, 400, 6, 23, false, true, false, false, false, false, false, false},
        {"AwayWithASnapshot", 8, 400, 9, 0, true, true, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so no popup, login time or flag in the profile carries over
        // from the row before.
        Opening home(c.quietDay ? QuietDay() : DateTime::FromDate(2025, 3, 5, 12, 0, 0));
        UserProfile& p = home.profile();
        p.userIntroStep = c.introStep;
        p.userCreateAccountTime = home.Ago(c.accountDays);
        // Zero stands for a player who never logged in, so it is used when both parts are zero.
        // The row just under the limit is 6 days and 23 hours, 167 hours against the 168 of a full
        // week.
        p.userLastLoginTime = c.awayDays || c.awayHours ? home.Ago(c.awayDays, c.awayHours) : 0;
        p.isPopupedEventWeek = c.eventFlag;
        // An empty saved game is enough here, since the rows look at whether one is present and
        // not at what it holds.
        if (c.snapshot) p.saveResume = std::make_shared<OffLineSaveResumeClass>();
        home.Open();

        EXPECT_EQ(QV_WelcomePack::IsOpen(), c.welcomePack);
        EXPECT_EQ(QV_CheckIntro::instance()->setUps, c.introBlocker ? 1 : 0);
        EXPECT_EQ(home.EventNoticeShown(), c.eventNotice);
        EXPECT_EQ(QV_BackGamePack::IsOpen(), c.backPack);
        EXPECT_EQ(p.saveResume != nullptr, c.snapshotKept);
        if (c.quietDay) {
            EXPECT_FALSE(p.isPopupedEventWeek) << "no week runs: the flag is lowered";
        }
        // Applies to the three quiet-day rows without a saved game. The allowance of one second
        // covers the time that passes in the frames between the stamp and this reading.
        if (c.introStep >= 8 && !c.snapshot && !c.eventNotice) {
            EXPECT_NEAR(p.userLastLoginTime, QV_TimeUtils::GetTimeNow().ticks, eng::kTicksPerSecond)
                << "the return is stamped";
        }
        // A failure here ends the whole test, not just the row, because the lines below read
        // through the instance.
        ASSERT_NE(VersioningCheck::instance, nullptr);
        EXPECT_TRUE(VersioningCheck::instance->checked);
        EXPECT_TRUE(VersioningCheck::GotTime);
        EXPECT_TRUE(home.pw.tw.log().Contains("Account created", eng::LogLevel::Info));
        EXPECT_FALSE(home.pw.tw.log().Contains("Account created", eng::LogLevel::Error));
    }
}

TEST(VersioningCheckChain, TheNewcomerNoticeComesBackTheNextDayNotTheSameDay) {
    Opening home;
    UserProfile& p = home.profile();
    p.userIntroStep = 8;
    p.userCreateAccountTime = home.Ago(3);
    home.Open();
    ASSERT_TRUE(home.EventNoticeShown());
    QV_SuperMsg* box = home.pw.tw.world().FindObjectOfType<QV_SuperMsg>();
    EXPECT_EQ(box->title->text(), GameLanguageManager::GetStringById(220999));
    EXPECT_EQ(box->desc->text(), GameLanguageManager::GetStringById(221999));
    EXPECT_TRUE(p.isPopupedEventWeek);
    // The notice stores an end date one day ahead, and this date, together with the raised flag,
    // is what the two later openings are measured against.
    EXPECT_NEAR(p.NextEventWeekEndDate, QV_TimeUtils::GetTimeNow().AddDays(1).ticks, eng::kTicksPerSecond);

    box->PressExit();
    // Gives the closed box time to go, so the next check looks at what the second opening did.
    home.pw.tw.RunSeconds(1);
    home.Open();
    EXPECT_FALSE(home.EventNoticeShown()) << "the same day: shown already";

    // One second past a full day puts the clock beyond the stored end date. The account is then
    // about four days old and still gets the newcomer notice.
    home.pw.SetNow(QV_TimeUtils::GetTimeNow().AddDays(1).AddSeconds(1));
    home.Open();
    EXPECT_TRUE(home.EventNoticeShown()) << "the next day it is shown again";
}

TEST(VersioningCheckChain, EightRemindersAreScheduledAndASecondOpeningReplacesThem) {
    Opening home;
    home.profile().userIntroStep = 9;
    home.Open();
    home.Open();
    const std::vector<eng::ScheduledNotification> pending = home.reminders->Pending();
    // Two openings that each added their reminders would leave sixteen; eight means the second
    // replaced the first set.
    ASSERT_EQ(pending.size(), 8u);
    // Must use the same conversion as the clock given to the service, because the delays are
    // compared exactly. The reading also has to fall in the same whole second as the scheduling.
    const int64_t now = (QV_TimeUtils::GetTimeNow().ticks - DateTime::FromDate(1970, 1, 1).ticks) / eng::kTicksPerSecond;
    std::vector<int64_t> delays;
    for (const auto& reminder : pending) delays.push_back(reminder.fireAtUnixSeconds - now);
    const std::vector<int64_t> expected = {6 * 3600, 18 * 3600, 86400, 86400, 3 * 86400, 7 * 86400, 14 * 86400, 28 * 86400};
    EXPECT_EQ(delays, expected);
    for (const auto& reminder : pending) EXPECT_FALSE(reminder.title.empty()) << reminder.id;
}

TEST(VersioningCheckPopups, TwoFlagsShowTheirPopupsInTableOrderAndTheRaidOneBringsTheRating) {
    Opening home;
    // Raised in the opposite order to the one expected below, so the result shows that the order
    // comes from the table and not from which flag was set first.
    VersioningCheck::isPopupRunes = true;
    VersioningCheck::isPopupRaid = true;
    home.profile().userIntroStep = 9;
    home.Open();
    std::vector<std::string> shown;
    for (eng::GameObject* object : home.pw.tw.world().AllObjects()) {
        // Only root objects are looked at, so a component nested inside a popup does not add a
        // second entry.
        if (object->transform()->parent()) continue;
        if (object->GetComponent<QV_AAA_PopupUnlock>()) shown.push_back(object->name());
        if (object->GetComponent<QV_NewRate>()) shown.push_back("rating");
    }
    const std::vector<std::string> expected = {"QV_AAA_PopupUnlock_Raid(Clone)", "rating",
                                               "QV_AAA_PopupUnlock_Runes(Clone)"};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(VersioningCheck::isPopupRaid);
    EXPECT_FALSE(VersioningCheck::isPopupRunes);

    // each unlock popup closes by itself
    for (QV_AAA_PopupUnlock* popup : home.pw.tw.world().FindObjectsOfType<QV_AAA_PopupUnlock>()) popup->ClickExit();
    home.pw.tw.RunSeconds(0.5f);
    EXPECT_EQ(home.Live<QV_AAA_PopupUnlock>(), 0);

    // a later opening shows nothing again
    home.Open();
    // Open made a new component, but the flags had been lowered by the first showing, so it finds
    // nothing to show.
    EXPECT_EQ(home.Live<QV_AAA_PopupUnlock>(), 0);
}

TEST(VersioningCheckPopups, TheSkillPopupListsTheNewSkillsAndLowersItsFlag) {
    Opening home;
    home.profile().userIntroStep = 9;
    home.profile().userMissionData[2] = 0;
    QV_PopupUnlockSkill::isUnlockNewSkill = true;
    home.Open();
    ASSERT_TRUE(QV_PopupUnlockSkill::IsOpen());
    EXPECT_FALSE(QV_PopupUnlockSkill::isUnlockNewSkill);
    EXPECT_GT(QV_PopupUnlockSkill::instance()->listed, 0);
    EXPECT_FALSE(QV_PopupUnlockSkill::instance()->skillList->text().empty());
}

// The version download: whatever arrives can only show the notice, and only for a newer version.
TEST(VersioningCheckDownload, OnlyAWellFormedNewerVersionShowsTheNotice) {
    Opening home;
    home.profile().userIntroStep = 9;
    // Has to come before the table, whose rows encrypt their bodies while it is being filled.
    AES::Configure({"version password", "version salt", 1000, 32, std::string(16, 'i')});
    auto encrypt = [](const std::string& plain) { return *AES::EncryptAndEncode(plain); };
    struct Case {
        const char* name;
        std::string body;
        long status;
        bool shown;
    };
    // ServerError carries the same body as Newer, so the status alone turns it away. TooLarge is a
    // valid answer padded with as many spaces as the limit allows in total, which puts it over by
    // the length of the encrypted text. NewerWithLineEnd has a line end both inside the encrypted
    // text and after it, and both are tolerated.
    const Case cases[] = {
        {"Newer", encrypt("99.0.0"), 200, true},
        {"NewerWithLineEnd", encrypt("99.0.0\n") + "\n", 200, true},
        {"Same", encrypt(eng::Application::version()), 200, false},
        {"NotAVersion", encrypt("<script>99.0.0"), 200, false},
        {"NotEncrypted", "99.0.0", 200, false},
        {"ServerError", encrypt("99.0.0"), 500, false},
        {"TooLarge", encrypt("99.0.0") + std::string(VersioningCheck::kMaxAnswerBytes, ' '), 200, false},
    };
    VersioningCheck* check = home.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with its own hidden notice, so one shown by an earlier row cannot pass
        // for a result of this one.
        eng::GameObject* notice = eng::GameObject::Create("GoUpdatePopup");
        notice->SetActive(false);
        check->GoUpdatePopup = notice;
        eng::HttpResponse answer;
        answer.status = c.status;
        answer.body = c.body;
        check->OnVersionAnswer(answer);
        EXPECT_EQ(notice->activeSelf(), c.shown);
        eng::Object::DestroyImmediate(notice);
    }
}

TEST(VersioningCheckDownload, EmptyAddressesAreNeverFetchedOrOpened) {
    Opening home;
    home.profile().userIntroStep = 9;
    VersioningCheck* check = home.Open();
    check->GetRequest("");
    check->GetRequestServerTime("");
    check->ClickGo();
    EXPECT_TRUE(home.pw.tw.log().Contains("No version address is set", eng::LogLevel::Info));
    EXPECT_TRUE(home.pw.tw.log().Contains("The Android store address is not set", eng::LogLevel::Info));
    EXPECT_TRUE(eng::World::Get().app().openedUrls.empty());

    eng::HttpResponse failed;
    failed.error = eng::HttpError::CannotConnect;
    failed.errorText = "refused";
    // The opening leaves this static flag raised, so it is lowered first to see what each answer
    // does. A failed answer leaves it down and logs the last piece of the address with the error
    // text; an answer with status 200 raises it even without a body.
    VersioningCheck::GotTime = false;
    check->OnServerTimeAnswer("https://example.invalid/time/now", failed);
    EXPECT_FALSE(VersioningCheck::GotTime);
    EXPECT_TRUE(home.pw.tw.log().Contains("now: Error: refused", eng::LogLevel::Error));
    eng::HttpResponse fine;
    fine.status = 200;
    check->OnServerTimeAnswer("https://example.invalid/time/now", fine);
    EXPECT_TRUE(VersioningCheck::GotTime);
}

}  // namespace

namespace {

// On a missions page: the greeting holds the start button for a second, and every popup it opens
// hides the page's touch area and pager until it goes.
TEST(VersioningCheckOnTheMissionsPage, TheGreetingHoldsTheStartAndItsPopupsHideThePage) {
    testing_support::MissionPageWorld home;
    GameLanguageManager::InitText();
    MyMobileLocalNotification::instance().UseService(std::make_shared<eng::NotificationService>());
    home.profile().userIntroStep = 0;
    // The raid popup brings the rating popup with it, so together with the welcome pack of step 0
    // several popups hold the page at once.
    VersioningCheck::isPopupRaid = true;
    eng::GameObject::Create("VersioningCheck")->AddComponent<VersioningCheck>();
    home.tw().RunFrames(2);
    ASSERT_TRUE(QV_WelcomePack::IsOpen());
    EXPECT_FALSE(home.page->StartButton->interactable());
    EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());

    // Slightly more than the one second for which the start is held.
    home.tw().RunSeconds(1.2f);
    EXPECT_TRUE(home.page->StartButton->interactable());

    // the packs, the unlock popup and the rating popup each close; the page comes back after the last
    QV_WelcomePack::instance()->Collect();
    home.tw().RunSeconds(1.5f);
    EXPECT_FALSE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf()) << "the raid popup is still open";
    for (QV_AAA_PopupUnlock* popup : home.tw().world().FindObjectsOfType<QV_AAA_PopupUnlock>()) popup->ClickExit();
    QV_NewRate::instance()->ClosePage();
    // Collecting the pack may leave an item popup open. It is removed directly, since it would
    // otherwise keep the page hidden.
    if (QV_ItemGet* got = home.tw().world().FindObjectOfType<QV_ItemGet>()) eng::Object::DestroyImmediate(got->gameObject());
    home.tw().RunSeconds(1.0f);
    EXPECT_TRUE(home.page->ChangeSceneTouchScreen->gameObject()->activeSelf());
    EXPECT_EQ(home.profile().userIntroStep, 1);
}

TEST(VersioningCheckChain, ClosingTheEventNoticeOpensTheEventPage) {
    Opening home;
    home.profile().userIntroStep = 8;
    home.profile().userCreateAccountTime = home.Ago(3);
    home.Open();
    QV_SuperMsg* box = home.pw.tw.world().FindObjectOfType<QV_SuperMsg>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(QV_EventWeek::IsOpen());
    box->PressExit();
    // Checked without running a frame in between: the event page opens within the press itself.
    EXPECT_TRUE(QV_EventWeek::IsOpen());
    EXPECT_EQ(QV_EventWeek::instance()->week, EventWeekType::NewHandDay);
}

}  // namespace

namespace {

TEST(VersioningCheckLayout, TheUpdateNoticeIsReadableInEachWindowAndPutsItselfAway) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        popup_layout::MakeCanvas(*canvas, 0);
        auto* check = eng::GameObject::Create("VersioningCheck")->AddComponent<VersioningCheck>();
        // Built and assigned before the first frame runs, then activated by hand, since no version
        // answer arrives to show it.
        check->GoUpdatePopup = VersioningCheck::BuildUpdateNotice(popup_layout::Stretch("Holder", canvas->transform()));
        check->GoUpdatePopup->SetActive(true);
        tw.RunFrames(1);
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*check->GoUpdatePopup, window), 3);
        testing_support::ExpectInsideWindow(*static_cast<eng::RectTransform*>(check->GoUpdatePopup->transform()), window);
        auto* later = check->GoUpdatePopup->transform()->Find("Later")->gameObject()->GetComponent<eng::Button>();
        // Inside the lambda a failed assertion leaves just this window's run, not the whole test.
        // The button is looked up by the child name "Later", so renaming it in the notice breaks
        // this lookup.
        ASSERT_NE(later, nullptr);
        later->Press();
        EXPECT_FALSE(check->GoUpdatePopup->activeSelf());
    });
}

}  // namespace
