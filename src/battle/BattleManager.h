#pragma once
// The hub of every battle: the run in progress (mode, area, stage, mission), the units of the
// running room, pausing and resuming the battle, the all-dead check and the game-over decision.
// It persists across scene changes.
#include <functional>
#include <vector>

#include "battle/MultiPlayMode.h"
#include "combat/DetectorHandler.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"

// Which result page the hub opened last; the pages themselves come with the battle screens.
enum class BattleResultPage { None, Result, TimeAttack, Maze, FishGame, UnlimitedTower };

class BattleManager final : public eng::Behaviour {
public:
    static BattleManager* instance;
    static bool isGameOver;
    static bool isDarkMode;
    static int missionId;
    static int missionFloorNumber;
    static int missionSessionId;
    static int missionPrefabId;

    bool kicked = false;
    MultiPlayMode CurrentGameMode = MultiPlayMode::None;
    eng::Handle<DetectorHandler> player;
    std::vector<eng::Handle<DetectorHandler>> enemys;
    std::vector<eng::Handle<DetectorHandler>> protectedObjects;
    std::vector<eng::Handle<eng::Transform>> breakableItems;
    bool isSmallArea = false;
    bool canSave = true;
    int saveStartExp = 0;
    int saveStartCoin = 0;
    int saveStartLv = 0;
    float _countTime = 0;
    std::function<void()> onAllEnemyDeadHandler;
    BattleResultPage lastResultPage = BattleResultPage::None;

    bool isPauseBattle() const { return isPauseBattle_; }
    eng::Camera* HPBarLookingCamera();

    void KickStart();
    void PauseBattle(bool pauseTweens);
    void ResumeBattle();
    void NotifyEnemyDead(DetectorHandler* dying);
    void GameOver(int deathKind);
    bool IsDropItemMissionMode() const;
    void CheckBattlingInvincible();

    void ResetMissionData();
    void ReSetPlayerList();
    void DisableAllEnemy();

    // Result pages: only which one was asked for is kept until the battle screens exist.
    void ShowResult();
    void ShoTimeAttackResult();
    void ShowMazeResult(bool cleared);
    void ShowFishGameResult();
    void ShowUnlimitedTowerResult();

    // The mission id of a main-mode stage: area x 1000 + stage, plus 100000 in a dark area.
    static int MainMissionId(int area, int stage, bool dark);

    // Points the hero's and combat's hub hooks at this hub; each hook answers as for no battle
    // once the hub is freed. Called from Awake.
    void InstallBattleSeams();
    // Gives each hook that still reads this hub back what it held before the hub installed it.
    void UninstallBattleSeams();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunAllDeadCheck();

    bool isPauseBattle_ = false;
    // What a pause changed, so that resuming gives back only that.
    std::vector<int> pausedTweens_;
    bool heroBuffInvincibleBeforePause_ = false;
    bool heroInvincibleBeforePause_ = false;
    int pendingDeadCheck_ = 0;
    eng::Handle<eng::Camera> hpBarCamera_;
    std::vector<std::function<void()>> seamRestores_;
};

// Installs the hero of the scene as the hub's player.
class PlayerMaster final : public eng::Behaviour {
public:
    static PlayerMaster* instance;
    eng::Handle<DetectorHandler> masterPlayer;
    void AssignPlayer();

protected:
    void Awake() override;
    void OnDestroy() override;
};
