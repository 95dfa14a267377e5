#pragma once
// The main stage mode: leads a run of a normal or dark area (and the tutorial inside area 1)
// through its stages: room set-up, the fight, the end of the stage, the gate and the portal.
#include <functional>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/QV_TeleportMaster.h"
#include "platform/anim/Animation.h"
#include "platform/render/TextMesh.h"

// What a cleared stage leads to before the gate opens.
enum class EndOfStage { OpenGate, EndBonus, LuckyWheel, Nothing };
enum class EndBonus { None, MasterHeal, Merchant, Devil, Master };

struct EndBonusInput {
    int introStep = 0;
    bool resuming = false;
    int area = 1;
    int stage = 1;
    int areaLastStage = 40;  // the area's entry of the normal stage table
    float heroHp = 0;
    float heroMaxHp = 0;
    float staticMaxHp = 0;
    int shopingChickenArea = 0;
    float devilAppear = 0;   // rune fractions
    float masterAppear = 0;
};

class BattleKillEnemyModeHandler final : public BattleBase {
public:
    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
    bool hasFinalBoss = false;
    std::vector<WaveData> finalWave;
    bool isBossWave = false;
    eng::Handle<eng::GameObject> enableAnimation;
    eng::Handle<eng::GameObject> disableObj;
    eng::Handle<QV_Teleport> teleportDoor;
    eng::Handle<QV_Teleport> teleportDoor_Small;
    eng::Handle<eng::Transform> playerStartPoint_Small;
    eng::Handle<eng::Transform> playerWalkInPoint;
    eng::Handle<eng::GameObject> bigArena;
    eng::Handle<eng::GameObject> smallArena;
    bool isBigArena = false;
    eng::Handle<eng::TextMesh> door_small_number;
    eng::Handle<eng::TextMesh> door_small_number_boss;
    eng::Handle<eng::GameObject> door_small_normal;
    eng::Handle<eng::GameObject> door_small_boss;
    eng::Handle<eng::TextMesh> door_big_number;
    eng::Handle<eng::TextMesh> door_big_number_boss;
    eng::Handle<eng::GameObject> door_big_normal;
    eng::Handle<eng::GameObject> door_big_boss;
    eng::Handle<eng::Animation> door_small_animation;
    eng::Handle<eng::Animation> door_big_animation;
    eng::Handle<eng::GameObject> superEntryBlocker;
    eng::Handle<eng::GameObject> lastprefab;
    // The environment loaded beside the room; replaced with the room, so they never pile up.
    eng::Handle<eng::GameObject> lastEnvironment;
    bool noDo = false;

    void PrepareBigArea() override;
    void PrepareSmallArea() override;
    eng::Routine InitMission() override;
    void CheckMissionResult() override;
    void PrepareMission() override;
    void StartMission() override;
    void AwakeMission() override { InitPlayer(); }
    void FinishedMission() override;
    bool HasHumanError() override;
    void RefreshMissionProgress(QuestType type, int value) override;
    eng::Vector3 getNearPlayerSpawningPointPosition() override;
    void OpenGateToNextStage() override;
    void OpenDoor() override;

    bool CheckIfHasEndBonus();
    eng::Routine StartNextStage();
    int RandomSessionNumber(int stage);

    // The step after a cleared stage; the end bonus is asked only where it may come.
    static EndOfStage DecideEndOfStage(int stage, int lastStage, int introStep, bool resuming,
                                       const std::function<bool()>& checkEndBonus);
    // Draws the end-of-stage encounter, first match wins.
    static EndBonus ChooseEndBonus(const EndBonusInput& in);
    static const char* EndBonusTemplate(EndBonus bonus);
    // An encounter that cannot be made would keep the exit closed for good, so the gate opens.
    static void ShowEncounterOrOpenGate(const char* path);
    // Fills the profile's resume snapshot from the running battle and writes it (main mode and
    // tower only, and not while a resumed run has not yet opened its first door).
    static void SaveResumeData();
    // Writes the profile's snapshot into its store entry.
    static void SaveData();

protected:
    void Awake() override;

private:
    void SetUpRoom(int areaId, int sessionId);
    void PayNoGetHitRewards();
    void PlaceHero(const eng::Transform* at);
};
