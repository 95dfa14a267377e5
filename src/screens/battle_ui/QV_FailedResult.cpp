/*
 * Fills the result page for each battle mode, books the run's rewards and leads the player out. A
 * Fill method resets the page, ends the mission, books kills, items and coins, and prepares the
 * experience bar. Show then plays the reveal, whose event or a fallback timer starts the
 * experience fill; the fill's end books the experience and leads, through the level-up popup if a
 * level was gained, to the loot. Exit goes home or opens the go-on popup. The flags reset in Begin
 * keep the clip events and the timers from running a step twice.
 */
#include "screens/battle_ui/QV_FailedResult.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/content/RuneData.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_PlayerExp.h"
#include "data/services/MyDataAnalytics.h"
#include "data/stages/StaticFirstClearAreaReward.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Clock.h"
#include "platform/tween/Tween.h"
#include "screens/battle_ui/QV_AAA_DirectGoNextArea.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/battle_ui/QV_SelectDrawTreasureBox.h"
#include "screens/home/QV_NewAreaReward.h"
#include "screens/home/QV_PopupUnlockSkill.h"
#include "screens/home/VersioningCheck.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/pages/QV_AccountLevelUp.h"
#include "screens/pages/RuneBagIcon.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/ui/SuperCanvasScaler.h"

