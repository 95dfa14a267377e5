#pragma once
// The folder the game keeps its saves, preferences and log in must exist and take writes before
// anything is played: a game that plays on without one loses every save.
#include <filesystem>
#include <string>

namespace eng {

// Creates the folder (and its parents) when missing and proves it takes a file by writing and
// removing one. False with the reason in `error` when it cannot be made or written.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace eng
