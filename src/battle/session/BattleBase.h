#pragma once
// The base of every battle mode handler: the run's rewards, this run's bosses, where the hero
// starts, the mission flags that drive the result check, and the stage life cycle that the
// main mode and the other modes fill in.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "data/types/QuestType.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/Engine.h"

class BattleBase : public eng::Behaviour {
public:
    static BattleBase* instance;
    static float rewardGold;
    static int currentBattleXP;
    static std::map<int, int> rewardItems;
    static int killedEnemyInThisMission;
    static int CountDropWeapon;
    static bool isOpenedDoor;

    static float RewardGold() { return rewardGold; }
    // Each change is told to the screens through the battle's events.
    static void setRewardGold(float value);
    static int CurrentBattleXP() { return currentBattleXP; }
    static void setCurrentBattleXP(int value);
    static void InitValue();
    static void AddReward(int itemId);

    int limitedNumberOfEnemyAttack = 1;
    bool isNoGetHitAttack = false;
    bool isNoGetHitAttackSpeed = false;
    bool isNoGetHitCriticalChance = false;
    bool isNoGetHitCriticalDamage = false;
    int _progressValue = 0;
    eng::Handle<eng::Transform> playerStartPoint;
    std::function<void()> _finishedMissionAction;
    std::array<int, 4> thisRoundBoss{};
    int shopingChickenArea = 0;
    bool isNoGetHit = false;
    float hardCodeWait = 0;

    QuestType questType() const { return questType_; }
    bool hasInit() const { return hasInit_; }
    bool onMission() const { return onMission_; }
    void SetOnMission(bool value) { onMission_ = value; }

    virtual void PrepareBigArea() {}
    virtual void PrepareSmallArea() {}
    virtual eng::Routine InitMission() = 0;
    // Spawns each wave's units on random points of the spawner, 0.06 s apart, into the wave's
    // own list, all chasing `target`.
    virtual eng::Routine InitEnemy(BattleEnemySpawningHandler* spawner, std::vector<WaveData>& waves,
                                   DetectorHandler* target, int gunManLimit);
    virtual void CheckMissionResult() = 0;
    virtual void PrepareMission() {}
    virtual void StartMission();
    virtual void AwakeMission() {}
    virtual void FinishedMission();
    virtual bool HasHumanError() = 0;
    virtual void RefreshMissionProgress(QuestType type, int value) = 0;
    virtual eng::Vector3 getNearPlayerSpawningPointPosition();
    virtual void OpenGateToNextStage() {}
    virtual void OpenDoor() {}

    void GenThisRoundBoss();
    void InitPlayer();
    void PresetStartMissionPosition();
    void AssignFinishAction(std::function<void()> action) { _finishedMissionAction = std::move(action); }
    void ExitMissionButton();
    void TeleportToNextStage();
    void ErrorText(const std::string&) {}
    // Switches every enemy's AI off and takes the enemy out of the room.
    void DisableAllEnemyAI();
    // Re-initialises the target's statistics with that many hit points, healed full.
    void SetTargetHp(DetectorHandler* target, float hp);
    // Lets at most `limitedNumberOfEnemyAttack` normal enemies that chase the hero (or an object)
    // attack at a time, each for 3 to 5 seconds; every other enemy may attack freely.
    void IsAllowEnemyAIAttack();
    std::vector<eng::Handle<DetectorHandler>> _allowedAttackList;
    std::vector<eng::Handle<DetectorHandler>> sortedEnemies;

    // The area's last stage for the running run (dark or not); 40 when the table lacks it.
    static int AreaMaxStage();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    QuestType questType_ = QuestType::Collect;
    bool hasInit_ = false;
    bool onMission_ = false;
};