namespace {

constexpr int kLastArea = 14;
constexpr int kDarkOpeningArea = 4;
constexpr int kTreasureSlots = 4;
// The season of the battle pass: a week from its Monday.
constexpr int64_t kSeasonTicks = 7LL * 24 * 3600 * eng::kTicksPerSecond;

// An unset handle is skipped, so the Fill methods can address each widget without checking it
// first.
void Shown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <typename T>
void Shown(const eng::Handle<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
void Write(const eng::Handle<FontPro>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// The search goes on behind the inserted text, so a replacement that contains the placeholder is
// not replaced again. `what` must not be empty: an empty text is found at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool SkillTaken(MainSkillType skill) {
    const auto& taken = BattleSkillManager::listOfSkillInt;
    return std::find(taken.begin(), taken.end(), static_cast<int>(skill)) != taken.end();
}

// Without a battle manager this gives None, the same value that FillData and Exit take for the
// main mode.
MultiPlayMode CurrentMode() {
    return BattleManager::instance ? BattleManager::instance->CurrentGameMode : MultiPlayMode::None;
}

}  // namespace

QV_FailedResult* QV_FailedResult::instance() { return on_demand::Instance<QV_FailedResult>(); }

QV_FailedResult* QV_FailedResult::Live() { return on_demand::Live<QV_FailedResult>(); }

void QV_FailedResult::Awake() {
    QV_PopBase::Awake();
    // the steps the page's clips call by name
    RegisterMessage("FailedResult_Pause", [this](const eng::MessageArg&) { MiddleBreak(); });
    RegisterMessage("PlayLootResult", [this](const eng::MessageArg&) { PlayLootResult(); });
    RegisterMessage("ShowLootList", [this](const eng::MessageArg&) { ShowLootList(); });
    // Takes over lootPlayed_ instead of plain true, so an event that fires before the loot was
    // started does not count as a finished reveal.
    RegisterMessage("LootRevealed", [this](const eng::MessageArg&) { lootRevealed_ = lootPlayed_; });
}

void QV_FailedResult::OnDestroy() {
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

// ---- common steps

void QV_FailedResult::Record(Filled filled) {
    // Keeps the arguments of the last fill. FillData later corrects the cleared mark, which it can
    // work out only after clamping the stage.
    filled_ = std::move(filled);
    hasFill_ = true;
}

// The page can be filled more than once, so whatever the last run left behind goes here: the fill
// and loot flags, the position in the item list, the stars and the icons. lastWinningExp has to
// return to 0 because a run without coins never writes it, and the coin label would repeat the old
// sum.
void QV_FailedResult::Begin() {
    lastWinningExp = 0;
    flowExp_ = 0;
    t_ = 0;
    fillStarted_ = false;
    expFilled_ = false;
    waitingForLevelUp_ = false;
    lootPlayed_ = false;
    lootAsked_ = false;
    lootRevealed_ = false;
    exited_ = false;
    stars_ = 0;
    for (auto& icon : lootIcons_)
        if (icon) eng::Object::Destroy(icon.get());
    lootIcons_.clear();
}

// Once the rewards are being booked the run must not be resumed, so its resume save goes first.
// The page takes over the item list, which addsetItemGain and NextLoot read later.
void QV_FailedResult::EndMission(std::vector<GameItemPtr> gainItem) {
    MapManager::DelResumeSave();
    if (BattleBase::instance) BattleBase::instance->SetOnMission(false);
    itemGained_ = std::move(gainItem);
}

// The rune value is a fraction added to 1 and the product is cut to a whole number: 101 points
// with a value of 0.5 give 151.5 and so 151.
int QV_FailedResult::WithRuneExpBonus(int gainedXP) {
    return static_cast<int>(static_cast<float>(gainedXP) *
                            (1.0f + BattleRulesView::RuneValue(RuneAffectType::CharacterExp_Percent)));
}

// Works on expToAdd_, so the caller sets that first. It also hides the coin bonus tag, so it has
// to run before addsetItemGain, which may show that tag again. The tenth comes on top of a rune
// bonus already included: 100 becomes 110, and 15 becomes 16.
void QV_FailedResult::ApplyExpSkillBonus() {
    Shown(expBouns, false);
    Shown(coinBouns, false);
    if (SkillTaken(MainSkillType::PiratesEsteem)) {
        expToAdd_ = static_cast<int>(static_cast<float>(expToAdd_) * 1.1f);
        Shown(expBouns, true);
        Write(expBouns, "+10%");
    }
}

void QV_FailedResult::ShowBackgrounds(bool blue, bool purple, bool red, bool timeAttackBox) {
    Shown(blueBG, blue);
    Shown(purpleBG, purple);
    Shown(redBG, red);
    Shown(TimeAttackBox, timeAttackBox);
}

void QV_FailedResult::ShowHeader(bool cleared) {
    Shown(Clear_Rect, cleared);
    Shown(ClearTick, cleared);
    Shown(Fail_Rect, !cleared);
}

// The quarter sine wave rises fastest at the start: stage 10 of 20 gives 70.7 - 1, shown as 70,
// and the last stage gives 99. Stage 0 would give -1, which FillData avoids by counting at least
// one stage.
float QV_FailedResult::BeatPercent(int reachStage, int maxStage) {
    if (maxStage <= 0) return 0.0f;
    const float angle = static_cast<float>(reachStage) * (std::numbers::pi_v<float> / 2.0f) / static_cast<float>(maxStage);
    // nearbyint rounds half to even under the default rounding mode
    return std::nearbyint(std::sin(angle) * 100.0f - 1.0f);
}

// Whole numbers print without decimals, so 70 gives "70". For 12.5, one digit reads back as 10 and
// two as 12, so the loop stops at three with "12.5". Nine significant digits are enough for any
// finite float, which bounds the loop.
std::string QV_FailedResult::FormatFigure(float value) {
    if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
    // the shortest decimals that read back as the same float
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

// Minutes, seconds and hundredths: 125.5 seconds are 12550 hundredths and give "02:05.50".
// Negative times show as zero, and the minutes wrap at 60, so a full hour reads as zero again.
std::string QV_FailedResult::FormatTimeLeft(int64_t ticks) {
    const int64_t hundredths = std::max<int64_t>(0, ticks) / (eng::kTicksPerSecond / 100);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld.%02lld", static_cast<long long>(hundredths / 6000 % 60),
                  static_cast<long long>(hundredths / 100 % 60), static_cast<long long>(hundredths % 100));
    return buffer;
}

// The bounds belong to the higher rating: exactly 120 seconds left is two stars, 119.9 is one.
int QV_FailedResult::TimeAttackStars(double secondsLeft) {
    if (secondsLeft >= 180.0) return 3;
    if (secondsLeft >= 120.0) return 2;
    if (secondsLeft >= 60.0) return 1;
    return 0;
}

// Has to be asked before BookProgress raises the stored stage, or no run would count as a record.
// Reaching the stored stage again is no record; an area without an entry is one.
bool QV_FailedResult::setisNewRecord(int area, int stage) const {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return false;
    // a run is measured against the progress of its own kind of area
    const auto& progress = BattleManager::isDarkMode ? profile->userDarkMissionData : profile->userMissionData;
    const auto entry = progress.find(area);
    return entry == progress.end() || entry->second < stage;
}

// ---- the main mode

void QV_FailedResult::FillData(int reachStage, int areaId, int maxStage, int gainedXP,
                               std::vector<GameItemPtr> gainItem) {
    // The item list is copied into the record here and moved away by EndMission below, so this
    // call has to come first.
    Record({ResultPageKind::Result, reachStage, areaId, maxStage, 0, false, gainedXP, gainItem});
    Begin();
    const bool dark = BattleManager::isDarkMode;
    ShowBackgrounds(!dark, dark, false, false);
    EndMission(std::move(gainItem));
    expToAdd_ = WithRuneExpBonus(gainedXP);
    ApplyExpSkillBonus();

    // The count passed in runs one ahead of the stages credited: with 20 stages, 8 credits 7, and
    // 21 credits 20, which is a clear. The upper clamp keeps a larger count from storing a stage
    // the area does not have.
    maxStage_ = maxStage;
    // a death in the first stage still counts that stage
    reachStage_ = std::min(std::max(1, reachStage - 1), maxStage);
    areaId_ = areaId;
    const bool mainMode = CurrentMode() == MultiPlayMode::None;
    QV_AchievementPage::AddAchievement(QV_AchievementType::TotalStagePass, reachStage_);

    const bool cleared = reachStage_ >= maxStage_;
    // Record stored false above because the result was not known yet.
    filled_.cleared = cleared;
    ShowHeader(cleared);
    if (!cleared) {
        Write(fail, ReplaceAll(ReplaceAll(GameLanguageManager::GetStringById(kFailTextId), "<VALUE2>",
                                          std::to_string(areaId_)),
                               "<VALUE1>", std::to_string(reachStage_)));
        Shown(newRecord, setisNewRecord(areaId_, reachStage_));
    } else {
        MyDataAnalytics::SendLevelPass();
        Shown(newRecord, false);
        Write(title, ReplaceAll(GameLanguageManager::GetStringById(kClearTextId), "<VALUE>", std::to_string(areaId_)) + "!");
    }
    Write(reachStageLabel, std::to_string(reachStage_));
    Shown(beatLine, true);
    Write(beatLine, ReplaceAll(GameLanguageManager::GetStringById(kBeatTextId), "<PERCENT>",
                               FormatFigure(BeatPercent(reachStage_, maxStage_))));

    // Shown before the items are booked, because addsetItemGain hides the box again for a list of
    // one entry or none.
    Shown(Loots_Rect, true);
    addCampaign();
    addsetItemGain();
    resetExp();

    // A negative intro step marks the tutorial run: it is presented as cleared however far it got,
    // and it books no area progress. Its items and kills were already booked above.
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile && profile->userIntroStep < 0) {
        Shown(beatLine, false);
        Shown(ClearTick, true);
        Shown(Clear_Rect, true);
        Shown(title, true);
        Shown(Fail_Rect, false);
        Write(title, GameLanguageManager::GetStringById(kTutorialTextId));
    } else if (profile && mainMode) {
        // only a run of the main mode moves the areas on; another mode ending here (a death in
        // the hit-box game) books its coins and loot and nothing of the areas
        BookProgress();
    }
    SaveDataManager::SaveUserProfile_Locally(true);
}

// Needs a profile, and needs the next area to be in userMissionData already, because the skill
// lookup uses the map's size. With areas 1 to 3 open, clearing 3 adds 4 first and the lookup asks
// for 4. The flags are only raised here, never lowered.
void QV_FailedResult::RaiseNewAreaFlags(int area) {
    const UserProfile& profile = *SaveDataManager::GetProfile();
    if (!StaticBattleSkill::GetUnlockSkillWithArea(static_cast<int>(profile.userMissionData.size())).empty())
        QV_PopupUnlockSkill::isUnlockNewSkill = true;
    switch (area) {
        case 1: VersioningCheck::isPopupRaid = true; break;
        case 2: VersioningCheck::isPopupOfflineReward = true; break;
        case 3: VersioningCheck::isPopupLuckyWalk = VersioningCheck::isPopupRunes = true; break;
        case 4: VersioningCheck::isPopupEvent = VersioningCheck::isPopupDarkArea = true; break;
        default: break;
    }
    if (StaticFirstClearAreaReward::normalFirstClearReward().contains(area)) VersioningCheck::isNewArea = true;
    QV_NewAreaReward::area = area;
    QV_NewAreaReward::isDark = false;
}

// The caller has checked that a profile exists. Dark and normal runs go through the same steps on
// their own maps, chosen by reference, so the writes land in the profile that FillData saves
// afterwards.
void QV_FailedResult::BookProgress() {
    UserProfile& profile = *SaveDataManager::GetProfile();
    const bool dark = BattleManager::isDarkMode;
    auto& progress = dark ? profile.userDarkMissionData : profile.userMissionData;
    auto& reward = dark ? profile.stageDarkReward : profile.stageReward;
    const int area = areaId_;
    auto [entry, added] = progress.try_emplace(area, reachStage_);
    // A worse run leaves the stored stage alone: with 12 stored, reaching 9 keeps 12.
    if (entry->second < reachStage_) entry->second = reachStage_;

    if (reachStage_ >= maxStage_) {
        progress[area] = reachStage_;
        // try_emplace leaves an existing entry as it is, so clearing the area again does not reset
        // the next area's reward state.
        reward.try_emplace(area + 1, 0);
        // With six normal and six dark areas open, clearing dark area 6 opens nothing; once a
        // seventh normal area is open, clearing it again opens dark area 7.
        if (dark) {
            // the next dark area opens only while fewer dark than normal areas are open
            if (profile.userMissionData.size() > profile.userDarkMissionData.size())
                progress.try_emplace(area + 1, 0);
        } else {
            // The flags go up only when the next area is opened for the first time, so a replay of
            // a cleared area announces nothing.
            if (!progress.contains(area + 1)) {
                progress.emplace(area + 1, 0);
                RaiseNewAreaFlags(area);
            }
            // Clearing this normal area opens the first dark one. Replaying it keeps the dark
            // progress already made, since existing entries stay.
            if (area == kDarkOpeningArea) {
                profile.stageDarkReward.try_emplace(1, 0);
                profile.userDarkMissionData.try_emplace(1, 0);
            }
            if (area == kLastArea) VersioningCheck::isComingSoon = true;
        }
    } else {
        MyDataAnalytics::SendLevelFail();
    }
    QV_AchievementPage::SetAchievement(QV_AchievementType::StageLv, 0);
    // Failed runs add to the score too: area 5 with 12 stages credited adds 60. The product is
    // formed in 64 bits, so it cannot overflow before the sum is clamped.
    profile.mySimRanking.score = StaticHelper::ClampedAdd(profile.mySimRanking.score,
                                                          static_cast<int64_t>(areaId_) * reachStage_, INT32_MIN);
}

// ---- the special modes

void QV_FailedResult::FillFishGameData(int floorId, bool isClear, int gainedXP, std::vector<GameItemPtr> gainItem) {
    Record({ResultPageKind::FishGame, 0, floorId, 0, 0, isClear, gainedXP, gainItem});
    Begin();
    const bool dark = BattleManager::isDarkMode;
    ShowBackgrounds(!dark, dark, false, false);
    EndMission(std::move(gainItem));
    expToAdd_ = WithRuneExpBonus(gainedXP);
    ApplyExpSkillBonus();
    Shown(beatLine, false);
    Shown(newRecord, false);
    Shown(Loots_Rect, true);
    // The fail banner carries this mode's text whether or not the floor was cleared; isClear goes
    // only into the record.
    ShowHeader(false);
    Write(fail, GameLanguageManager::GetStringById(kFishGameTextId));
    Write(reachStageLabel, std::to_string(BattleManager::missionSessionId));
    addCampaign();
    addsetItemGain();
    resetExp();
    SaveDataManager::SaveUserProfile_Locally(true);
}

void QV_FailedResult::FillMazeData(int mazeFloorId, bool isClear, int gainedXP, std::vector<GameItemPtr> gainItem) {
    Record({ResultPageKind::Maze, 0, mazeFloorId, 0, 0, isClear, gainedXP, gainItem});
    Begin();
    Shown(blueBG, true);
    Shown(purpleBG, false);
    Shown(TimeAttackBox, false);
    EndMission(std::move(gainItem));
    // Unlike the main mode, the maze does not apply the rune's experience bonus; the skill bonus
    // still follows.
    expToAdd_ = gainedXP;
    ApplyExpSkillBonus();
    ShowHeader(isClear);
    if (isClear)
        Write(title, GameLanguageManager::GetStringById(241039));
    else
        Write(fail, GameLanguageManager::GetStringById(241040));
    Write(reachStageLabel, std::to_string(mazeFloorId));
    Write(beatLine, ReplaceAll(GameLanguageManager::GetStringById(kBeatTextId), "<PERCENT>", "87"));
    addCampaign();
    addsetItemGain();
    resetExp();
    SaveDataManager::SaveUserProfile_Locally(true);
}

void QV_FailedResult::FillTimeAttackData(int floorId, int sessionId, int64_t finishTicks, int gainedXP,
                                         std::vector<GameItemPtr> gainItem) {
    Record({ResultPageKind::TimeAttack, sessionId, floorId, 0, finishTicks, false, gainedXP, gainItem});
    Begin();
    ShowBackgrounds(false, true, false, true);
    EndMission(std::move(gainItem));
    expToAdd_ = gainedXP;
    ApplyExpSkillBonus();
    ShowHeader(true);
    Write(title, GameLanguageManager::GetStringById(kTimeAttackTitleTextId));
    Write(reachStageLabel, std::to_string(sessionId - 1));

    // Despite its name, finishTicks is the time left on the clock: more of it earns more stars and
    // a better best time.
    const double seconds = static_cast<double>(finishTicks) / static_cast<double>(eng::kTicksPerSecond);
    for (auto& star : TimeAttacStarGreen) Shown(star, false);
    stars_ = TimeAttackStars(seconds);
    // The array runs from the highest rating down: three stars light entry 0, one star lights
    // entry 2, and without a star they all stay hidden.
    if (stars_ > 0) Shown(TimeAttacStarGreen[3 - stars_], true);

    UserProfile* profile = SaveDataManager::GetProfile();
    const double milliseconds = static_cast<double>(finishTicks) / (static_cast<double>(eng::kTicksPerSecond) / 1000.0);
    // A run with no time left sets no best time. The first result of a floor is stored as it is,
    // and later ones replace it only when more time was left.
    if (profile && milliseconds > 0) {
        auto [best, added] = profile->timeAttackBestMilliSec.try_emplace(floorId, milliseconds);
        if (!added && milliseconds > best->second) best->second = milliseconds;
    }
    MyDataAnalytics::SendDailyTimeEventResult(static_cast<int>(seconds), floorId, sessionId);
    Write(beatLine, GameLanguageManager::GetStringById(kTimeLeftTextId) + FormatTimeLeft(finishTicks));
    addCampaign();
    addsetItemGain();
    resetExp();

    // Looks for the lowest free slot from 0 to 3 and stops at the first one. Without a profile
    // slot 0 counts as free.
    int freeSlot = -1;
    for (int slot = 0; slot < kTreasureSlots && freeSlot < 0; ++slot)
        if (!profile || !profile->treasureBoxSlot.contains(slot)) freeSlot = slot;
    eng::Handle<QV_FailedResult> self = this;
    // The delayed call gets its own copy, because Begin may have reset stars_ for another fill by
    // the time it runs.
    const int stars = stars_;
    if (freeSlot >= 0) {
        // the blocker keeps the page from being left before the choice opens
        Shown(superBlock2, true);
        eng::Tween::DelayedCall(this, kTreasureBoxDelay, [self, stars] {
            QV_SelectDrawTreasureBox::instance()->SetupData(stars);
            if (self) Shown(self->superBlock2, false);
        });
    } else {
        eng::Tween::DelayedCall(this, kTreasureBoxDelay, [] {
            if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kSlotsFullTextId);
        });
    }
    if (profile)
        profile->mySimRanking.score = StaticHelper::ClampedAdd(
            profile->mySimRanking.score, static_cast<int64_t>(floorId) * sessionId * 2, INT32_MIN);
    SaveDataManager::SaveUserProfile_Locally(true);
}

