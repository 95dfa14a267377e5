#pragma once
// The scene loader of every battle, game mode and the way home: shows the loading floor, tears
// down the last battle, loads the next scene in the background and lets it activate at 80
// percent, then, for a battle map, runs the map initialisation that prepares the hero, places
// it through the running mode handler, creates the pet, restores a saved run or grants the
// starting battle skills and asks the mode for its first stage. It persists across scenes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"

class DetectorHandler;
struct OffLineSaveResumeClass;

using MapGenerateAction = std::function<void(bool isIntro)>;

class MapManager final : public eng::Behaviour {
public:
    static MapManager* instance;
    static constexpr const char* MenuUI = "000001";
    static bool isMapInited;
    static bool isResumeMission;
    // The player left the run from the pause menu: what the fight still finishes on its way out
    // writes no snapshot, so the run left is not offered again. A new battle map clears it.
    static bool runLeft;
    // Set by the map's mesh batching once the map's meshes are combined; cleared going home.
    static bool meshBatchingDone;
    // A battle scene whose map root has not come up by then is given up: the way home is taken.
    static constexpr float kMapGroupTimeout = 10.0f;
    static constexpr float kBatchingDeadline = 3.0f;

    eng::Handle<eng::Transform> enemyGroup;
    eng::Handle<eng::Transform> mapGroup;
    eng::Handle<eng::GameObject> floorModel;
    bool onLoading = false;

    void TeleportFloor(int mapId);
    void TeleportFloor(const std::string& sceneName);
    void InitAll(bool isIntro);
    void SetupButton();
    std::string getSceneName() const;
    static bool IsEqualScene(const std::string& sceneName);
    static bool IsEqualScene(int sceneId);

    // The area's music, by the hub's floor number.
    static const char* MusicOfFloor(int floor);
    // The starting battle skills, granted in order: the hero's defaults, then one drawn from the
    // skill table for 91 and one of the four elements for 95, then the weapon's and the staff's
    // element add-ons of their own kind that their rarity unlocks.
    static void GrantStartingBattleSkills();

    // What a room's load builds ahead, so that the frame of the battle's first volley and
    // first hits builds nothing: the hero's bullets and their effects, a first blood effect,
    // free hp bars and damage texts, and the hit sounds' clips.
    static void BuildAheadForFirstHits(DetectorHandler* hero);

    // The resume snapshot on start: read from its store entry (none when there is none or it
    // cannot be trusted), applied during the battle map's set-up, and kept until the resumed
    // run saves again or ends. A snapshot that cannot be read or trusted is kept aside and the
    // one before it (the previous version the store keeps) resumed when that one passes.
    static std::shared_ptr<OffLineSaveResumeClass> LoadData();
    static void CheckResumeMissionData();
    static void DelResumeSave();

    // The scene the last TeleportFloor went to, and whether its map initialisation has finished.
    const std::string& targetScene() const { return targetScene_; }
    bool mapReady() const { return mapReady_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine ChangeScene(std::string sceneName, MapGenerateAction action, bool isIntro);
    eng::Routine InitMap();
    void TearDownBattle();
    void FinishMap();
    // Each loaded scene carries its own event system; those left from before go, unless the new
    // scene has none, in which case one is kept so that the interface still answers.
    void KeepOneEventSystem();
    bool MapOfTargetSceneIsUp() const;
    // The hero's body is held still (kinematic, no gravity) while the map loads and handed back
    // as the hero's own template has it, so a hero moved by its steering stays so.
    void HoldHeroBody();
    void ReleaseHeroBody();
    void HoldHeroGravity();
    void ReleaseHeroGravity();

    std::string targetScene_;
    bool mapReady_ = false;
    std::optional<bool> heroWasKinematic_;
    std::optional<bool> heroHadGravity_;
};
