/*
 * Copies the live battle into the profile's resume snapshot, writes that snapshot as JSON to a
 * store entry, and tests a snapshot field by field. SaveResumeData gathers the values and then
 * hands over to SaveData, which serialises whatever the profile holds. Problem returns a message
 * for the first field that fails, and SceneName runs Problem before it builds a name. The snapshot
 * object stays in the profile and is reused between saves, so a field skipped in one save keeps
 * its earlier value.
 */
#include "battle/session/SaveResumeData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/ModeRules.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/StaticReset.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "data/stages/AreaDesign.h"
#include "data/stages/StaticWaveData.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/SaveDataManager.h"

namespace {

// Bounds no run reaches: a field past one was not written by the game.
constexpr float kMaxHitPoints = 1e9f;
constexpr float kMaxGold = 1e10f;
constexpr int kMaxCount = 1000000;
constexpr int kMaxListLength = 1000;
constexpr int kMaxSkillId = 1000;
// Bounds Area in a tower snapshot, where SaveResumeData stores a map number instead of an area.
constexpr int kMaxTowerMap = 100000;
constexpr int kMaxChallenges = 100;
constexpr int kMaxBattleLevel = 1000;
constexpr float kMaxExtraLives = 100;

// Both bounds are inclusive, and NaN or infinity fails whatever the bounds.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

std::string Fail(const char* field, double value) { return eng::Format("{0} is out of range ({1})", field, value); }

// Area is tested first because the stage limit and the boss record below are both looked up by it.
std::optional<std::string> MainModeArea(const OffLineSaveResumeClass& s) {
    if (!ResumeSnapshotCheck::IsKnownArea(s.Area, s.isDarkMode))
        return eng::Format("Area {0} is no known {1}area", s.Area, s.isDarkMode ? "dark " : "");
    std::optional<int> last = s.isDarkMode ? QV_AreaDesign::MaxDarkStage(s.Area) : QV_AreaDesign::MaxStage(s.Area);
    if (!InRange(s.SessionId, 0, last.value_or(40))) return Fail("SessionId", s.SessionId);
    // the bosses of a run come from the area's own boss record
    const bossWave* record = StaticWaveData::GetBossData((s.isDarkMode ? 800100 : 800000) + s.Area);
    // 0 passes in every list, and without a boss record it is the only value that does.
    std::set<int> allowed{0};
    if (record) allowed.insert(record->randBoss.begin(), record->randBoss.end());
    for (int boss : s.thisRoundBoss)
        if (!allowed.count(boss)) return eng::Format("thisRoundBoss holds {0}, no boss of area {1}", boss, s.Area);
    return std::nullopt;
}

}  // namespace

// The two ranges differ: area 12 is known as a normal area and unknown as a dark one.
bool ResumeSnapshotCheck::IsKnownArea(int area, bool dark) { return area >= 1 && area <= (dark ? kDarkAreas : kNormalAreas); }

