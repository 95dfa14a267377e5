#pragma once
// The battle screens as the battle reaches them: each answer and order goes to the page, meter,
// bar or interface that shows it (the game-over and result pages, the experience meter, the boss
// bar, the lucky wheel, the pause page, the tutorial arrow, the interface manager and its
// notices), whichever of them is there at the time of asking. One is provided for the life of
// the world; tests may put one that overrides a few answers in its place.
#include "battle/session/BattleScreens.h"

class BattleScreensProvider : public BattleScreens {
public:
    bool GameOverShowing() const override;
    bool EncounterPopupShowing() const override;
    bool LuckyWheelShowing() const override;
    bool TutorialShowing() const override;
    bool InGameMenuShowing() const override;

    int GameOverCount() const override;
    void SetGameOverCount(int count) override;
    void ShowGameOver() override;
    void Revive(int hp, bool bySkill) override;

    std::optional<int> BattleLevel() const override;
    void SetupBattleLevel(int level) override;
    bool ExpMeterPaused() const override;
    bool LevelUpPending() const override;
    void OfferPendingLevelUp() override;
    void ShowExpMeter(bool shown) override;
    void HideExpMeterCounters() override;

    HpBarHandler* BossHpBar() override;
    void ShowBossHpBar(bool shown) override;

    void PauseTutorialArrow() override;
    void RestartTutorialArrow() override;

    bool TakePauseReset() override;

    std::vector<eng::Vector2> StartWheelSegments() override;
    float WheelRewardAmount(int rewardId) override;

    void ShowResult(int reachedStage, int area, int maxStage, int experience, std::vector<GameItemPtr> loot) override;
    void ShowTimeAttackResult(int floor, int session, int64_t finishTicks, int experience,
                              std::vector<GameItemPtr> loot) override;
    void ShowMazeResult(bool cleared, int experience, std::vector<GameItemPtr> loot) override;
    void ShowFishGameResult(int floor, bool cleared, int experience, std::vector<GameItemPtr> loot) override;
    void ShowUnlimitedTowerResult(int reachedStage, int area, int maxStage, int experience,
                                  std::vector<GameItemPtr> loot) override;

    void EnableBattleMainUI() override;
    void DisableBattleMainUI() override;
    void ResumeAllMainUI() override;
    void InitPlayerInterface() override;
    void ShowMainInterface(bool shown) override;
    std::optional<int> LandscapeArea() const override;
    std::string SkillSprite(int skillId) const override;
    std::string ItemSprite(int itemId) const override;
    void ShowNotice(const std::string& text) override;

    void RegisterSkillChoiceTemplates() override;
    void RegisterEncounterCharacters() override;

    eng::Handle<MoveSkillButton> AddDragHandle(eng::GameObject& button) override;
    bool IsDragging(const eng::Handle<MoveSkillButton>& handle) const override;

    void ResetGameOverCount() override;
    void ShowBattleDisplayAnimation(bool shown) override;
    void DressTutorialRoom(eng::GameObject& room, int step) override;
};
