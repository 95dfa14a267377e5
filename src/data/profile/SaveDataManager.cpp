/*
 * Holds the current profile, writes it to an encrypted or plain entry of a file store as JSON
 * text, and reads it back. A save request either runs SaveProfileFunction at once or waits in a
 * delayed call that does the same; SaveInternal then converts and stores the profile. Loading lets
 * the store check each candidate by parsing it, and installs the result. SaveState is shared by
 * both paths: a load may set its flag, and later saves obey it. Store settings must be in place
 * before the first load or save that relies on them.
 */
#include "data/profile/SaveDataManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "data/settings/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/core/DurableFile.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "data/rules/CharacterDNAUtils.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/PlayerNotices.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/QV_TimeUtils.h"

SaveDataManager* SaveDataManager::instance = nullptr;
std::mutex SaveDataManager::locker;
// Id of the delayed save that is waiting, 0 when there is none. Callbacks compare it with their
// own id to learn whether they still count.
int SaveDataManager::id = 0;

namespace {

constexpr float kSaveDelaySeconds = 1.0f;
constexpr int kHeroRecordKey = 1;
constexpr int kNewHeroItemSlots = 50;

struct SaveState {
    eng::StoreSettings settings;
    // Made by StoreFor when first needed, and dropped when the settings change.
    std::unique_ptr<eng::FileStore> store;
    // an unreadable save that could not be kept aside: saves must not replace it
    bool unreadableNotKept = false;
    eng::TweenHandle pending;
};

// Function-local statics create the state at first use and register its reset once, whichever
// caller comes first.
SaveState& State() {
    static SaveState state;
    static const bool registered = eng::StaticReset::Add([] {
        State() = SaveState{};
        SaveDataManager::instance = nullptr;
        SaveDataManager::id = 0;
    });
    (void)registered;
    return state;
}

std::filesystem::path FolderOf(const std::string& filePath) {
    std::filesystem::path folder(filePath);
    // A path that ends in a slash has no file name, so "/data/app/" becomes "/data/app". Without
    // this the folder would differ from the one Store() passes, and StoreFor would rebuild the
    // store whenever saves and loads alternate.
    if (!folder.has_filename()) folder = folder.parent_path();
    return folder;
}

eng::FileStore& StoreFor(const std::filesystem::path& folder) {
    SaveState& state = State();
    // The returned reference lasts until another folder is asked for or the settings are replaced,
    // since either destroys this store.
    if (!state.store || state.store->Folder() != folder) {
        state.store = std::make_unique<eng::FileStore>(folder, state.settings.store);
    }
    return *state.store;
}

// Keeps a copy of the save file that could not be read; true when there is nothing to keep or
// the copy was made.
bool KeepUnreadableSave(const char* why) {
    SaveState& state = State();
    const std::filesystem::path file = SaveDataManager::Store().Folder() / state.settings.profile.name;
    std::error_code exists;
    if (!std::filesystem::exists(file, exists)) {
        state.unreadableNotKept = false;
        return true;
    }
    std::string error;
    auto kept = eng::KeepFileAside(file, true, error);
    if (!kept) {
        // From now on SaveInternal refuses to write, and calls this function again on each save
        // until a copy succeeds.
        state.unreadableNotKept = true;
        Debug::LogErrorFormat("The saved profile cannot be read ({0}) and cannot be kept aside ({1}); it is "
                              "not replaced until it can be",
                              why, error);
        return false;
    }
    state.unreadableNotKept = false;
    Debug::LogErrorFormat("The saved profile cannot be read ({0}); a new profile starts and the old save is "
                          "kept as '{1}'",
                          why, kept->filename().string());
    return true;
}

// A failed write is logged under the caller's name and not thrown further, so the login functions
// below need no handling of their own.
void FlushPreferences(const char* caller) {
    try {
        eng::PlayerPrefs::Save();
    } catch (const std::exception& error) {
        Debug::LogErrorFormat("{0}: the device preferences were not written: {1}", caller, error.what());
    }
}

}  // namespace