void QV_FailedResult::FillUnlimitedTowerData(int reachStage, int areaId, int maxStage, int gainedXP,
                                             std::vector<GameItemPtr> gainItem) {
    Record({ResultPageKind::UnlimitedTower, reachStage, areaId, maxStage, 0, false, gainedXP, gainItem});
    Begin();
    if (BattleManager::instance && BattleManager::instance->player) {
        BattleManager::instance->player->isBuffInvincible = true;
        BattleManager::instance->player->isInvincible = true;
    }
    ShowBackgrounds(false, false, true, false);
    EndMission(std::move(gainItem));
    expToAdd_ = WithRuneExpBonus(gainedXP);
    ApplyExpSkillBonus();
    areaId_ = areaId;
    // The tower takes the floor as passed, without the main mode's step back by one.
    reachStage_ = reachStage;
    Shown(Clear_Rect, false);
    Shown(ClearTick, false);
    Write(reachStageLabel, std::to_string(reachStage_));
    Shown(fail, false);
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        // A reference into the profile: raising it changes the stored best directly, and the save
        // at the end keeps it. Every mode other than UTTower uses the other tower's record.
        int& best = QV_UnlimitedTower::mode == EventMode::UTTower ? profile->unlimitedTowerFloor : profile->XmasTowerFloor;
        const bool record = best < reachStage_;
        if (record) best = reachStage_;
        Shown(newRecord, record);
    }
    // The share is measured against 500 floors: floor 250 shows 50.
    const float beat = static_cast<float>(reachStage_) / 500.0f * 100.0f;
    Write(beatLine, ReplaceAll(GameLanguageManager::GetStringById(kBeatTextId), "<PERCENT>", FormatFigure(beat)));
    Shown(Loots_Rect, true);
    addCampaign();
    addsetItemGain();
    resetExp();
    SaveDataManager::SaveUserProfile_Locally(true);
}

