// The resume of an interrupted run: reading the snapshot when the start page opens, applying it
// while the battle map is set up, and throwing it away when the run is over.
#include <algorithm>
#include <filesystem>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/SaveResumeData.h"
#include "battle/session/ModeRules.h"
#include "platform/core/DurableFile.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileShape.h"
#include "data/profile/PlayerNotices.h"
#include "data/profile/SaveDataManager.h"

namespace {

// A snapshot is a few kilobytes; anything far larger or deeper was not written by the game.
constexpr eng::JsonLimits kSnapshotLimits{.maxBytes = 1024u * 1024u, .maxDepth = 16};

// The per-success amounts of the stage challenges, paid again for the saved counts.
constexpr float kAttackPerChallenge = 0.0125f;
constexpr float kAttackSpeedPerChallenge = 0.0035f;
constexpr float kCritChancePerChallenge = 0.7f;
constexpr float kCritDamagePerChallenge = 3.0f;

const eng::StoreEntrySetting& Entry() { return SaveDataManager::storeSettings().resume; }

// A snapshot that opened but cannot be trusted is kept beside the store as a copy, so nothing
// the player had is lost, and the entry goes so that it is not offered again.
void SetAsideSnapshot(const std::string& why) {
    eng::FileStore& store = SaveDataManager::Store();
    const std::filesystem::path file = store.Folder() / Entry().name;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        eng::Log::ErrorF("the run's snapshot cannot be resumed: {0}", why);
        return;
    }
    std::string error;
    auto kept = eng::KeepFileAside(file, true, error);
    if (!kept) {
        eng::Log::ErrorF("the run's snapshot cannot be resumed: {0}; it cannot be kept aside ({1}) and stays", why,
                         error);
        return;
    }
    store.DeleteEntry(Entry().name);
    eng::Log::ErrorF("the run's snapshot cannot be resumed: {0}; it is kept as '{1}'", why,
                     kept->filename().string());
}

}  // namespace

std::shared_ptr<OffLineSaveResumeClass> MapManager::LoadData() {
    // the store asks this of the snapshot and, when it is refused, of the one before it
    std::shared_ptr<OffLineSaveResumeClass> snapshot;
    const eng::ContentCheck check = [&snapshot](eng::ByteView content) -> std::optional<std::string> {
        snapshot.reset();
        eng::JsonParseResult parsed = eng::Json::Parse(eng::BytesToString(content), kSnapshotLimits);
        if (!parsed.Ok()) return parsed.error;
        if (!parsed.value->IsObject()) return std::string("it is no JSON object");
        if (ShapeVerdict shape = CheckRecordShape<OffLineSaveResumeClass>(*parsed.value); shape.refused)
            return "it is not shaped as a snapshot: " + shape.reason;
        auto read = std::make_shared<OffLineSaveResumeClass>();
        try {
            MyJsonConverter::JsonToClass(*read, *parsed.value);
        } catch (const std::exception& error) {
            return std::string("it does not fit the snapshot: ") + error.what();
        }
        if (auto problem = ResumeSnapshotCheck::Problem(*read)) return problem;
        snapshot = std::move(read);
        return std::nullopt;
    };
    eng::StoreResult<std::string> loaded = SaveDataManager::Store().LoadString(Entry().name, Entry().password, check);
    switch (loaded.status) {
        case eng::StoreStatus::Ok: break;
        case eng::StoreStatus::Missing: return nullptr;
        case eng::StoreStatus::Refused:
            // it opened but cannot be trusted, nor could the one before it
            SetAsideSnapshot(loaded.why);
            return nullptr;
        case eng::StoreStatus::WrongPassword:
        case eng::StoreStatus::Tampered:
        case eng::StoreStatus::Damaged:
            // the store has kept the unreadable file aside itself
            eng::Log::ErrorF("the run's snapshot cannot be read ({0}); no resume is offered",
                             eng::StoreStatusName(loaded.status));
            return nullptr;
        default:
            eng::Log::ErrorF("the run's snapshot cannot be read ({0}); no resume is offered",
                             eng::StoreStatusName(loaded.status));
            return nullptr;
    }
    if (loaded.restored) {
        eng::Log::WarningF("the run's snapshot could not be used ({0}); the one before it is resumed", loaded.why);
        PlayerNotices::Post(PlayerNotices::kLastSaveRestored);
    }
    return snapshot;
}

