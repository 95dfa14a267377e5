#pragma once
// A home screen's missions page, area selector and backdrop over a new player's profile, with
// small landscapes of its own for every area of both modes, and a start page whose loader has
// nothing to load: what the page's tests press on.
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "battle/session/BattleManager.h"
#include "data/profile/ProfileChecker.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/MissionPageLayout.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionAreaSelector.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/GameResourceStartManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/ProfileWorld.h"

namespace testing_support {

// The fixture landscape of an area: an object named after its path with one marker child.
inline void RegisterFixtureLandscape(int area, bool dark) {
    const std::string path = QV_MapLandscape::LandscapePath(area, dark);
    eng::Resources::RegisterTemplate(path, [](eng::GameObject& root) { eng::GameObject::Create("Hill", root.transform()); });
    eng::Sprites::Register(path, eng::Sprites::Placeholder(eng::Color::white(), std::to_string(area), 8));
}

inline void RegisterFixtureLandscapes() {
    for (int area = 1; area <= 14; ++area) RegisterFixtureLandscape(area, false);
    for (int area = 1; area <= 10; ++area) RegisterFixtureLandscape(area, true);
}

// Normal areas 1..count reached, each with a best stage of 12.
inline void ReachAreas(UserProfile& profile, int count) {
    profile.userMissionData.clear();
    for (int area = 1; area <= count; ++area) profile.userMissionData[area] = 12;
}

inline void ReachDarkAreas(UserProfile& profile, int count) {
    profile.userDarkMissionData.clear();
    for (int area = 1; area <= count; ++area) profile.userDarkMissionData[area] = 5;
}

class MissionPageWorld {
public:
    // `withTexts`: the language table is loaded before the page is built, as the home scene
    // finds it.
    explicit MissionPageWorld(bool withTexts = false) {
        if (withTexts) GameLanguageManager::InitText();
        ProfileChecker::CheckProfile();
        BattleManager::isDarkMode = false;
        RegisterFixtureLandscapes();
        eng::GameObject* canvas = eng::GameObject::Create("HomeCanvas");
        popup_layout::MakeCanvas(*canvas, 0);
        backdrop = mission_page::BuildBackdrop(popup_layout::Stretch("BackdropHolder", canvas->transform()));
        page = mission_page::BuildMissionPanel(popup_layout::Stretch("PageHolder", canvas->transform()));
        selector = mission_page::BuildAreaSelector(popup_layout::Stretch("SelectorHolder", canvas->transform()), page);
        auto* loader = eng::GameObject::Create("Loader")->AddComponent<GameResourceStartManager>();
        loader->listOfPrefab.clear();
        login = eng::GameObject::Create("Login")->AddComponent<UILoginPage>();
        login->resourceStartManager = loader;
        // the start page prepares the home screen on its first frame: the page opens its area
        world.tw.RunFrames(1);
    }

    UserProfile& profile() { return *world.profile; }
    TestWorld& tw() { return world.tw; }
    // The area's name as the backdrop names its landscape copy.
    std::string ShownLandscape() const {
        if (!backdrop->currentLandscape) return "none";
        std::string name = backdrop->currentLandscape->name();
        if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
        return name;
    }

    ProfileWorld world;
    QV_MapLandscape* backdrop = nullptr;
    QV_MissionPanel* page = nullptr;
    QV_MissionAreaSelector* selector = nullptr;
    UILoginPage* login = nullptr;
};

}  // namespace testing_support