// ---- booking

void QV_FailedResult::addCampaign() {
    const int kills = BattleBase::killedEnemyInThisMission;
    const int nextTier = QV_BattlePass::GetCurrentTier() + 1;
    const int need = QV_BattlePass::GetTierReq(1);
    // The kills already held and this run's are added up for the check: 90 held and 15 new reach a
    // requirement of 100. A requirement of zero or less sends no report.
    if (need > 0 && QV_BattlePass::GetCureentKill() + kills >= need) {
        const int64_t seasonEnd = QV_BattlePass::GetLastMondayTick() + kSeasonTicks;
        const int64_t left = (seasonEnd - QV_TimeUtils::GetTimeNow().ticks) / eng::kTicksPerSecond;
        // The time left in the season is sent in seconds, and a season already over counts as 0.
        MyDataAnalytics::SendPlayerRankUp(static_cast<double>(std::max<int64_t>(0, left)), nextTier);
    }
    QV_AchievementPage::AddAchievement(QV_AchievementType::Campaign_Normal, kills);
}

// Makes one cell in the grid and changes no inventory; the booking is up to the caller. Runes get
// their own icon type, while an item icon can ask for the next loot through onCallNext.
void QV_FailedResult::AddLootIcon(const GameItemPtr& item, bool rune) {
    eng::GameObject* made = nullptr;
    if (rune) {
        RuneBagIcon::RegisterTemplate();
        made = eng::Resources::LoadTemplate(RuneBagIcon::kTemplatePath).Instantiate(grid.get());
        if (auto* icon = made->GetComponent<RuneBagIcon>()) icon->SetupData(RuneData(item->itemId, RarityType::Worn), {});
    } else {
        QV_ItemIcon::RegisterTemplate();
        made = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate(grid.get());
        if (auto* icon = made->GetComponent<QV_ItemIcon>()) {
            eng::Handle<QV_FailedResult> self = this;
            // Set before Setup, so the callback is in place whatever the icon does from then on.
            icon->onCallNext = [self] {
                if (self) self->NextLoot();
            };
            icon->Setup(item);
        }
    }
    // the grid places the cells; their pictures are drawn at the cells' own size
    const float shrink = kLootCell / kIconCell;
    made->transform()->SetLocalScale({shrink, shrink, 1});
    made->SetActive(true);
    // Remembered so that Begin can destroy the cells before the next run's loot is shown.
    lootIcons_.emplace_back(made);
    if (!rune && Loots_Rect) Loots_Rect->doThis();
}

