#pragma once
// The home scene "000001" as the player sees it: one canvas holding, back to front, the area
// backdrop, the pager with its five page holders (the missions page in the middle one), the top
// banner, the area selector, and the start page with the loader of the shared battle objects.
#include <string>
#include <vector>

namespace home_screen {

// The page holders of the pager, left to right; the missions page is the third.
inline constexpr int kPageCount = 5;
inline constexpr int kMissionsPage = 2;
// The shared battle objects the loader makes sure of before a run.
inline const std::vector<std::string> kSharedObjects = {"Player_Group", "BattleUI"};

// Builds the home screen in the active scene.
void Build();

}  // namespace home_screen
