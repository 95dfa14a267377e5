#pragma once
// The player's saved game in the platform's game services. On a desktop those are the engine's
// local layer: saved games kept in a folder of the data folder, standing for the platform's
// saved games, with their metadata and cover image.
#include <filesystem>
#include <memory>

#include "platform/services/GameServices.h"

class UserProfile;

class QV_CloudSaveManager {
public:
    // The one slot the game keeps its saved game in, unless the slot setting names another.
    static constexpr const char* kSavedGameName = "Brivane_Save01";
    // The profile's stamp of its last platform saved game.
    static constexpr int kSaveTimeCountDown = 12002;
    // "Your saved game has been loaded."
    static constexpr int kLoadedText = 110044;
    // "This saved game cannot be loaded."
    static constexpr int kCannotLoadText = 250000;
    // "The saved game was not written."
    static constexpr int kCannotSaveText = 250001;
    // The folder of the data folder that holds the saved games.
    static constexpr const char* kFolderName = "SavedGames";

    // Makes the game services client with saved games in the data folder's saved-games folder,
    // dated by the game clock, and logs what it set up. Once set up, a later call keeps it.
    static void Setup();
    // The client once set up, else null.
    static eng::GameServices* Services();
    static std::filesystem::path Folder();

    // Signs in when needed, reads the saved game and opens the overwrite check with it (no copy
    // when there is none or it does not pass as a profile).
    static void CloudSave();
    // The same, keeping the checked copy for CoverSave, and opens the load confirmation.
    static void CloudLoad();
    // Stamps the save time, saves locally and writes the profile to the slot with its metadata
    // and the page's cover, then closes the overwrite dialog. False when nothing was written.
    static bool CloudSaveNow();
    // Replaces the profile by the copy CloudLoad read (after keeping the local one aside), saves
    // it and tells the player. Without a good copy nothing changes.
    static bool CoverSave();
    // The copy CloudLoad read and accepted, or null.
    static std::shared_ptr<UserProfile> CachedCopy();

    // The saved game's description: the level and the areas reached.
    static std::string Description(const UserProfile& profile);
};