// ---- the component -------------------------------------------------------------------------

void SaveDataManager::Awake() { instance = this; }

void SaveDataManager::Start() {
    if (SettingsApplier* applier = SettingsApplier::Current()) applier->InitPrefSetting();
}

void SaveDataManager::OnDestroy() {
    if (id != 0) {
        // the delayed call ends with this object: write the pending change now
        id = 0;
        // id is already 0 here, so the kill hook of the old call would see a mismatch and return
        // without a second save.
        State().pending = {};
        SaveProfileFunction();
    }
    // Cleared last, because SaveProfileFunction above finds the profile through instance.
    if (instance == this) instance = nullptr;
}

// ---- the current profile -------------------------------------------------------------------

UserProfile* SaveDataManager::GetProfile() { return instance ? instance->gameSaveProfile.get() : nullptr; }

void SaveDataManager::UpdateUserProfile(std::shared_ptr<UserProfile> profile) {
    if (instance == nullptr) {
        Debug::LogError("UpdateUserProfile: there is no save manager to hold the profile");
        return;
    }
    instance->UpdateProfileInternal(std::move(profile));
}

void SaveDataManager::UpdateProfileInternal(std::shared_ptr<UserProfile> profile) {
    gameSaveProfile = std::move(profile);
    // Passes the member, as the parameter has been moved from. The pointer may be null after a
    // load that found no usable save.
    ProfileView::SetCurrent(gameSaveProfile);
}

// Builds the starting profile, installs it as the current one and requests a delayed save. Without
// a manager the profile is still returned, but it is neither held nor saved, and both failures are
// logged.
std::shared_ptr<UserProfile> SaveDataManager::CreateNewProfile(const std::string& safety_parameter) {
    (void)safety_parameter;
    auto profile = std::make_shared<UserProfile>();
    profile->userCoin = 0;
    profile->userGem = 0;
    profile->userLv = 1;
    profile->userExp = 0;
    profile->userIntroStep = -11;
    profile->playerEnergy = 20;
    profile->playerEnergyMax = 20;
    profile->userCountDown.emplace(1, -1);
    // The stored creation time lies ten days before the game clock's now: a profile made on the
    // 20th is dated the 10th.
    profile->userCreateAccountTime = QV_TimeUtils::GetTimeNow().AddDays(-10).ticks;
    profile->facebookId.clear();
    profile->facebookEmail.clear();
    profile->userSettingMap.emplace(7700, 7701);
    profile->userSettingMap.emplace(7701, 1);
    profile->userMissionData.emplace(1, 0);
    profile->stageReward.emplace(1, 0);
    profile->veskoStartPackStage = VeskoStartPackStage::None;
    profile->isNewUser = true;

    UserWarrior hero = CharacterDNAUtils::GenerateDNA(1, 1);
    hero.warriorLastPosition = 0;
    hero.warriorCurrentHp = hero.warriorMaxHp;
    hero.warriorMaxItemSlot = kNewHeroItemSlots;
    // The hero is moved into the map, so later changes must go through stored; hero itself is no
    // longer usable. The map is new, so the emplace surely inserts.
    UserWarrior& stored = profile->userWarriorMap.emplace(kHeroRecordKey, std::move(hero)).first->second;
    for (int slot = 0; slot < 3; ++slot) stored.warriorWeaponSlot.emplace(slot, 0);
    stored.warriorEquipSlot.emplace(EquipmentType::CombatItem, 1);

    // Installing comes before saving, because the save takes its profile from instance and not
    // from this local pointer.
    UpdateUserProfile(profile);
    SaveUserProfile_Locally(true);
    return profile;
}

void SaveDataManager::DelProfile() {
    // The stored entry is not erased here. The new profile replaces it when the delayed save runs,
    // and the check runs after the new profile is installed.
    CreateNewProfile();
    ProfileChecker::CheckProfile();
}