// Stops at the first failure, so later checks may rely on earlier ones. Only the two modes that
// SaveResumeData stores are accepted.
std::optional<std::string> ResumeSnapshotCheck::Problem(const OffLineSaveResumeClass& s) {
    const bool towerRun = s.CurrentGameMode == MultiPlayMode::UnlimitedTower;
    if (!towerRun && s.CurrentGameMode != MultiPlayMode::None)
        return eng::Format("CurrentGameMode {0} keeps no snapshot", static_cast<int>(s.CurrentGameMode));
    if (towerRun) {
        if (!InRange(s.Area, 0, kMaxTowerMap)) return Fail("Area", s.Area);
        if (!InRange(s.SessionId, 0, kMaxCount)) return Fail("SessionId", s.SessionId);
        // Tower bosses are checked by count alone; their ids are not compared with any boss
        // record.
        if (s.thisRoundBoss.size() > 4) return Fail("thisRoundBoss length", static_cast<double>(s.thisRoundBoss.size()));
    } else {
        if (s.thisRoundBoss.size() > 4) return Fail("thisRoundBoss length", static_cast<double>(s.thisRoundBoss.size()));
        if (auto problem = MainModeArea(s)) return problem;
    }
    // Must come before currentHp, which uses MaxHp as its upper limit: with MaxHp 500 a currentHp
    // of 501 is refused.
    if (!InRange(s.MaxHp, 1.0f, kMaxHitPoints)) return Fail("MaxHp", s.MaxHp);
    if (!InRange(s.currentHp, 0.0f, s.MaxHp)) return Fail("currentHp", s.currentHp);
    if (!InRange(s.subCurrentHp, 0.0f, kMaxHitPoints)) return Fail("subCurrentHp", s.subCurrentHp);
    if (!InRange(s.staticMaxHp, 0.0f, kMaxHitPoints)) return Fail("staticMaxHp", s.staticMaxHp);
    if (!InRange(s.lv, 0, kMaxBattleLevel)) return Fail("lv", s.lv);
    if (!InRange(s.killedEnemy, 0, kMaxCount)) return Fail("killedEnemy", s.killedEnemy);
    if (!InRange(s.RewardGold, 0.0f, kMaxGold)) return Fail("RewardGold", s.RewardGold);
    if (!InRange(s.CurrentBattleXP, 0, kMaxCount * 100)) return Fail("CurrentBattleXP", s.CurrentBattleXP);
    if (!InRange(s.extraLife, 0.0f, kMaxExtraLives)) return Fail("extraLife", s.extraLife);
    // -1: a second revive is still open to a hero whose runes grant one
    if (!InRange(s.countDead, -1, kMaxCount)) return Fail("countDead", s.countDead);
    if (!InRange(s._currentValue, 0.0f, QV_SpecialMagicSkill::kLargestCharge)) return Fail("_currentValue", s._currentValue);
    for (int n : {s.hpChallengeTimes, s.atkChallengeTimes, s.asChallengeTimes, s.critChallengeTimes})
        if (!InRange(n, 0, kMaxChallenges)) return Fail("a challenge counter", n);
    // Lengths come before the loops so that an oversized list is refused without being walked. The
    // message gives the longer length: 3 and 1200 report 1200.
    if (s.listOfSkill.size() > kMaxListLength || s.listOfSkillInt.size() > kMaxListLength)
        return Fail("the skill list length", static_cast<double>(std::max(s.listOfSkill.size(), s.listOfSkillInt.size())));
    for (int id : s.listOfSkillInt)
        if (!InRange(id, 1, kMaxSkillId)) return Fail("a skill id", id);
    for (const BattleSkill& skill : s.listOfSkill) {
        // a taken skill's record keeps Id 0; only pool entries carry their id there
        if (!InRange(skill.Id, 0, kMaxSkillId)) return Fail("a skill record's Id", skill.Id);
        if (!InRange(static_cast<int>(skill.mainSkillType), 0, kMaxSkillId))
            return Fail("a skill record's mainSkillType", static_cast<int>(skill.mainSkillType));
    }
    if (s.rewardItems.size() > kMaxListLength) return Fail("the reward list length", static_cast<double>(s.rewardItems.size()));
    for (const auto& [itemId, amount] : s.rewardItems) {
        // An entry must give at least one item, so an amount of 0 fails even for a known id.
        if (!InRange(amount, 1, kMaxCount)) return eng::Format("rewardItems gives {0} of item {1}", amount, itemId);
        if (!StaticWeaponData::GetItemById(itemId)) return eng::Format("rewardItems holds the unknown item {0}", itemId);
    }
    if (!InRange(s.petHp, 0, static_cast<int>(kMaxHitPoints))) return Fail("petHp", s.petHp);
    return std::nullopt;
}

// Tower runs get no name. Normal area 5 gives "800005" and dark area 5 gives "800105".
std::optional<std::string> ResumeSnapshotCheck::SceneName(const OffLineSaveResumeClass& s) {
    if (s.CurrentGameMode != MultiPlayMode::None || Problem(s)) return std::nullopt;
    return std::to_string((s.isDarkMode ? 800100 : 800000) + s.Area);
}

