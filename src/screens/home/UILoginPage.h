#pragma once
// The start page of the home scene. Each opening of the scene prepares the home screen (the day's
// resets, the banner, the missions page, the offer to continue an interrupted run, the saved-games
// set-up, the game-wide ready flag), and every run is started through it: the shared battle
// objects are made sure of, the hero becomes the hub's player, the camera and hub start, the
// map loads, and the run is counted in the profile before the battle scene comes up.
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

class GameResourceStartManager;
struct OffLineSaveResumeClass;

// The builder of the static tables. It lives with the start-up, above the screens, which
// provides it to the world while it runs.
class StaticTables {
public:
    virtual ~StaticTables() = default;
    // Builds the tables once; `forceLoadAll` builds them again.
    virtual void PrepareAllFile(bool forceLoadAll) = 0;
};

class UILoginPage final : public eng::Behaviour {
public:
    static UILoginPage* instance;
    // Set after the first preparation of the home screen in this run of the program; the
    // interrupted run is offered only before it.
    static bool Resumed;

    // The regional edition; the persistent root copies it into the game-wide flag.
    bool isCHOS = false;
    eng::Handle<GameResourceStartManager> resourceStartManager;

    // Starts a run of the area, in the dark areas while BattleManager::isDarkMode is set.
    void QuickStartMission(int area);
    // Continues the interrupted run kept in the profile.
    void ResumeMission();
    void OnClickMazeStart();

    // The mission id and map of an area's run.
    static int AreaMissionId(int area, bool dark) { return dark ? area * 1000 + 100001 : area * 1000 + 1; }
    static int AreaMapId(int area, bool dark) { return dark ? 800100 + area : 800000 + area; }

    static constexpr const char* kMazeScene = "900003_Maze";
    static constexpr const char* kChristmasScene = "900006_MerryXMas";
    static constexpr const char* kTowerScene = "900007_UnlimitedTower";

    // Starts the arena of that scene name through the loader, as the maze and the Christmas arena
    // start; the arena's own mode sets the game mode as it wakes. The arenas no page opens (the
    // hit-box arena) start this way.
    void StartSceneByName(const std::string& scene);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUpLanguage();
    void TellNotices();
    // Runs the loader of the shared objects on this page and then `complete`.
    void StartThroughLoader(const char* what, std::function<void()> complete);
    void StartArea(int area);
    void ContinueRun(const std::shared_ptr<OffLineSaveResumeClass>& snapshot);
    void StartChristmas();

    int startedArea_ = 0;
};
