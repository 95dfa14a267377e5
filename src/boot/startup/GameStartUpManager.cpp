/*
 * Brings the program from its start scene to a playable state, then keeps the time stamp by which
 * play sessions are counted. Awake publishes the manager, its table builder and the quality
 * number; Start then runs the StartUp coroutine, which works in a fixed order: profile, tables,
 * device settings, and last the checks and resets. PrepareAllFile can also be reached through the
 * world, and a static flag keeps the two paths from building twice. The focus and quit handlers
 * share one stamp in the profile and do nothing while there is no profile.
 */
#include "boot/startup/GameStartUpManager.h"

#include <algorithm>

#include "data/content/RuneData.h"
#include "data/content/StaticDailyMission.h"
#include "data/content/StaticPetInfoData.h"
#include "data/content/StaticPlayerIconData.h"
#include "data/content/StaticSkinData.h"
#include "battle/effects/StaticGameSettingHandler.h"
#include "data/settings/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Joystick.h"
#include "data/progress/QV_SimRanking.h"
#include "data/rules/EquipGrowth.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "data/stages/StaticFirstClearAreaReward.h"
#include "data/stages/StaticLuckyWalkData.h"
#include "data/profile/Debug.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/QV_DailyReset.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "boot/startup/StartComponents.h"
#include "data/profile/UserBasicData.h"

GameStartUpManager* GameStartUpManager::instance = nullptr;
bool GameStartUpManager::_hasPrepareAllFile = false;

namespace {

constexpr int kTweenSlots = 1200;
constexpr double kSessionGapMinutes = 10.0;
constexpr int kFocusStampYears = 100;

// The constant exists only so that this registration runs during static initialisation. If the
// flag were not cleared along with the pointer, a later PrepareAllFile(false) would return without
// building anything.
const bool kReset = eng::StaticReset::Add([] {
    GameStartUpManager::instance = nullptr;
    GameStartUpManager::_hasPrepareAllFile = false;
});

// The same date a number of calendar years later (29 February becomes 28 in a common year).
DateTime AddYears(DateTime value, int years) {
    const int year = value.Year() + years;
    // With the 100 years used below, 29 February 2000 lands in 2100, a common year, so min(29, 28)
    // gives 28; 29 February 2024 lands in 2124 and stays the 29th.
    const int day = std::min(value.Day(), DateTime::DaysInMonth(year, value.Month()));
    return DateTime::FromDate(year, value.Month(), day).AddTicks(value.TimeOfDay());
}

}  // namespace

// Announces a step before its work begins, so the last name heard is the step that was running
// when something failed. Without a world or a listener service it does nothing.
void GameStartUpManager::Step(std::string_view name) {
    eng::World* world = eng::World::Current();
    if (StartUpSteps* steps = world != nullptr ? world->Service<StartUpSteps>() : nullptr) steps->stepBegun.Invoke(name);
}

int GameStartUpManager::QualityLevelOf(int qualityNum) {
    switch (qualityNum) {
        case 0:
        case 1: return 0;
        case 2: return 1;
        case 3:
        case 4: return 2;
        default: return -1;
    }
}

void GameStartUpManager::Awake() {
    instance = this;
    eng::World::Get().Provide<StaticTables>(tables_);
    // The choice by memory is made once and stored; later starts read the stored number, so a
    // changed setting is not overwritten.
    if (!eng::PlayerPrefs::HasKey("Quality")) {
        GameSettings::QualitySettingNum = StaticGameSettingHandler::DetermineTheQualityByRam();
        eng::PlayerPrefs::SetInt("Quality", GameSettings::QualitySettingNum);
    } else {
        GameSettings::QualitySettingNum = eng::PlayerPrefs::GetInt("Quality");
    }
}

void GameStartUpManager::Start() { StartCoroutine(StartUp()); }

void GameStartUpManager::OnDestroy() {
    // `tables_` is a member of this object, so the world has to let go of it before the manager is
    // gone.
    eng::World::Get().Withdraw<StaticTables>(tables_);
    if (instance == this) instance = nullptr;
}