// Books the list into the profile: runes into the bag, coins into the balance, everything else
// into the inventory. It must run once per fill, since a second call would pay everything again.
void QV_FailedResult::addsetItemGain() {
    showLoot_ = false;
    // With a single entry the box is hidden, but that entry is still booked below.
    if (itemGained_.size() <= 1) Shown(Loots_Rect, false);
    for (const GameItemPtr& item : itemGained_) {
        if (!item) continue;
        switch (item->itemType) {
            case ItemType::EquipRune:
                // One rune is booked per entry, always at the lowest step used here, Worn, and its
                // icon is built with the same rarity so that both agree.
                AddLootIcon(item, true);
                QV_AchievementPage::AddAchievement(QV_AchievementType::CollectRune_Common, 1);
                InventoryDataManager::AddNewRuneToBag(item->itemId, RarityType::Worn);
                break;
            case ItemType::Coin: {
                int coins = item->carryNumber;
                // The flat bonus comes before the percentage: 200 coins become 300 and then 330,
                // where the other order would give 320. With both skills taken, the tag ends up
                // showing "+10%".
                if (SkillTaken(MainSkillType::Optimistic)) {
                    coins += 100;
                    Shown(coinBouns, true);
                    Write(coinBouns, "+100");
                }
                if (SkillTaken(MainSkillType::PiratesEsteem)) {
                    coins = static_cast<int>(static_cast<float>(coins) * 1.1f);
                    Shown(coinBouns, true);
                    Write(coinBouns, "+10%");
                }
                // Despite its name this holds coins; the coin label below shows it with the
                // bonuses included.
                lastWinningExp = coins;
                StaticHelper::AddOrReduceCoin(coins);
                break;
            }
            default:
                showLoot_ = true;
                AddLootIcon(item, false);
                InventoryDataManager::AddItemToInventory(item->itemId, item->carryNumber, item->itemRarity);
                break;
        }
    }
    Write(coin, "+" + std::to_string(lastWinningExp));
}

