#pragma once
// The checks that greet the player each time the home screen opens: once the start page has
// prepared the screen they refresh the rune and tower effects, drop a stale resume snapshot,
// offer the welcome pack, announce the event week, hand over to the intro blocker or measure the
// time away for the welcome-back pack, schedule the reminders and show the unlock popups that
// the last battle earned. A cleared area raises the unlock flags; showing a popup lowers its flag.
//
// The version notice: a version text fetched from a settings address is untrusted input. It is
// bounded in size, parsed strictly, and can do nothing but show the update notice.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/profile/QV_TimeUtils.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

namespace eng {
class HttpClient;
struct HttpResponse;
}  // namespace eng

class VersioningCheck final : public eng::Behaviour {
public:
    static inline VersioningCheck* instance = nullptr;
    VersioningCheck();
    ~VersioningCheck() override;

    static inline bool isPopupRaid = false;
    static inline bool isPopupOfflineReward = false;
    static inline bool isPopupLuckyWalk = false;
    static inline bool isPopupRunes = false;
    static inline bool isPopupEvent = false;
    static inline bool isPopupDarkArea = false;
    // A first clear of an area with a first-clear reward.
    static inline bool isNewArea = false;
    // The last area is cleared.
    static inline bool isComingSoon = false;

    // The ranking's reference time and whether it is known (the ranking page reads them).
    static inline DateTime myServerTime{};
    static inline bool GotTime = false;

    static constexpr const char* kUnlockPrefix = "Prefabs/PopupUnlock/QV_AAA_PopupUnlock_";
    // A version text longer than this is not a version.
    static constexpr std::size_t kMaxVersionChars = 32;
    // An answer body longer than this is not read at all.
    static constexpr std::size_t kMaxAnswerBytes = 4096;

    // The notice that a newer version exists (shown by the version download).
    eng::Handle<eng::GameObject> GoUpdatePopup;
    // The chain ran to its end in this opening.
    bool checked = false;

    static void RegisterUnlockTemplates();
    // The update notice of the home scene, hidden until a newer version is heard of: its text,
    // a button to the store (ClickGo) and one that puts it away (ClickExit).
    static eng::GameObject* BuildUpdateNotice(eng::Transform* parent);
    void CheckPopup();
    void GetServerTime();
    // Whether `version` is newer than the app's own version.
    static bool CheckNeedUpdate(std::string_view version);
    static bool CheckNeedUpdate(std::string_view version, std::string_view own);
    // Exactly three to four parts of 1 to 9 digits each, the first three read; none otherwise.
    static std::optional<std::array<long, 3>> ParseVersion(std::string_view version);
    // Fetches the version text (an empty address only logs) and shows the notice for a newer one.
    void GetRequest(const std::string& address);
    void GetRequestServerTime(const std::string& address);
    // What the two downloads do with their answers.
    void OnVersionAnswer(const eng::HttpResponse& answer);
    void OnServerTimeAnswer(const std::string& address, const eng::HttpResponse& answer);
    void ClickGo();
    void ClickExit();
    static std::string ToBase26(int n);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine CheckIsReady();
    eng::HttpClient& Http();
    std::unique_ptr<eng::HttpClient> http_;

    static inline const bool reset_ = eng::StaticReset::Add([] {
        instance = nullptr;
        isPopupRaid = isPopupOfflineReward = isPopupLuckyWalk = isPopupRunes = false;
        isPopupEvent = isPopupDarkArea = isNewArea = isComingSoon = false;
        myServerTime = {};
        GotTime = false;
    });
};
