#pragma once
// The result page of every run, won or lost. Filling it books the run: the resume entry goes,
// the area progress, unlocks, achievements, battle-pass kills, ranking score, coins and loot are
// written to the profile and the profile is saved. Shown, it reveals the header, fills the
// account experience bar (with the level-up popup when levels were gained) and then the loot;
// its exit leads home, to the go-on popup after a cleared area, or, at the end of the first
// tutorial run, back into the same area. The fish game, maze, time attack and towers fill it
// through variants of their own that book only what belongs to their mode.
//
// The reveal is the template's show clip: its event "FailedResult_Pause" pauses it for the
// experience fill (MiddleBreak) and a later event calls PlayLootResult once it goes on.
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class FontPro;
class QV_ItemIcon;
class RuneBagIcon;
class SuperUIRatio;

enum class ResultPageKind { Result, TimeAttack, Maze, FishGame, UnlimitedTower, MerryXMas };

class QV_FailedResult : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_FailedResult";
    // The first clear of a normal area raises the flags of what it unlocks, which the next
    // opening of the home screen shows.
    static void RaiseNewAreaFlags(int area);
    static constexpr const char* kShowClip = "QV_FailedResult_On";
    static constexpr const char* kLootClip = "QV_Result_Loot";
    static constexpr int kFailTextId = 2202;
    static constexpr int kClearTextId = 2103;
    static constexpr int kTutorialTextId = 210024;
    static constexpr int kBeatTextId = 3008;
    static constexpr int kTimeLeftTextId = 110070;
    static constexpr int kTimeAttackTitleTextId = 110081;
    static constexpr int kSlotsFullTextId = 110084;
    static constexpr int kFishGameTextId = 223004;
    static constexpr int kGemsPerLevel = 10;
    static constexpr float kExpFillSeconds = 1.2f;
    static constexpr float kTreasureBoxDelay = 5.0f;
    // The reveal: its pause for the experience fill, its call for the loot after it goes on, and
    // the clip that shows the loot. Past the fallbacks the page takes the step itself.
    static constexpr float kRevealSeconds = 1.2f;
    static constexpr float kRevealPauseAt = 0.5f;
    static constexpr float kRevealLootAt = 0.9f;
    static constexpr float kLootSeconds = 0.6f;
    // The loot grid's cells, and the item and rune cells' own size, which they are shrunk from.
    static constexpr float kLootCell = 84.0f;
    static constexpr float kIconCell = 120.0f;
    static constexpr float kFillFallbackSeconds = 1.0f;
    static constexpr float kLootFallbackSeconds = 1.0f;
    // The session from which the first tutorial run counts as an ordinary one.
    static constexpr int kTutorialSessionLimit = 40;

    // The page of the run, made from its template on first use.
    static QV_FailedResult* instance();
    // The page when there is one; never makes one.
    static QV_FailedResult* Live();
    static void RegisterTemplate();
    // Despite its name, the coins the last result page credited (after the skill bonuses); the
    // home banner flies them in and sets it back to 0. Every fill starts it at 0.
    static inline int lastWinningExp = 0;

    // ---- the template's fields
    eng::Handle<eng::Animation> AnotherAni;
    eng::Handle<FontPro> title, fail, newRecord, beatLine, level, reachStageLabel, coin, exp;
    eng::Handle<eng::Image> expBar;
    eng::Handle<eng::RectTransform> Clear_Rect, Fail_Rect;
    eng::Handle<eng::GameObject> ClearTick;
    eng::Handle<SuperUIRatio> Loots_Rect;
    eng::Handle<eng::GameObject> blueBG, purpleBG, redBG;
    eng::Handle<eng::GameObject> TimeAttackBox;
    // The star pictures of 3, 2 and 1 stars, in this order.
    eng::Handle<eng::GameObject> TimeAttacStarGreen[3];
    eng::Handle<eng::Transform> grid;
    eng::Handle<QV_ItemIcon> itemRef;
    eng::Handle<RuneBagIcon> runeRef;
    eng::Handle<eng::GameObject> superBlock2;
    eng::Handle<FontPro> coinBouns, expBouns;
    eng::Handle<eng::Button> exitButton;

    // ---- filling (each books the run)
    void FillData(int reachStage, int areaId, int maxStage, int gainedXP, std::vector<GameItemPtr> gainItem);
    void FillFishGameData(int floorId, bool isClear, int gainedXP, std::vector<GameItemPtr> gainItem);
    void FillMazeData(int mazeFloorId, bool isClear, int gainedXP, std::vector<GameItemPtr> gainItem);
    // `finishTicks`: the time left when the run ended, in 100 ns ticks (0 when it ran out).
    void FillTimeAttackData(int floorId, int sessionId, int64_t finishTicks, int gainedXP,
                            std::vector<GameItemPtr> gainItem);
    void FillUnlimitedTowerData(int reachStage, int areaId, int maxStage, int gainedXP,
                                std::vector<GameItemPtr> gainItem);

    // The Christmas arena's fill: no header, the experience (a tenth more with the skill 92) and
    // the items, laid out and granted.
    void FillMerryXMasData(int gainedXP, std::vector<GameItemPtr> gainItem);
    void Show() override;
    void Exit() override;
    void Resume() override;

    bool setisNewRecord(int area, int stage) const;
    void addCampaign();
    void addsetItemGain();
    void resetExp();
    void setExp(float gain);
    void playExp();
    void MiddleBreak();
    void Ani_Pause();
    void Ani_Resume();
    void ShowUpgrade(int levels);
    void ShowLootOrBeat();
    void PlayLootResult();
    void ShowLootList();
    void NextLoot();

    // The beat figure of `reachStage` of `maxStage`: the sine rule in single precision, rounded
    // half to even; 0 stages of none beat nobody.
    static float BeatPercent(int reachStage, int maxStage);
    // The stars of a time-attack run with `secondsLeft` on the clock.
    static int TimeAttackStars(double secondsLeft);
    // A float as the beat line writes it: a whole number without decimals.
    static std::string FormatFigure(float value);
    // A time span as minutes, seconds and hundredths: "02:05.40".
    static std::string FormatTimeLeft(int64_t ticks);

    // ---- what the page went through, for the stand-in player and the checks
    struct Filled {
        ResultPageKind kind = ResultPageKind::Result;
        int reachedStage = 0;  // as passed in: the stage, or the session of time attack
        int area = 0;          // the area, or the floor of time attack, maze and fish game
        int maxStage = 0;
        int64_t finishTicks = 0;
        bool cleared = false;  // the header shows the area cleared (or the mode won)
        int experience = 0;
        std::vector<GameItemPtr> loot;
    };
    const Filled& filled() const { return filled_; }
    bool hasFill() const { return hasFill_; }
    bool showing() const { return showing_; }
    int timesShown() const { return timesShown_; }
    // The experience bar is filling now.
    bool expFilling() const { return fillStarted_ && !expFilled_; }
    // The experience bar has filled (and any level-up popup closed).
    bool expFilled() const { return expFilled_; }
    // The loot clip has played to its end: nothing more is revealed.
    bool lootRevealed() const { return lootRevealed_; }
    bool exited() const { return exited_; }
    int reachStage() const { return reachStage_; }
    int maxStage() const { return maxStage_; }
    int areaId() const { return areaId_; }
    int expToAdd() const { return expToAdd_; }
    int shownLevel() const { return lv_; }
    int starsGained() const { return stars_; }
    // The icons laid out in the loot grid, templates left out.
    int lootIconCount() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The page's template on `root`, with the page component `make` adds (a derived page's own).
    static void Lay(eng::GameObject& root, const std::function<QV_FailedResult*(eng::GameObject&)>& make);

    // Run-time state the variants share.
    int reachStage_ = 0;
    int areaId_ = 0;
    int maxStage_ = 0;
    std::vector<GameItemPtr> itemGained_;
    int lv_ = 1;
    int nextExp_ = 1;
    int currentExp_ = 1;
    int expToAdd_ = 1;
    int flowExp_ = 0;
    size_t t_ = 0;
    bool showLoot_ = false;

private:
    void Record(Filled filled);
    // Deletes the resume entry and ends the mission of the current mode handler.
    void EndMission(std::vector<GameItemPtr> gainItem);
    // Hides both bonus marks; the skill 92 raises the experience by a tenth.
    void ApplyExpSkillBonus();
    // The rune effect on account experience.
    static int WithRuneExpBonus(int gainedXP);
    void ShowBackgrounds(bool blue, bool purple, bool red, bool timeAttackBox);
    void ShowHeader(bool cleared);
    void BookProgress();
    void AddLootIcon(const GameItemPtr& item, bool rune);
    void Begin();

    Filled filled_;
    bool hasFill_ = false;
    bool showing_ = false;
    int timesShown_ = 0;
    bool paused_ = false;
    bool fillStarted_ = false;
    bool expFilled_ = false;
    bool waitingForLevelUp_ = false;
    bool lootPlayed_ = false;
    bool lootAsked_ = false;
    bool lootRevealed_ = false;
    bool exited_ = false;
    int stars_ = 0;
    std::vector<eng::Handle<eng::GameObject>> lootIcons_;

    static inline const bool resetWinnings_ = eng::StaticReset::Add([] { lastWinningExp = 0; });
};