// ---- the experience fill

void QV_FailedResult::resetExp() {
    // The profile still holds the level and experience from before this run, because the gain is
    // booked only when the fill ends. The bar can therefore start from the old state.
    const UserProfile* profile = SaveDataManager::GetProfile();
    lv_ = std::max(1, profile ? profile->userLv : 1);
    nextExp_ = QV_PlayerExp::NextExp(lv_);
    currentExp_ = profile ? profile->userExp : 0;
    flowExp_ = 0;
    setExp(0);
}

// `gain` is the whole amount filled so far, not a step, and flowExp_ holds the cost of the levels
// already passed. From 80 of 100, a gain of 50 makes 130: this call still draws a full bar, then
// adds 100 to flowExp_ and raises the level, and the next call shows 30. Each call passes one
// level at most.
void QV_FailedResult::setExp(float gain) {
    const float shown = static_cast<float>(currentExp_) + gain - static_cast<float>(flowExp_);
    // At least 1, because the bar divides by it.
    nextExp_ = std::max(1, QV_PlayerExp::NextExp(lv_));
    Write(exp, std::to_string(static_cast<long long>(std::nearbyint(shown))) + "/" + std::to_string(nextExp_));
    Write(level, std::to_string(lv_));
    if (expBar) expBar->SetFillAmount(std::clamp(shown / static_cast<float>(nextExp_), 0.0f, 1.0f));
    if (shown >= static_cast<float>(nextExp_)) {
        flowExp_ += nextExp_;
        ++lv_;
    }
}