// ---- saving --------------------------------------------------------------------------------

void SaveDataManager::SaveUserProfile_Locally(bool _delaySave) {
    if (!_delaySave) {
        SaveProfileFunction();
        return;
    }
    if (instance == nullptr) {
        // nothing could run the delayed call; the save fails now as it would then
        SaveProfileFunction();
        return;
    }
    instance->ScheduleDelayedSave();
}

void SaveDataManager::ScheduleDelayedSave() {
    // a newer delayed save replaces the pending one, so a burst of changes writes once
    const int previous = id;
    // id is zeroed before the cancel so that the old hook stays quiet. With call 7 waiting, id
    // becomes 0, Cancel(7) fires the hook, 0 differs from 7 and it returns; otherwise it would
    // report a foreign cancellation and save at once.
    id = 0;
    if (previous != 0) eng::Tween::Cancel(previous);

    eng::TweenHandle handle = eng::Tween::DelayedCall(this, kSaveDelaySeconds, [] {
        // Zeroed before the save, so that a kill hook fired when the finished call is removed does
        // not save a second time.
        id = 0;
        State().pending = {};
        SaveProfileFunction();
    });
    if (!handle.valid()) {
        Debug::LogWarning("The tween scheduler has no room for the delayed save; the profile is saved now");
        SaveProfileFunction();
        return;
    }
    const int mine = handle.id();
    // Unscaled time lets the delay run out even while game time is slowed or stopped. The hook
    // catches a kill from elsewhere, which would otherwise lose the pending change.
    handle.SetUpdate(eng::UpdateTime::Unscaled).OnKill([mine] {
        if (id != mine) return;  // it ran, or a newer request replaced it
        id = 0;
        State().pending = {};
        Debug::LogWarning("The delayed profile save was cancelled by other code; the profile is saved now");
        SaveProfileFunction();
    });
    // From here on the hook recognises this call as the one that is waiting.
    id = mine;
    State().pending = handle;
}

void SaveDataManager::SaveProfileFunction() {
    // The save time is set before the profile is turned into text, so that it can be part of the
    // same write. With no profile this is skipped, and SaveInternal throws the error that is
    // logged below.
    if (GetProfile() != nullptr) {
        HalvoUtils::SetCountDownValue(QV_CountItem::Save_SaveTime, QV_TimeUtils::GetTimeNow().ticks);
    }
    // Standard exceptions end here as a log entry, since the callers include timer callbacks and
    // OnDestroy. A caller therefore gets no sign that a save failed.
    try {
        SaveInternal(State().settings.profile.password, SaveFilePath());
    } catch (const std::exception& error) {
        Debug::LogError(std::string("Saving the profile failed: ") + error.what());
    }
}

void SaveDataManager::SaveInternal(const std::string& password, const std::string& filePath) {
    // Held through the conversion and the write, so saves run one at a time. The mutex is not
    // recursive: nothing called below may start another save on this thread.
    std::lock_guard lock(locker);
    const UserProfile* profile = GetProfile();
    if (profile == nullptr) throw std::runtime_error("there is no profile to save");
    SaveState& state = State();
    // An earlier load left an unreadable file that has no copy yet. Each save tries the copy again
    // and goes on only when it succeeds, so the sole copy of the old data is not overwritten.
    if (state.unreadableNotKept && !KeepUnreadableSave("kept from an earlier load")) {
        throw std::runtime_error("the saved profile that could not be read is not kept aside yet, so it is not "
                                 "replaced");
    }
    const std::string text = ProfileToJsonText(*profile);
    const eng::StoreStatus status = StoreFor(FolderOf(filePath)).SaveString(state.settings.profile.name, text, password);
    if (status != eng::StoreStatus::Ok) {
        throw std::runtime_error(std::string("the store did not write the entry (") + eng::StoreStatusName(status) +
                                 ")");
    }
}

// ---- loading -------------------------------------------------------------------------------