eng::Routine GameStartUpManager::StartUp() {
    Step("StaticSkinData::InitData");
    StaticSkinData::InitData();
    Step("QV_TimeUtils::AdjustTime");
    QV_TimeUtils::AdjustTime();
    // Awake has already set `instance`, so this Setup creates no second manager; it only clears
    // and destroys the seed.
    if (SaveDataManager::GetInstance() == nullptr && GameInitManager::Instance != nullptr) {
        Step("GameInitManager::Setup");
        GameInitManager::Instance->Setup();
    }
    Step("SaveDataManager::LoadUserProfile_Locally");
    SaveDataManager::LoadUserProfile_Locally();
    if (SaveDataManager::GetProfile() == nullptr) {
        Step("SaveDataManager::CreateNewProfile");
        SaveDataManager::CreateNewProfile(std::string());
    }
    Step("DontDestroyOnLoad");
    eng::Object::DontDestroyOnLoad(gameObject());
    Step("Tween::Init");
    eng::Tween::Init(kTweenSlots);
    Step("PrepareAllFile");
    PrepareAllFile(false);
    if (eng::Application::platform() == eng::RuntimePlatform::Android ||
        eng::Application::platform() == eng::RuntimePlatform::IPhonePlayer) {
        Step("Screen::SetSleepTimeout");
        eng::Screen::SetSleepTimeout(eng::Screen::kNeverSleep);
    }
    Step("QualitySettings::SetQualityLevel");
    // A stored 3 gives level 2; a number outside 0 to 4 gives -1, and the engine's level is left
    // alone.
    const int level = QualityLevelOf(GameSettings::QualitySettingNum);
    if (level >= 0) eng::QualitySettings::SetQualityLevel(level);
    // the stored screen rotation holds from the first screen on (no preference: the device's own)
    Step("Screen::SetOrientation");
    if (eng::PlayerPrefs::HasKey(QV_PlayerPref::KeyOf(QV_PlayerPType::PP_ScreenRotate)))
        eng::Screen::SetOrientation(QV_PlayerPref::GetScreenRotateOn() ? eng::ScreenOrientation::LandscapeLeft
                                                                       : eng::ScreenOrientation::Portrait);
    Step("Joystick::SetShowAll");
    eng::Joystick::SetShowAll(QV_PlayerPref::GetJoystickOn());
    Step("StaticLuckyWalkData::Init");
    StaticLuckyWalkData::Init();
    Step("ProfileChecker::CheckProfile");
    ProfileChecker::CheckProfile();
    ProfileChecker::checkItem();
    Step("QV_DailyReset::CheckAllReset");
    QV_DailyReset::CheckAllReset();
    // The only point where the coroutine gives up control: the steps above run in one stretch.
    co_await eng::NextFrame();
}

void GameStartUpManager::PrepareAllFile(bool forceLoadAll) {
    // A forced call passes even when the flag is set and runs the builders again over what the
    // first call left.
    if (_hasPrepareAllFile && !forceLoadAll) return;
    // set first, so that a builder that fails is not run again
    _hasPrepareAllFile = true;
    Step("EquipGrowth::Init");
    EquipGrowth::Init();
    Step("UserBasicDataHelper::InitData");
    UserBasicDataHelper::InitData();
    Step("QV_SpecialMagicSkill::AddSkillData");
    QV_SpecialMagicSkill::AddSkillData();
    Step("StaticDailyMission::Init");
    StaticDailyMission::Init();
    Step("StaticRuneData::Init");
    StaticRuneData::Init();
    Step("StaticFirstClearAreaReward::Init");
    StaticFirstClearAreaReward::Init();
    Step("StaticPlayerIconData::Init");
    StaticPlayerIconData::Init();
    Step("QV_SimRanking::InitReward");
    QV_SimRanking::InitReward();
    Step("StaticPetInfoData::InitData");
    StaticPetInfoData::InitData();
}

void GameStartUpManager::OnApplicationFocus(bool focused) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    if (!focused) {
        // a failure here is logged by the save and otherwise ignored: losing focus must not stop
        profile->veskoNoFocusTime = QV_TimeUtils::GetTimeNow().ticks;
        SaveDataManager::SaveUserProfile_Locally(false);
        return;
    }
    const DateTime now = QV_TimeUtils::GetTimeNow();
    // Converting to double keeps the fraction of a minute: 9 minutes 59 seconds gives about 9.98
    // and counts nothing, 10 minutes exactly counts a session.
    const double awayMinutes = static_cast<double>(now.ticks - profile->veskoNoFocusTime) / kTicksPerMinute;
    if (awayMinutes >= kSessionGapMinutes) ++profile->veskoSessionCount;
    // while the game has focus the stamp lies far ahead, so a second return counts nothing
    profile->veskoNoFocusTime = AddYears(QV_TimeUtils::GetTimeNow(), kFocusStampYears).ticks;
    SaveDataManager::SaveUserProfile_Locally(false);
}

void GameStartUpManager::OnApplicationQuit() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    // Quitting counts a session whatever the gap, and the real time then replaces the far-ahead
    // stamp, so that the next return is measured from here.
    ++profile->veskoSessionCount;
    profile->veskoNoFocusTime = QV_TimeUtils::GetTimeNow().ticks;
    SaveDataManager::SaveUserProfile_Locally(false);
}