void QV_FailedResult::playExp() {
    if (fillStarted_) return;
    fillStarted_ = true;
    SoundHandler::Play("MenuEffect/GetEXP", 1.0f);
    eng::Handle<QV_FailedResult> self = this;
    eng::Tween::Value(0.0f, static_cast<float>(expToAdd_), kExpFillSeconds,
                      [self](float value) {
                          if (self) self->setExp(value);
                      })
        .SetLink(this)
        .OnComplete([self] {
            if (!self) return;
            // the last step's wrap shows at once: the bar and level end where the profile does
            self->setExp(static_cast<float>(self->expToAdd_));
            // Only here does the profile receive the experience; until now the bar counted on its
            // own copies. The result is the number of levels gained, which decides whether the
            // popup comes before the loot.
            const int levels = QV_PlayerExp::AddPlayerExp(self->expToAdd_);
            if (levels <= 0)
                self->ShowLootOrBeat();
            else
                self->ShowUpgrade(levels);
            // Saved after the branch above, so the gems that ShowUpgrade pays are included.
            SaveDataManager::SaveUserProfile_Locally(true);
        });
}

void QV_FailedResult::MiddleBreak() {
    // Both the clip's event and the timer from Show arrive here. Without this check the later one
    // could pause the reveal again after the fill had ended, and nothing would resume it.
    if (fillStarted_) return;
    Ani_Pause();
    playExp();
}

void QV_FailedResult::Ani_Pause() {
    paused_ = true;
    // Speed 0 holds each clip at its current time, so Ani_Resume goes on from there instead of
    // starting over.
    if (AnotherAni)
        for (eng::AnimationState* state : AnotherAni->states()) state->set_speed(0.0f);
}

void QV_FailedResult::Ani_Resume() {
    paused_ = false;
    if (AnotherAni)
        for (eng::AnimationState* state : AnotherAni->states()) state->set_speed(1.0f);
}

void QV_FailedResult::ShowUpgrade(int levels) {
    Shown(itemRef, false);
    if (Loots_Rect) Loots_Rect->doThis();
    // Several levels gained at once are paid together and share one popup.
    const int gems = levels * kGemsPerLevel;
    const UserProfile* profile = SaveDataManager::GetProfile();
    const int newLevel = profile ? profile->userLv : lv_;
    StaticHelper::AddOrReduceGem(gems);
    // The popup, when it is one of the game's popups, brings this page back when it goes; a
    // popup that does not open leaves nothing to wait for.
    const int layerBefore = QV_PopBase::LatestLayer();
    waitingForLevelUp_ = true;
    QV_PopBase::lastCaller = this;
    // The profile has already been raised, so the old level is counted back: two levels gained and
    // a level of 7 now show 5 to 7.
    QV_AccountLevelUp::Show(newLevel - levels, newLevel);
    QV_SoundUtils::PlaySucceedLong();
    MyDataAnalytics::SendPlayerLevelUp();
    if (QV_PopBase::LatestLayer() == layerBefore) {
        // Cleared only while it still names this page, so a caller set by someone else in the
        // meantime is kept.
        if (QV_PopBase::lastCaller.get() == this) QV_PopBase::lastCaller = nullptr;
        ShowLootOrBeat();
    }
}

void QV_FailedResult::Resume() {
    QV_PopBase::Resume();
    // The page may also be resumed when the loot is not waiting for it. The flag lets only the
    // level-up case through, and ShowLootOrBeat lowers it at once, so a second resume does
    // nothing.
    if (waitingForLevelUp_) ShowLootOrBeat();
}

void QV_FailedResult::ShowLootOrBeat() {
    waitingForLevelUp_ = false;
    // Has to be set before PlayLootResult is called, which would otherwise just note the request
    // and return.
    expFilled_ = true;
    Ani_Resume();
    Shown(itemRef, false);
    Shown(runeRef, false);
    if (Loots_Rect) Loots_Rect->doThis();
    // the reveal's own event plays the loot; a reveal that asked early, ended, or never comes
    // leaves it to the page
    if (lootAsked_ || !AnotherAni || !AnotherAni->isPlaying()) {
        PlayLootResult();
        return;
    }
    eng::Handle<QV_FailedResult> self = this;
    // If the clip's event plays the loot first, lootPlayed_ turns this late call into nothing.
    eng::Tween::DelayedCall(this, kLootFallbackSeconds, [self] {
        if (self) self->PlayLootResult();
    });
}

