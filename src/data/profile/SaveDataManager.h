#pragma once
// Owns the one current profile: makes a new player's profile, loads the saved one at start-up,
// and writes it back at once or one second after the last request, so that a burst of changes
// ends in a single write. The saved form is the JSON text of the whole UserProfile in the
// encrypted entry "savedGames" of the file store in the data folder (entry name and password
// are store settings).
//
// A save that cannot be read (wrong password, tampered or damaged file, text that does not
// parse or does not fit the profile) gives a new player's profile, as a missing one does, but
// the old file is first kept aside as "savedGames.bad-<time>" and the log says so. While it
// cannot be kept aside, no save replaces it. Before that, the save before it (the previous
// version the store keeps beside the entry) is tried: when it reads, it is the profile, the log
// says so and the player is told once by a pending notice (PlayerNotices).
//
// Delayed saves are delayed calls of the tween scheduler on real time: a frozen game (time
// scale 0) still saves, while pausing every tween holds the save back until they resume. A
// delayed save that ends without having run (cancelled by other code, or the manager
// destroyed) is written at once instead, so a change is never dropped.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/StoreSettings.h"
#include "data/profile/UserProfile.h"

class SaveDataManager final : public eng::Behaviour {
public:
    // The live manager, or null.
    static SaveDataManager* instance;
    // Held around each write of the entry (serialising and storing), never across a wait.
    static std::mutex locker;
    // The tween id of the pending delayed save, 0 when none.
    static int id;

    // The current profile, or null before the first load or creation.
    std::shared_ptr<UserProfile> gameSaveProfile;

    // The current profile of the live manager; null when there is none.
    static UserProfile* GetProfile();
    static SaveDataManager* GetInstance() { return instance; }
    std::shared_ptr<UserProfile> GetProfileInternal() const { return gameSaveProfile; }
    void SetProfile(std::shared_ptr<UserProfile> userProfile) { UpdateProfileInternal(std::move(userProfile)); }
    // Replaces the current profile without saving.
    static void UpdateUserProfile(std::shared_ptr<UserProfile> profile);
    void UpdateProfileInternal(std::shared_ptr<UserProfile> profile);

    // A new player's profile, made current, with a delayed save requested.
    static std::shared_ptr<UserProfile> CreateNewProfile(const std::string& safety_parameter = {});
    // Saves now, or one second after the last delayed request.
    static void SaveUserProfile_Locally(bool _delaySave);
    // Stamps the save time and writes the entry; a failure is logged and leaves the profile in
    // memory (with its new stamp) and the file on disk as they were.
    static void SaveProfileFunction();
    // Writes the current profile under the lock; throws on any failure.
    static void SaveInternal(const std::string& password, const std::string& filePath);
    // Loads the saved profile (null when there is none or it cannot be read) and makes it current.
    static void LoadUserProfile_Locally();
    static std::shared_ptr<UserProfile> LoadUserProfile_Locally_Password(const std::string& password);
    // The save folder with a trailing "/": the data folder on every platform, since a game's
    // own install folder may not be writable.
    static std::string SaveFilePath();
    // Replaces the profile by a new player's profile (saved one second later) and repairs it.
    static void DelProfile();

    // Each writes the device preferences to disk; the arguments are not stored.
    static void SaveUserLogin(const std::string& UID, const std::string& pass, const std::string& supportId);
    static void SaveSupportIdOnly(const std::string& supportId);
    static void DeleteLogin();

    // The store's settings: entry names and passwords (the built-in values unless overridden)
    // and the store's own parameters. Changing them takes effect from the next save or load.
    static const eng::StoreSettings& storeSettings();
    static void SetStoreSettings(eng::StoreSettings settings);
    // The file store of the data folder, shared by every entry the game keeps there.
    static eng::FileStore& Store();
    static bool HasPendingSave() { return id != 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ScheduleDelayedSave();
};
