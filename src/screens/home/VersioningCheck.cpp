/*
 * Runs the chain of checks for an opening of the home screen, and the version check that may
 * follow it. Start launches the coroutine CheckIsReady, which waits for the persistent roots,
 * works through the profile in a fixed order and sets checked at its end. Static flags raised
 * elsewhere tell CheckPopup which unlock popups to open. Update pumps the HTTP client, and a
 * version answer must pass a size limit, decryption and a strict parse before it can switch on the
 * notice.
 */
#include "screens/home/VersioningCheck.h"

#include <charconv>

#include "battle/effects/MenuSounds.h"
#include "battle/session/MapManager.h"
#include "data/content/StaticEventWeekData.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/rules/RuneHelper.h"
#include "data/services/AES.h"
#include "data/services/MyMobileLocalNotification.h"
#include "data/settings/OutsideAddresses.h"
#include "data/stages/StaticUnlimitedTowerData.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Application.h"
#include "platform/net/HttpClient.h"
#include "screens/home/HomeUnlockPopups.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_NewRate.h"
#include "screens/home/QV_PopupUnlockSkill.h"
#include "screens/pages/QV_BackGamePack.h"
#include "screens/pages/QV_EventWeek.h"
#include "screens/pages/QV_WelcomePack.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsg.h"

namespace {

// One week, 604800 seconds; an absence of exactly this length already earns the welcome-back pack.
constexpr int64_t kWelcomeBackSeconds = 7 * 24 * 3600;

// The flags of the unlock popups, in the order they are shown.
struct FlagRow {
    // Points at the static flag itself, so that CheckPopup can lower it and tell rows apart by
    // address.
    bool* flag;
    const char* name;
};

// Returns a copy without blanks at either end. For " 1.2.3\n" first is 1 and last is 5, so five
// characters are kept. Text of blanks alone gives an empty string; without that early return,
// substr would throw on npos.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

VersioningCheck::VersioningCheck() = default;
VersioningCheck::~VersioningCheck() = default;

void VersioningCheck::RegisterUnlockTemplates() { home_unlock::RegisterTemplates(); }

eng::GameObject* VersioningCheck::BuildUpdateNotice(eng::Transform* parent) {
    namespace pl = popup_layout;
    eng::RectTransform* notice = pl::Place("GoUpdatePopup", parent, {0.5f, 0.5f}, {0, 0}, {600, 300});
    pl::AddImage(notice, eng::Color(0.12f, 0.16f, 0.26f, 0.95f));
    pl::KeepInside(notice);
    pl::AddText(pl::Place("Content", notice, {0.5f, 0.5f}, {0, 50}, {560, 120}), 28, eng::TextAnchor::MiddleCenter)
        ->SetText(GameLanguageManager::GetStringById(3252));
    // The buttons are 210 wide and 250 apart, which leaves a gap of 40 between them.
    eng::RectTransform* go = pl::Place("Go", notice, {0.5f, 0.5f}, {-125, -90}, {210, 70});
    eng::Button* goButton = pl::AddButton(go, eng::Color(0.2f, 0.6f, 0.3f, 1));
    pl::AddText(pl::Stretch("Caption", go), 28, eng::TextAnchor::MiddleCenter)->SetText(GameLanguageManager::GetStringById(3287));
    eng::RectTransform* later = pl::Place("Later", notice, {0.5f, 0.5f}, {125, -90}, {210, 70});
    eng::Button* laterButton = pl::AddButton(later, eng::Color(0.45f, 0.45f, 0.5f, 1));
    pl::AddText(pl::Stretch("Caption", later), 28, eng::TextAnchor::MiddleCenter)
        ->SetText(GameLanguageManager::GetStringById(3288));
    eng::GameObject* object = notice->gameObject();
    // The instance is looked up at click time, because this builder is static and has no object to
    // capture. The notice stays up after this button.
    goButton->onClick.AddListener([] {
        if (instance) instance->ClickGo();
    });
    laterButton->onClick.AddListener([object] {
        if (instance) instance->ClickExit();
        object->SetActive(false);
    });
    object->SetActive(false);
    return object;
}

void VersioningCheck::Awake() { instance = this; }

void VersioningCheck::Start() { StartCoroutine(CheckIsReady()); }

// The client is null until the first request, since Http() creates it on demand.
void VersioningCheck::Update() {
    if (http_) http_->Pump();
}

// An instance that woke later has already taken the pointer and must keep it.
void VersioningCheck::OnDestroy() {
    if (instance == this) instance = nullptr;
}

eng::Routine VersioningCheck::CheckIsReady() {
    while (!DontDestroy::isReady) co_await eng::NextFrame();
    // Without a profile the chain stops here and checked stays false.
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("The start-of-home checks found no profile; nothing greets the player");
        co_return;
    }
    const DateTime created = DateTime::FromTicks(profile->userCreateAccountTime);
    eng::Log::InfoF("Account created {0}-{1}-{2}", created.Year(), created.Month(), created.Day());