void SaveDataManager::LoadUserProfile_Locally() {
    std::shared_ptr<UserProfile> profile = LoadUserProfile_Locally_Password(State().settings.profile.password);
    if (instance == nullptr) {
        Debug::LogError("LoadUserProfile_Locally: there is no save manager to hold the profile");
        return;
    }
    // A null result is installed too: after a missing or unreadable save GetProfile() returns null
    // until a profile is created or set.
    instance->UpdateProfileInternal(std::move(profile));
}

std::shared_ptr<UserProfile> SaveDataManager::LoadUserProfile_Locally_Password(const std::string& password) {
    SaveState& state = State();
    // Each load judges the file afresh; just the KeepUnreadableSave calls below can set the flag
    // again.
    state.unreadableNotKept = false;
    // the store asks this of the save and, when it is refused, of the save before it; the last
    // accepted one is the profile
    ProfileReadResult read;
    // (a save of the wrong shape is refused by the reader itself and treated as an unreadable one)
    const eng::ContentCheck check = [&read](eng::ByteView content) -> std::optional<std::string> {
        // read in place: the text is the largest thing the load holds
        read = ProfileFromJsonText(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
        if (!read.profile) return read.error;
        return std::nullopt;
    };
    // the profile is what the check read; the entry's bytes need no copy as text
    eng::StoreResult<eng::Bytes> entry = Store().LoadBytes(state.settings.profile.name, password, check);
    // The outcomes differ in who preserves the file. Missing has nothing to keep, the next three
    // were handled by the store, and Refused and all other statuses are kept aside here, which may
    // block later saves. All of them return null.
    switch (entry.status) {
        case eng::StoreStatus::Ok:
            break;
        case eng::StoreStatus::Missing:
            return nullptr;
        case eng::StoreStatus::WrongPassword:
        case eng::StoreStatus::Tampered:
        case eng::StoreStatus::Damaged:
            // the store has kept the file aside and named it in the log
            Debug::LogErrorFormat("The saved profile cannot be read ({0}); a new profile starts and the old save "
                                  "is kept aside",
                                  eng::StoreStatusName(entry.status));
            return nullptr;
        case eng::StoreStatus::Refused:
            // the entry opened, but its text is no profile
            KeepUnreadableSave(entry.why.c_str());
            return nullptr;
        default:
            KeepUnreadableSave(eng::StoreStatusName(entry.status));
            return nullptr;
    }
    if (entry.restored) {
        Debug::LogWarningFormat("The saved profile could not be used ({0}); the save before it is restored and "
                                "the unreadable one is kept aside",
                                entry.why);
        PlayerNotices::Post(PlayerNotices::kLastSaveRestored);
    }
    return read.profile;
}


// The trailing slash marks the path as a folder; FolderOf takes it off again before the store is
// looked up.
std::string SaveDataManager::SaveFilePath() { return eng::Application::persistentDataPath().string() + "/"; }

// ---- store settings and preferences ------------------------------------------------------------

const eng::StoreSettings& SaveDataManager::storeSettings() { return State().settings; }

void SaveDataManager::SetStoreSettings(eng::StoreSettings settings) {
    SaveState& state = State();
    state.settings = std::move(settings);
    // The old store was built with the old settings, so the next StoreFor must make a new one.
    // References obtained from Store() earlier are invalid after this.
    state.store.reset();
}

eng::FileStore& SaveDataManager::Store() { return StoreFor(eng::Application::persistentDataPath()); }

void SaveDataManager::SaveUserLogin(const std::string& UID, const std::string& pass, const std::string& supportId) {
    (void)UID;
    (void)pass;
    (void)supportId;
    // None of the three arguments is stored. The call just writes out preferences that were set
    // before it.
    FlushPreferences("SaveUserLogin");
}

void SaveDataManager::SaveSupportIdOnly(const std::string& supportId) {
    (void)supportId;
    FlushPreferences("SaveSupportIdOnly");
}

void SaveDataManager::DeleteLogin() { FlushPreferences("DeleteLogin"); }