void MapManager::CheckResumeMissionData() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || !profile->saveResume) return;
    // the profile's copy can be edited as well as the entry, so it is checked again here
    if (auto problem = ResumeSnapshotCheck::Problem(*profile->saveResume)) {
        SetAsideSnapshot(*problem);
        profile->saveResume.reset();
        SaveDataManager::SaveUserProfile_Locally(true);
        return;
    }
    const OffLineSaveResumeClass s = *profile->saveResume;
    const bool towerRun = s.CurrentGameMode == MultiPlayMode::UnlimitedTower;
    const bool dead = towerRun ? (s.currentHp <= 0 && s.subCurrentHp <= 0) : s.currentHp <= 0;
    if (dead) {
        DelResumeSave();
        return;
    }
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;

    // copies: the battle's lists are cleared at every scene change
    BattleSkillManager::listOfSkill = s.listOfSkill;
    BattleSkillManager::listOfSkillInt = s.listOfSkillInt;
    BattleSkillManager::RefreshResumePassiveSkill();
    BattleSkillManager::RefreshAttackOnSatellite();

    BattleBase::killedEnemyInThisMission = s.killedEnemy;
    BattleBase::rewardItems = s.rewardItems;
    BattleBase::setRewardGold(s.RewardGold);
    BattleScreens::Get().SetupBattleLevel(s.lv);
    BattleBase::setCurrentBattleXP(s.CurrentBattleXP);
    if (BattleBase::instance) {
        auto& bosses = BattleBase::instance->thisRoundBoss;
        bosses.fill(0);
        std::copy_n(s.thisRoundBoss.begin(), std::min(s.thisRoundBoss.size(), bosses.size()), bosses.begin());
    }
    BattleSkillManager::extraLife = s.extraLife;
    BattleSkillManager::haveHp1Revive = s.Hp1Revive;
    BattleScreens::Get().SetGameOverCount(s.countDead);
    if (QV_SpecialMagicSkill* emblem = QV_SpecialMagicSkill::instance) emblem->SetValue(static_cast<int>(s._currentValue));
    BattleManager::isDarkMode = s.isDarkMode;
    BattleSkillManager::staticMaxHp = s.staticMaxHp;
    if (hero) {
        // the saved maximum already holds the skills' extra hit points, which the passives just
        // gave back: the base takes only the rest, so they are not counted twice
        hero->_baseHp = s.MaxHp - static_cast<float>(hero->extraHp);
        hero->currentHp = std::min(s.currentHp, hero->MaxHp());
    }
    BattleSkillManager::staticHpChallenge = s.hpChallengeTimes;
    BattleSkillManager::staticAttackChallenge = s.atkChallengeTimes;
    BattleSkillManager::staticAttackSpeedChallenge = s.asChallengeTimes;
    BattleSkillManager::staticCritChallenge = s.critChallengeTimes;
    BattleSkillManager::AddAttack(hero, static_cast<float>(s.atkChallengeTimes) * kAttackPerChallenge);
    BattleSkillManager::AddAttackSpeed(hero, static_cast<float>(s.asChallengeTimes) * kAttackSpeedPerChallenge);
    BattleSkillManager::AddCritical(static_cast<float>(s.critChallengeTimes) * kCritChancePerChallenge,
                                    static_cast<float>(s.critChallengeTimes) * kCritDamagePerChallenge);
    if (towerRun) ModeRules::Current().SetTowerHp(static_cast<int>(s.currentHp), static_cast<int>(s.subCurrentHp));
    if (hero) hero->RefreshHpBar();
    QV_PetHandler* pet = nullptr;
    if (BattleManager::instance && !BattleManager::instance->pets.empty()) pet = BattleManager::instance->pets.front().get();
    if (pet) {
        pet->currentHp = static_cast<float>(s.petHp);
        if (pet->currentHp <= 0) pet->SetPetDead();
    }
    // The snapshot stays until the resumed run writes its next one or ends: deleting it here
    // would lose the run to a crash before the first door, since nothing is saved until then.
    eng::Log::InfoF("the run continues at stage {0} of area {1}", s.SessionId, s.Area);
}

void MapManager::DelResumeSave() {
    if (UserProfile* profile = SaveDataManager::GetProfile()) profile->saveResume.reset();
    eng::StoreStatus status = SaveDataManager::Store().DeleteEntry(Entry().name);
    if (status != eng::StoreStatus::Ok)
        eng::Log::ErrorF("the run's snapshot could not be deleted ({0})", eng::StoreStatusName(status));
    SaveDataManager::SaveUserProfile_Locally(true);
}