    if (QV_MissionPanel::instance && QV_MissionPanel::instance->StartButton) {
        // a start pressed while the greeting popups come up would run under them
        QV_MissionPanel::instance->StartButton->SetInteractable(false);
        // The panel is looked up again because it may be gone a second later.
        Invoke([] {
            if (QV_MissionPanel::instance && QV_MissionPanel::instance->StartButton)
                QV_MissionPanel::instance->StartButton->SetInteractable(true);
        }, 1.0f);
    }
    RuneHelper::InstallRuneEffectToPlayer();
    StaticUnlimitedTowerData::InstallUnlimitedSkill(profile->unlimitedTowerSkill);

    // Step 0 or below drops the saved run, but just step 0 gets the welcome pack; a negative step
    // goes straight to the intro check below.
    if (profile->userIntroStep <= 0) MapManager::DelResumeSave();
    bool popupShown = false;
    if (profile->userIntroStep == 0) {
        QV_WelcomePack::instance()->SetUp();
        popupShown = true;
    }
    if (profile->userIntroStep >= 8) {
        const DateTime now = QV_TimeUtils::GetTimeNow();
        const EventWeekType week = StaticEventWeekData::GetCurrentEventWeek();
        // One announcement per event week. With an event ending on day 10 the stored date is day
        // 11: day 9 stays silent, while an event on day 12 is announced even if no opening in
        // between lowered the flag.
        if (week != EventWeekType::None &&
            (!profile->isPopupedEventWeek || profile->NextEventWeekEndDate < now.ticks)) {
            const int id = static_cast<int>(week);
            // The enum value picks both texts: value 3 uses 221003 and 220003, so enum values and
            // text ids must change together.
            QV_SuperMsg::instance()->ShowMsg(221000 + id, 220000 + id, [] { QV_EventWeek::instance()->ShowData(); });
            // Flag and date are saved when the message is raised, not when it is closed, so
            // quitting with it open does not bring it back.
            profile->isPopupedEventWeek = true;
            profile->NextEventWeekEndDate = StaticEventWeekData::GetEventWeekEndDate(week).AddDays(1).ticks;
            SaveDataManager::SaveUserProfile_Locally(true);
            popupShown = true;
        } else if (week == EventWeekType::None && profile->isPopupedEventWeek) {
            profile->isPopupedEventWeek = false;
            SaveDataManager::SaveUserProfile_Locally(true);
        }
    }
    // A saved run or a popup shown above skips the time-away branch, which also leaves the login
    // time untouched here.
    if (profile->userIntroStep < 8) {
        QV_CheckIntro::instance()->SetUp();
    } else if (!profile->saveResume && !popupShown) {
        const DateTime now = QV_TimeUtils::GetTimeNow();
        // With no login recorded, the difference would span the whole calendar and hand out the
        // pack, so the total is left as it was.
        if (profile->userLastLoginTime > 0)
            profile->totalNoOnlineTimeSec =
                static_cast<double>(now.ticks - profile->userLastLoginTime) / static_cast<double>(eng::kTicksPerSecond);
        // Must follow the subtraction, or the time away would come out as zero.
        profile->userLastLoginTime = now.ticks;
        if (profile->totalNoOnlineTimeSec >= static_cast<double>(kWelcomeBackSeconds)) QV_BackGamePack::instance()->SetUp();
    }

    MyMobileLocalNotification::instance().SendAllNotifications();

    CheckPopup();
    GetServerTime();
    // with no address set (the default) nothing is asked of the network
    if (!OutsideAddresses::Current().versionText.empty()) GetRequest(OutsideAddresses::Current().versionText);
    checked = true;
}

// Opens the raised popups in one pass, so two raised flags open two popups in the same call.
void VersioningCheck::CheckPopup() {
    if (QV_PopupUnlockSkill::isUnlockNewSkill) QV_PopupUnlockSkill::instance()->SetUp();
    // A new flag needs a row here, an unlock popup under that name and a place in the header's
    // static reset.
    const FlagRow rows[] = {
        {&isPopupRaid, "Raid"},       {&isPopupLuckyWalk, "LuckyWalk"},         {&isPopupEvent, "Event"},
        {&isPopupDarkArea, "DarkArea"}, {&isPopupRunes, "Runes"},               {&isPopupOfflineReward, "OfflineReward"},
        {&isNewArea, "NewArea"},      {&isComingSoon, "ComingSoon"},
    };
    for (const FlagRow& row : rows) {
        if (!*row.flag) continue;
        *row.flag = false;
        home_unlock::Open(row.name);
        // The row is recognised by the address of its flag; the rate popup accompanies the raid
        // one.
        if (row.flag == &isPopupRaid) QV_NewRate::instance()->Setup();
    }
}

// Asks no server: the game clock serves as the reference, so the ranking has a time at once.
void VersioningCheck::GetServerTime() {
    myServerTime = QV_TimeUtils::GetTimeNow();
    GotTime = true;
}

