#pragma once
// The hub of every battle: the run in progress (mode, area, stage, mission), the units of the
// running room, pausing and resuming the battle, the all-dead check and the game-over decision.
// It persists across scene changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/session/BattleEvents.h"
#include "data/types/MultiPlayMode.h"
#include "battle/session/BattleContext.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/combat/DetectorHandler.h"
#include "data/content/GameItem.h"
#include "data/types/BattleSkill.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"

class QV_PetHandler;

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
    std::vector<eng::Handle<CollectItemHandler>> coinLists;
    std::vector<eng::Handle<CollectItemHandler>> heartLists;
    std::vector<eng::Handle<CollectItemHandler>> itemLists;
    MultiPlayMode CurrentGameMode = MultiPlayMode::None;
    eng::Handle<DetectorHandler> player;
    std::vector<eng::Handle<DetectorHandler>> enemys;
    std::vector<eng::Handle<DetectorHandler>> protectedObjects;
    std::vector<eng::Handle<QV_PetHandler>> pets;
    std::vector<eng::Handle<eng::Transform>> breakableItems;
    bool isSmallArea = false;
    bool canSave = true;
    int saveStartExp = 0;
    int saveStartCoin = 0;
    int saveStartLv = 0;
    // The battle skills taken when the stage began, so that replaying it takes back those taken
    // since with the coins, level and experience.
    std::vector<BattleSkill> saveStartSkills;
    float _countTime = 0;
    std::function<void()> onAllEnemyDeadHandler;
    // The mode's game-over handler; the map loader clears it at every scene change.
    std::function<void()> onGameOver;
    // Set by the map loader once the battle map stands.
    bool CanInactive = false;
    // Which result page the hub opened last.
    BattleResultPage lastResultPage = BattleResultPage::None;
    // What this battle tells its screens; provided to the world while the hub lives.
    BattleEvents& events() { return events_; }

    bool isPauseBattle() const { return isPauseBattle_; }
    eng::Camera* HPBarLookingCamera();

    void KickStart();
    void PauseBattle(bool pauseTweens);
    void ResumeBattle();
    void NotifyEnemyDead(DetectorHandler* dying);
    void GameOver(int deathKind);
    bool IsDropItemMissionMode() const;
    void CheckBattlingInvincible();
    // A new pet joins the protected objects (which enemies may target) and the pets.
    void AddPet(DetectorHandler* unit);
    // The pets still there, in the order they joined.
    std::vector<DetectorHandler*> LivePets() const;
    // Every enemy takes the unit as its target; mini-bosses and bosses turn back to the hero
    // after `seconds` if still on it.
    void TauntEnemies(DetectorHandler* unit, float seconds);

    void ResetMissionData();
    void ReSetPlayerList();
    void DisableAllEnemy();
    void EnableAllHpBar();
    void DisableAllHpBar();
    // The first pooled pickup whose object is inactive, else a new one from the registry's
    // template (null when it has none).
    CollectItemHandler* GetCoin();
    CollectItemHandler* GetHeart();
    CollectItemHandler* GetItem();

    // Drops on the floor of the running room, around a world position.
    void DropCoin(float total, eng::Vector3 position, float range, int n);
    void DropHeart(float total, eng::Vector3 position, float range, int n);
    void DropMazeNormalDoorKey(eng::Vector3 position, float range, int n);
    void DropMazeBossDoorKey(eng::Vector3 position, float range, int n);
    void DropNewItem(GameItemPtr item, eng::Vector3 position, bool intro = false);

    // Item makers; each returns a new item, or null.
    static GameItemPtr RandomDropGear();
    static GameItemPtr DropUpgradeGear();
    static GameItemPtr DropUpgradeHero();
    static GameItemPtr DropWasteRune();
    static GameItemPtr DropUpgradeRune();
    static GameItemPtr DropUTCoin(int floor);
    static GameItemPtr DropRune();
    static GameItemPtr DropHeroShard();
    static GameItemPtr DropChrisMax();
    // The run's loot: the coin line first, then every collected item in the order collected.
    static std::vector<GameItemPtr> BuildLootList();

    // The result pages of the run, filled and shown through the result page.
    void ShowResult();
    void ShoTimeAttackResult(int64_t finishTicks = 0);
    void ShowMazeResult(bool cleared);
    void ShowFishGameResult();
    void ShowUnlimitedTowerResult();
    // The mission id of a main-mode stage: area x 1000 + stage, plus 100000 in a dark area.
    static int MainMissionId(int area, int stage, bool dark);

    // Points the loader's hub hooks at this hub; each hook answers as for no battle once the hub
    // is freed. Called from Awake.
    void InstallBattleSeams();
    // Gives each hook that still reads this hub back what it held before the hub installed it.
    void UninstallBattleSeams();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunAllDeadCheck();
    // Places pickups made from a template like coins: spread, turned, dropped one after another.
    std::vector<CollectItemHandler*> DropPickups(const eng::Prefab& pickup, eng::Vector3 position, float range,
                                                 int count);

    bool isPauseBattle_ = false;
    // What a pause changed, so that resuming gives back only that.
    std::vector<int> pausedTweens_;
    bool heroBuffInvincibleBeforePause_ = false;
    bool heroInvincibleBeforePause_ = false;
    int pendingDeadCheck_ = 0;
    eng::Handle<eng::Camera> hpBarCamera_;
    std::vector<std::function<void()>> seamRestores_;
    LootContext publishedLoot_;
    // What the fight reads of this hub, provided to the world while the hub lives. A hub made
    // while another stands answers in its place and, when it goes, hands back to that one if it
    // still lives.
    void ProvideContext();
    void WithdrawContext();
    std::unique_ptr<BattleContext> context_;
    eng::World* contextWorld_ = nullptr;
    eng::Handle<BattleManager> previousHub_;
    BattleEvents events_;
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
