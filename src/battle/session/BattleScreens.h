#pragma once
// What the battle asks of the screens that show it, and what it orders them to do: which page
// holds the battle, the game-over page's count and revive, the experience meter and the boss bar,
// the result pages, the lucky wheel's amounts, the tutorial arrow, the battle interface with its
// icons and notices, the screens' templates and the drag handles of the battle buttons. The
// screens provide it for the life of the world; without them every question is answered as if no
// screen were there (nothing showing, no meter, no sprite) and every order is dropped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {
class GameObject;
}
class HpBarHandler;
class MoveSkillButton;

class BattleScreens {
public:
    virtual ~BattleScreens() = default;

    // The screens provided to the current world; when none are, a stand-in that shows nothing,
    // and the log says once that no battle screens are registered.
    static BattleScreens& Get();

    // --- pages that hold the battle while they are open
    virtual bool GameOverShowing() const = 0;
    // Any of the encounters between stages: heal or power, the start reward, life for power, the
    // ad master, the merchant, the healer.
    virtual bool EncounterPopupShowing() const = 0;
    virtual bool LuckyWheelShowing() const = 0;
    virtual bool TutorialShowing() const = 0;
    virtual bool InGameMenuShowing() const = 0;

    // --- the game-over page: how often it was shown in this battle, and the revive it offers
    virtual int GameOverCount() const = 0;
    virtual void SetGameOverCount(int count) = 0;
    // Counts the showing and opens the page.
    virtual void ShowGameOver() = 0;
    // Brings the hero back with `hp` hit points (below 0: full), invincible for a while.
    virtual void Revive(int hp, bool bySkill) = 0;

    // --- the experience meter
    // The battle level it shows; none without a meter.
    virtual std::optional<int> BattleLevel() const = 0;
    virtual void SetupBattleLevel(int level) = 0;
    virtual bool ExpMeterPaused() const = 0;
    // A level-up that waits for the skill choice.
    virtual bool LevelUpPending() const = 0;
    // Offers the waiting level-up now; the meter's block goes once the choice is made.
    virtual void OfferPendingLevelUp() = 0;
    virtual void ShowExpMeter(bool shown) = 0;
    // The enemy count and the timer of the meter.
    virtual void HideExpMeterCounters() = 0;

    // --- the boss bar
    // The bar that follows the stage's boss; null without one.
    virtual HpBarHandler* BossHpBar() = 0;
    virtual void ShowBossHpBar(bool shown) = 0;

    // --- the arrow of the last tutorial step
    virtual void PauseTutorialArrow() = 0;
    // Plays the arrow again from its start.
    virtual void RestartTutorialArrow() = 0;

    // --- the pause page: whether it put the hero back at the stage's start since last asked
    virtual bool TakePauseReset() = 0;

    // --- the lucky wheel of the start area: its segments as (reward id, weight), and amounts
    virtual std::vector<eng::Vector2> StartWheelSegments() = 0;
    virtual float WheelRewardAmount(int rewardId) = 0;

    // --- the result pages of a run, filled and shown
    virtual void ShowResult(int reachedStage, int area, int maxStage, int experience,
                            std::vector<GameItemPtr> loot) = 0;
    virtual void ShowTimeAttackResult(int floor, int session, int64_t finishTicks, int experience,
                                      std::vector<GameItemPtr> loot) = 0;
    // The page reads the floor of the maze in play.
    virtual void ShowMazeResult(bool cleared, int experience, std::vector<GameItemPtr> loot) = 0;
    virtual void ShowFishGameResult(int floor, bool cleared, int experience, std::vector<GameItemPtr> loot) = 0;
    virtual void ShowUnlimitedTowerResult(int reachedStage, int area, int maxStage, int experience,
                                          std::vector<GameItemPtr> loot) = 0;

    // --- the battle interface
    virtual void EnableBattleMainUI() = 0;
    virtual void DisableBattleMainUI() = 0;
    virtual void ResumeAllMainUI() = 0;
    // Readies the hero's side of the interface and puts its first weapon in hand.
    virtual void InitPlayerInterface() = 0;
    // Fades the interface in or out and lets it catch touches or not, around a close-up.
    virtual void ShowMainInterface(bool shown) = 0;
    // The area the home backdrop shows; none without a backdrop.
    virtual std::optional<int> LandscapeArea() const = 0;
    // Icons as asset paths; empty for none.
    virtual std::string SkillSprite(int skillId) const = 0;
    virtual std::string ItemSprite(int itemId) const = 0;
    // The toast in the middle of the screen.
    virtual void ShowNotice(const std::string& text) = 0;

    // --- templates the battle opens
    // The skill choices and the skill popups.
    virtual void RegisterSkillChoiceTemplates() = 0;
    // The characters of the encounters between stages, each with the trigger that opens its popup.
    virtual void RegisterEncounterCharacters() = 0;

    // --- the drag handle a battle button may carry: while it is dragged the button ignores taps
    virtual eng::Handle<MoveSkillButton> AddDragHandle(eng::GameObject& button) = 0;
    virtual bool IsDragging(const eng::Handle<MoveSkillButton>& handle) const = 0;

    // --- the game-over page's count at the set-up of a battle map: 0, or -1 when the runes
    // grant a second revive
    virtual void ResetGameOverCount() = 0;
    // --- the animated part of the battle display, hidden while the hero lies fallen
    virtual void ShowBattleDisplayAnimation(bool shown) = 0;
    // --- the tutorial rooms of the first area: their scripts go on the fresh room of the step
    // (-11 .. -1) before it comes alive
    virtual void DressTutorialRoom(eng::GameObject& room, int step) = 0;
};
