#pragma once
// The player's saved game in the platform's game services. On a desktop those are the engine's
// local layer: saved games kept in a folder of the data folder, standing for the platform's
// saved games, with their metadata and cover image.
#include <filesystem>

#include "platform/services/GameServices.h"

class QV_CloudSaveManager {
public:
    // The one slot the game keeps its saved game in.
    static constexpr const char* kSavedGameName = "Brivane_Save01";
    // The folder of the data folder that holds the saved games.
    static constexpr const char* kFolderName = "SavedGames";

    // Makes the game services client with saved games in the data folder's saved-games folder,
    // dated by the game clock, and logs what it set up. Once set up, a later call keeps it.
    static void Setup();
    // The client once set up, else null.
    static eng::GameServices* Services();
    static std::filesystem::path Folder();
};
