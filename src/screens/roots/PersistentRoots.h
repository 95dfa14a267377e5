#pragma once
// The two persistent roots of the start scene. DontDestroy wakes its members one by one behind
// a loading percentage and then loads the home scene; on a return to the foreground after the
// home page is ready it runs the roll-overs and re-reads the clock. DontDestroyScript keeps the
// interface root and counts its own creations in the preference "OpenTimes".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"
#include "data/settings/GameSettings.h"

class DontDestroy final : public eng::Behaviour {
public:
    static DontDestroy* instance;
    // The regional-edition flag, read by many pages; it is the game's setting, so that the
    // texts below the pages read the same flag.
    static inline bool& isCHOS = GameSettings::isCHOS;
    // Set by the home start page at the end of its start.
    static bool isReady;

    std::vector<eng::Handle<eng::GameObject>> wakeUpMembers;    // activated at once
    std::vector<eng::Handle<eng::GameObject>> wakeUpMembersV2;  // activated one by one
    eng::Handle<eng::Text> loadingPer;

    // Copies the start page's regional flag; the start page belongs to the home subsystem, so the
    // flag stays as it is until that page exists.
    void CheckCHOS();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    eng::Routine WakeUp();
    void ShowLoading(const std::string& text);
};

class DontDestroyScript final : public eng::Behaviour {
public:
    static DontDestroyScript* instance;
    eng::Handle<eng::GameObject> UIMaster;

    // Starts a battle once the shared objects exist: the follow camera, then the battle hub.
    static void MasterStart();
    static void GetPvpRankingDataFromServer() {}

protected:
    void Awake() override;
    void OnDestroy() override;
};
