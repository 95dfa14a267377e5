#pragma once
// The start page of the home scene and the start of an area run: the shared
// battle objects are made sure of, the hero becomes the hub's player, the camera and hub start,
// the area's map loads, and the run is counted in the profile before the battle scene comes up.
#include "platform/Engine.h"

class GameResourceStartManager;

class UILoginPage final : public eng::Behaviour {
public:
    static UILoginPage* instance;

    eng::Handle<GameResourceStartManager> resourceStartManager;

    // Set after the first preparation of the home screen in this run of the program; the
    // interrupted run is offered only before it.
    static bool Resumed;

    // Starts a run of the area, in the dark areas while BattleManager::isDarkMode is set.
    void QuickStartMission(int area);
    // Continues the interrupted run kept in the profile.
    void ResumeMission();

    // The mission id and map of an area's run.
    static int AreaMissionId(int area, bool dark) { return dark ? area * 1000 + 100001 : area * 1000 + 1; }
    static int AreaMapId(int area, bool dark) { return dark ? 800100 + area : 800000 + area; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartArea(int area);

    int startedArea_ = 0;
};
