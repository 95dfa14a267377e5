#include "battle/session/BattleScreens.h"

#include "platform/core/World.h"

namespace {

// The battle without screens: nothing is open, there is no meter, bar, page or sprite, and
// every order is dropped.
class NoBattleScreens final : public BattleScreens {
public:
    bool GameOverShowing() const override { return false; }
    bool EncounterPopupShowing() const override { return false; }
    bool LuckyWheelShowing() const override { return false; }
    bool TutorialShowing() const override { return false; }
    bool InGameMenuShowing() const override { return false; }

    int GameOverCount() const override { return 0; }
    // The count is dropped, so GameOverCount still answers 0 afterwards.
    void SetGameOverCount(int) override {}
    void ShowGameOver() override {}
    // Nobody is revived here; a caller that needs the hero back cannot count on this order alone.
    void Revive(int, bool) override {}

    // An empty optional sets no meter apart from a meter showing level 0, even after
    // SetupBattleLevel.
    std::optional<int> BattleLevel() const override { return std::nullopt; }
    void SetupBattleLevel(int) override {}
    bool ExpMeterPaused() const override { return false; }
    bool LevelUpPending() const override { return false; }
    void OfferPendingLevelUp() override {}
    void ShowExpMeter(bool) override {}
    void HideExpMeterCounters() override {}

    // Callers must check for null before using the bar.
    HpBarHandler* BossHpBar() override { return nullptr; }
    void ShowBossHpBar(bool) override {}

    void PauseTutorialArrow() override {}
    void RestartTutorialArrow() override {}

    bool TakePauseReset() override { return false; }

    std::vector<eng::Vector2> StartWheelSegments() override { return {}; }
    float WheelRewardAmount(int) override { return 0; }

    // The loot arrives by value, so the list is simply released when the call returns.
    void ShowResult(int, int, int, int, std::vector<GameItemPtr>) override {}
    void ShowTimeAttackResult(int, int, int64_t, int, std::vector<GameItemPtr>) override {}
    void ShowMazeResult(bool, int, std::vector<GameItemPtr>) override {}
    void ShowFishGameResult(int, bool, int, std::vector<GameItemPtr>) override {}
    void ShowUnlimitedTowerResult(int, int, int, int, std::vector<GameItemPtr>) override {}

    void EnableBattleMainUI() override {}
    void DisableBattleMainUI() override {}
    void ResumeAllMainUI() override {}
    void InitPlayerInterface() override {}
    void ShowMainInterface(bool) override {}
    std::optional<int> LandscapeArea() const override { return std::nullopt; }
    std::string SkillSprite(int) const override { return {}; }
    std::string ItemSprite(int) const override { return {}; }
    void ShowNotice(const std::string&) override {}

    void RegisterSkillChoiceTemplates() override {}
    void RegisterEncounterCharacters() override {}

    // Gives an empty handle, for which IsDragging answers false, so a button's taps are not held
    // back by dragging.
    eng::Handle<MoveSkillButton> AddDragHandle(eng::GameObject&) override { return nullptr; }
    bool IsDragging(const eng::Handle<MoveSkillButton>&) const override { return false; }

    void ResetGameOverCount() override {}
    void ShowBattleDisplayAnimation(bool) override {}
    void DressTutorialRoom(eng::GameObject&, int) override {}
};

}  // namespace

// The service is looked up on every call, so screens provided later are picked up by the next one;
// a kept reference would miss them.
BattleScreens& BattleScreens::Get() {
    if (BattleScreens* screens =
            eng::World::CurrentService<BattleScreens>("no battle screens registered; the battle runs as if no screen were open"))
        return *screens;
    // Having no state, one object can serve every world, and the reference stays valid until the
    // program ends.
    static NoBattleScreens none;
    return none;
}