// Fills the snapshot and stores it at once. The early returns leave both the profile's snapshot
// and the store entry as they were.
void BattleKillEnemyModeHandler::SaveResumeData() {
    auto* hub = BattleManager::instance;
    if (!hub) return;  // no battle, no run to keep
    const MultiPlayMode mode = hub->CurrentGameMode;
    if (mode != MultiPlayMode::None && mode != MultiPlayMode::UnlimitedTower) return;
    if (MapManager::isResumeMission || MapManager::runLeft) return;
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("the run's snapshot cannot be kept: there is no profile");
        return;
    }
    if (!profile->saveResume) profile->saveResume = std::make_shared<OffLineSaveResumeClass>();
    OffLineSaveResumeClass& s = *profile->saveResume;
    // copies, never the live lists: clearing the battle's skills at a scene change must not
    // empty a snapshot that is saved later with the profile
    s.listOfSkill = BattleSkillManager::listOfSkill;
    s.listOfSkillInt = BattleSkillManager::listOfSkillInt;
    s.killedEnemy = BattleBase::killedEnemyInThisMission;
    s.rewardItems = BattleBase::rewardItems;
    s.RewardGold = BattleBase::RewardGold();
    if (std::optional<int> level = BattleScreens::Get().BattleLevel()) s.lv = *level;
    s.CurrentBattleXP = BattleBase::CurrentBattleXP();
    if (BattleBase::instance)
        s.thisRoundBoss.assign(BattleBase::instance->thisRoundBoss.begin(), BattleBase::instance->thisRoundBoss.end());
    s.staticMaxHp = BattleSkillManager::staticMaxHp;
    // Without a hero, MaxHp and the main mode's currentHp keep what the last save left in them.
    DetectorHandler* hero = hub->player.get();
    if (hero) s.MaxHp = hero->MaxHp();
    s.extraLife = BattleSkillManager::extraLife;
    s.Hp1Revive = BattleSkillManager::haveHp1Revive;
    s.countDead = BattleScreens::Get().GameOverCount();
    if (QV_SpecialMagicSkill* emblem = QV_SpecialMagicSkill::instance) s._currentValue = emblem->_currentValue;
    s.isDarkMode = BattleManager::isDarkMode;
    s.hpChallengeTimes = BattleSkillManager::staticHpChallenge;
    s.atkChallengeTimes = BattleSkillManager::staticAttackChallenge;
    s.asChallengeTimes = BattleSkillManager::staticAttackSpeedChallenge;
    s.critChallengeTimes = BattleSkillManager::staticCritChallenge;
    // Only the first pet is kept, and the cast drops the fraction: 57.9 is stored as 57.
    if (!hub->pets.empty() && hub->pets.front()) s.petHp = static_cast<int>(hub->pets.front()->currentHp);
    s.CurrentGameMode = mode;
    // A tower run takes both health values and its map from the mode's own state, not from the
    // hero; MaxHp above still comes from the hero.
    if (mode == MultiPlayMode::UnlimitedTower) {
        const ModeRules::TowerState tower = ModeRules::Current().Tower();
        s.Area = tower.nextRandMap;
        s.currentHp = tower.mainCurrentHp;
        s.subCurrentHp = tower.subCurrentHp;
    } else {
        s.Area = BattleManager::missionFloorNumber;
        if (hero) s.currentHp = hero->currentHp;
    }
    // Stores the stage before the current one but never goes below the number already held: at
    // stage 8 with 5 held it becomes 7, at stage 3 with 7 held it stays 7.
    s.SessionId = std::max(BattleManager::missionSessionId - 1, s.SessionId);
    SaveData();
}

// Can run on its own: it reads nothing from the battle, only the snapshot already in the profile.
void BattleKillEnemyModeHandler::SaveData() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !profile->saveResume) return;
    const eng::StoreEntrySetting& entry = SaveDataManager::storeSettings().resume;
    std::string text;
    // Serialising happens before the store is touched, so an exception here leaves the stored
    // entry unchanged.
    try {
        text = MyJsonConverter::ClassToJson(*profile->saveResume).Print();
    } catch (const std::exception& error) {
        eng::Log::ErrorF("the run's snapshot has no saved form: {0}", error.what());
        return;
    }
    eng::StoreStatus status = SaveDataManager::Store().SaveString(entry.name, text, entry.password);
    // Failure is only logged; the profile's copy keeps the new values and the caller is not told.
    if (status != eng::StoreStatus::Ok)
        eng::Log::ErrorF("the run's snapshot was not written ({0}); the last one stays", eng::StoreStatusName(status));
}
