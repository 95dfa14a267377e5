/*
 * Carries the game from its start scene to the home scene with two objects that survive scene
 * loads. DontDestroy::Awake() claims the instance, switches on the first group and starts
 * WakeUp(), which switches on the second group at intervals, updates the percentage and loads the
 * home scene. Each class keeps one instance, and a later duplicate destroys itself. Gaining focus
 * has no effect until isReady is set.
 */
#include "screens/roots/PersistentRoots.h"

#include <cmath>

#include "battle/session/BattleStart.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticReset.h"
#include "data/services/OneAdsManager.h"
#include "data/profile/QV_DailyReset.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/types/SceneNames.h"

DontDestroy* DontDestroy::instance = nullptr;
bool DontDestroy::isReady = false;
DontDestroyScript* DontDestroyScript::instance = nullptr;

namespace {

// isCHOS is a reference to the game's setting, so clearing it here clears that setting too.
const bool kReset = eng::StaticReset::Add([] {
    DontDestroy::instance = nullptr;
    DontDestroy::isCHOS = false;
    DontDestroy::isReady = false;
    DontDestroyScript::instance = nullptr;
});

constexpr float kMemberInterval = 0.1f;
constexpr float kHomeDelay = 0.5f;

// A fraction as a whole percentage, as the pattern "0%" writes it (1 of 3 is 33%).
std::string Percent(int done, int total) {
    // Multiplying by 100.0 first keeps the fraction: 2 of 3 gives 66.67, which rounds to 67%. The
    // total must not be 0; WakeUp() calls this only inside its loop, where the count is at least
    // 1.
    const double value = 100.0 * done / total;
    return std::to_string(static_cast<long long>(std::llround(value))) + "%";
}

}  // namespace

void DontDestroy::Awake() {
    // A duplicate leaves before it wakes members or starts a second WakeUp(), which would load the
    // home scene again.
    if (instance != nullptr && instance != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    for (auto& member : wakeUpMembers) {
        if (member) member->SetActive(true);
    }
    OneAdsManager::Setup();
    StartCoroutine(WakeUp());
    eng::Object::DontDestroyOnLoad(gameObject());
}

void DontDestroy::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DontDestroy::ShowLoading(const std::string& text) {
    if (loadingPer) loadingPer->SetText(text);
}

eng::Routine DontDestroy::WakeUp() {
    ShowLoading("0%");
    // Five members take about 5 x 0.1 + 0.5 = 1 second; an empty list skips the loop and waits
    // only the last half second. A dead handle still counts towards the percentage.
    const int count = static_cast<int>(wakeUpMembersV2.size());
    for (int i = 0; i < count; ++i) {
        co_await eng::WaitForSeconds(kMemberInterval);
        if (wakeUpMembersV2[i]) wakeUpMembersV2[i]->SetActive(true);
        ShowLoading(Percent(i + 1, count));
    }
    co_await eng::WaitForSeconds(kHomeDelay);
    eng::SceneManager::LoadScene(kHomeSceneName);
}

void DontDestroy::OnApplicationFocus(bool focused) {
    if (!focused || !isReady) return;
    // the roll-overs read the clock as it stood; it is re-read afterwards
    QV_DailyReset::CheckAllReset();
    if (eng::Application::platform() != eng::RuntimePlatform::WindowsEditor) QV_TimeUtils::AdjustTime();
}

void DontDestroy::CheckCHOS() {
    if (!isCHOS) return;
    if (eng::Prefab light = eng::Resources::LoadTemplate("QVProject/QV_LightGameCenter")) {
        light.Instantiate(transform());
    }
}

void DontDestroyScript::Awake() {
    if (instance == nullptr) {
        instance = this;
        if (UIMaster) UIMaster->SetActive(true);
        eng::Object::DontDestroyOnLoad(gameObject());
    } else {
        eng::Object::Destroy(gameObject());
    }
    // every creation counts, a duplicate's too
    eng::PlayerPrefs::SetInt("OpenTimes", eng::PlayerPrefs::GetInt("OpenTimes", 0) + 1);
}

void DontDestroyScript::OnDestroy() {
    // A destroyed duplicate never held the pointer and must leave the first object's in place.
    if (instance == this) instance = nullptr;
}

void DontDestroyScript::MasterStart() {
    BattleStart::InitFollowCamera();
    BattleStart::KickStart();
}