void QV_FailedResult::PlayLootResult() {
    // the loot comes after the experience: an event reached before the fill ends waits for it
    if (lootPlayed_) return;
    if (!expFilled_) {
        lootAsked_ = true;
        return;
    }
    lootPlayed_ = true;
    // Without a loot clip there is nothing to wait for, so the reveal counts as done at once; with
    // one, the clip's LootRevealed message reports it.
    if (animations && animations->GetState(kLootClip))
        animations->Play(kLootClip);
    else
        lootRevealed_ = true;
}

void QV_FailedResult::ShowLootList() { NextLoot(); }

void QV_FailedResult::NextLoot() {
    // One call works through all entries that are left, so later calls from an icon add nothing.
    // t_ moves on before any icon is made: if an icon calls back while the loop runs, the nested
    // call continues with the next entry instead of repeating this one.
    while (t_ < itemGained_.size()) {
        const GameItemPtr& item = itemGained_[t_];
        ++t_;
        if (!item) continue;
        if (item->qv_itemType == QV_ItemType::NotAvailable) {
            AddLootIcon(item, false);
        } else {
            // One icon per unit: a carry number of 3 makes three icons, and 0 makes none.
            for (int unit = 0; unit < item->carryNumber; ++unit) AddLootIcon(item, item->itemType == ItemType::EquipRune);
        }
    }
}

int QV_FailedResult::lootIconCount() const {
    int count = 0;
    // Icons destroyed in the meantime leave empty handles in the list and are not counted.
    for (const auto& icon : lootIcons_) count += icon ? 1 : 0;
    return count;
}

// ---- showing and leaving

void QV_FailedResult::Show() {
    showing_ = true;
    ++timesShown_;
    QV_PopBase::Show();
    if (AnotherAni) AnotherAni->Play();
    // the reveal's event starts the fill; a reveal without it leaves it to the page
    eng::Handle<QV_FailedResult> self = this;
    // If the reveal's event has already started the fill, MiddleBreak ignores this call.
    eng::Tween::DelayedCall(this, kFillFallbackSeconds, [self] {
        if (self) self->MiddleBreak();
    });
}

void QV_FailedResult::Exit() {
    if (exited_) return;
    // the treasure-box choice is still to open
    if (superBlock2 && superBlock2->activeSelf()) return;
    // Set only after the blocker check, so a press refused there does not use up the one exit and
    // a later press still works.
    exited_ = true;
    UserProfile* profile = SaveDataManager::GetProfile();
    const int introStep = profile ? profile->userIntroStep : 0;
    // Past the intro, a failed run or one of a special mode goes home, and a cleared main run is
    // offered the next area. Otherwise the intro step is set to 0 and the same area is offered
    // again.
    if (introStep > 0 || BattleManager::missionSessionId >= kTutorialSessionLimit) {
        if (reachStage_ < maxStage_ || CurrentMode() != MultiPlayMode::None) {
            // The mark is static and would otherwise carry over into the next battle.
            BattleManager::isGameOver = false;
            if (QV_BattleUI_Display::instance && QV_BattleUI_Display::instance->animationObject)
                QV_BattleUI_Display::instance->animationObject->SetActive(true);
            GameResourceStartManager::HideDontDestroy();
            if (SoundHandler::backgourdMusic) SoundHandler::backgourdMusic->set_clip(nullptr);
            if (MapManager::instance)
                MapManager::instance->TeleportFloor(MapManager::MenuUI);
            else
                eng::Log::Error("the result page cannot go home: the shared objects have no map loader");
        } else {
            QV_AAA_DirectGoNextArea::instance()->Setup(areaId_ + 1);
        }
    } else {
        if (profile) profile->userIntroStep = 0;
        QV_AAA_DirectGoNextArea::instance()->Setup(areaId_);
    }
}

// A shorter fill than the others: it leaves the resume save, the mission state and the kill count
// untouched. It does not save either; the profile is written when the experience fill ends.
void QV_FailedResult::FillMerryXMasData(int gainedXP, std::vector<GameItemPtr> gainItem) {
    Record({ResultPageKind::MerryXMas, 0, 0, 0, 0, true, gainedXP, gainItem});
    Begin();
    Shown(title, false);
    Shown(fail, false);
    Shown(newRecord, false);
    Shown(beatLine, false);
    itemGained_ = std::move(gainItem);
    expToAdd_ = gainedXP;
    ApplyExpSkillBonus();
    Shown(Loots_Rect, true);
    addsetItemGain();
    resetExp();
}