std::optional<std::array<long, 3>> VersioningCheck::ParseVersion(std::string_view version) {
    if (version.empty() || version.size() > kMaxVersionChars) return std::nullopt;
    std::array<long, 3> parts{};
    int count = 0;
    std::size_t at = 0;
    while (true) {
        const std::size_t dot = version.find('.', at);
        const std::string_view part = version.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        // Nine digits reach at most 999999999, which fits even a 32-bit long, so from_chars cannot
        // overflow and its result needs no check.
        if (part.empty() || part.size() > 9) return std::nullopt;
        // Needed because from_chars alone would accept a minus sign and stop quietly at the first
        // other character.
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        // The guard keeps the index inside the array; a fourth part is checked but not stored.
        if (count < 3) std::from_chars(part.data(), part.data() + part.size(), parts[count]);
        if (++count > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (count < 3) return std::nullopt;
    return parts;
}

bool VersioningCheck::CheckNeedUpdate(std::string_view version) {
    return CheckNeedUpdate(version, eng::Application::version());
}

bool VersioningCheck::CheckNeedUpdate(std::string_view version, std::string_view own) {
    const auto given = ParseVersion(version);
    const auto mine = ParseVersion(own);
    // each part compared as a whole number, in order, so that no part spills into the next
    return given && mine && *given > *mine;
}

void VersioningCheck::GetRequest(const std::string& address) {
    if (address.empty()) {
        eng::Log::Info("No version address is set; the version is not checked");
        return;
    }
    // The callback keeps this; the client it is handed to is owned by the same object and pumped
    // from its Update.
    Http().Get(address, std::chrono::seconds(10), [this](const eng::HttpResponse& answer) { OnVersionAnswer(answer); });
}

void VersioningCheck::OnVersionAnswer(const eng::HttpResponse& answer) {
    if (!answer.Ok()) return;
    // Tested before the body is copied or decrypted, so an oversized answer costs neither.
    if (answer.body.size() > kMaxAnswerBytes) {
        eng::Log::WarningF("The version answer is {0} bytes, more than a version text; it is ignored", answer.body.size());
        return;
    }
    // Blanks are cut twice: around the encoded body, where a trailing newline would reach the
    // decoder, and around the decrypted text, where ParseVersion would refuse it.
    const std::optional<std::string> plain = AES::DecodeAndDecrypt(Trimmed(answer.body));
    if (!plain) return;
    const std::string version = Trimmed(*plain);
    if (version.empty()) return;
    if (!ParseVersion(version)) {
        eng::Log::Warning("The version answer is not a version; it is ignored");
        return;
    }
    if (CheckNeedUpdate(version) && GoUpdatePopup) GoUpdatePopup->SetActive(true);
}

void VersioningCheck::GetRequestServerTime(const std::string& address) {
    if (address.empty()) {
        eng::Log::Info("No server-time address is set; the ranking keeps the game clock");
        return;
    }
    // The address is captured by copy, as the caller's string may be gone when the answer comes.
    Http().Get(address, std::chrono::seconds(10),
               [this, address](const eng::HttpResponse& answer) { OnServerTimeAnswer(address, answer); });
}

void VersioningCheck::OnServerTimeAnswer(const std::string& address, const eng::HttpResponse& answer) {
    if (answer.error != eng::HttpError::None) {
        // Logs what follows the last slash, or the whole address when it has none.
        const std::size_t slash = address.find_last_of('/');
        const std::string last = slash == std::string::npos ? address : address.substr(slash + 1);
        eng::Log::ErrorF("{0}: Error: {1}", last,
                         answer.errorText.empty() ? eng::HttpErrorName(answer.error) : answer.errorText);
        return;
    }
    GotTime = true;
}

void VersioningCheck::ClickGo() { OutsideAddresses::Open("Android store", OutsideAddresses::Current().androidStore); }

// Plays the sound and no more; the button's listener in BuildUpdateNotice hides the notice.
void VersioningCheck::ClickExit() { menu_sounds::Play(menu_sounds::kCloseMenu); }

// Letters count from A = 1 to Z = 26 with no zero digit, as in spreadsheet columns. 28 gives B,
// then A, hence "AB". 52 has remainder 0, which becomes Z and takes one from the quotient, 2 - 1 =
// 1, hence "AZ". Zero and negative numbers give an empty string.
std::string VersioningCheck::ToBase26(int n) {
    std::string letters;
    while (n > 26) {
        const int rem = n % 26;
        letters.insert(letters.begin(), static_cast<char>(64 + (rem == 0 ? 26 : rem)));
        n = n / 26 - (rem == 0 ? 1 : 0);
    }
    if (n > 0) letters.insert(letters.begin(), static_cast<char>(64 + n));
    return letters;
}

eng::HttpClient& VersioningCheck::Http() {
    if (!http_) http_ = std::make_unique<eng::HttpClient>();
    return *http_;
}
