#pragma once
// The home scene "000001" as the player sees it: one canvas holding, back to front, the area
// backdrop, the pager with its five pages (the missions page in the middle one) and its tab bar, the top
// banner, the area selector, and the start page with the loader of the shared battle objects.
#include <string>
#include <vector>

class HomeTab;
namespace eng {
class Transform;
}

namespace home_screen {

// The page holders of the pager, left to right; the missions page is the third.
inline constexpr int kPageCount = 5;
inline constexpr int kMissionsPage = 2;
// The shared battle objects the loader makes sure of before a run.
inline const std::vector<std::string> kSharedObjects = {"Player_Group", "BattleUI"};

// The tab bar along the bottom edge, in canvas units; the pages sit above it.
inline constexpr float kTabBarHeight = 96.0f;
inline constexpr const char* kTabBarName = "HomeTabBar";
// The titles of the tab buttons, left to right.
inline constexpr int kTabTitleIds[kPageCount] = {940001, 940002, 940003, 940004, 940005};

// The pager over `parent`: a sideways scroll view above the tab bar whose content holds the
// five pages side by side, each as wide as the view, the missions page in view; each page is
// made into its holder.
HomeTab* BuildPager(eng::Transform* parent);

// Builds the home screen in the active scene.
void Build();

}  // namespace home_screen
