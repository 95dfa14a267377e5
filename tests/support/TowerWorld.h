#pragma once
// A player past the intro with a sub hero, the kept battle objects made and the home scene
// shown, the tower's battle display standing among the kept objects: a tower floor is entered as
// the tower page enters one, through the map loader.
#include <memory>
#include <string>

#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/MapScenes.h"
#include "data/content/GameItem.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "screens/modes/QV_UnlimitedTower.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"
#include "screens/modes/QV_UnlimitedTowerMode.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/TowerScene.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "support/ProfileWorld.h"

namespace tower_testing {

inline constexpr int kMainHero = 15001;
inline constexpr int kSubHero = 15003;

struct TowerWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    QV_UnlimitedTowerBattleUI* hud = nullptr;

    TowerWorld() {
        map_content::RegisterMapScenes();
        tower_scene::Register();
        arena_scenes::Register();
        eng::SceneManager::Register(MapManager::MenuUI, [] {
            eng::GameObject::Create("Home");
            eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        });
        profile.userIntroStep = 8;
        ProfileChecker::CheckProfile();
        auto sub = std::make_shared<GameItem>(*profile.userHeroMap.at(kMainHero));
        sub->setItemId(kSubHero);
        profile.userHeroMap[kSubHero] = sub;
        profile.usingSubHero = kSubHero;
        eng::Object::DontDestroyOnLoad(eng::World::Get().FindObjectOfType<SaveDataManager>()->gameObject());
        eng::SceneManager::LoadScene(map_content::kBattleScene);
        tw.RunFrames(1);
        eng::SceneManager::LoadScene(MapManager::MenuUI);
        tw.RunFrames(1);
        eng::GameObject* panel = eng::GameObject::Create("UnlimitedTowerBattleUI");
        eng::Object::DontDestroyOnLoad(panel);
        hud = panel->AddComponent<QV_UnlimitedTowerBattleUI>();
        QV_UnlimitedTower::canStartFloor = 0;
    }

    BattleManager& hub() { return *BattleManager::instance; }
    DetectorHandler* hero() { return hub().player.get(); }
    QV_UnlimitedTowerMode* mode() { return QV_UnlimitedTowerMode::instance; }

    // Loads the tower on that floor and waits until the floor stands with its enemies placed.
    void Enter(int floor) {
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = floor;
        hub().CurrentGameMode = MultiPlayMode::UnlimitedTower;
        MapManager::instance->TeleportFloor(std::string(tower_scene::kScene));
        tw.RunUntil([] { return MapManager::instance->mapReady(); }, 2000);
        WaitForFloor();
    }
    // Loads a scene of a one-room game in its mode and waits until it stands.
    void EnterScene(const char* scene, MultiPlayMode mode) {
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 0;
        hub().CurrentGameMode = mode;
        MapManager::instance->TeleportFloor(std::string(scene));
        tw.RunUntil([] { return MapManager::instance->mapReady(); }, 2000);
    }
    // Until the floor's routine has placed every enemy (or, on floor 0, the skill choice is up).
    void WaitForFloor() {
        if (BattleManager::missionSessionId == 0) {
            tw.RunUntil([] { return QV_RandomGameSkill::showing; }, 600);
            return;
        }
        tw.RunUntil([] { return !MapManager::isResumeMission && BattleManager::missionId == QV_UnlimitedTowerMode::kMissionId &&
                                QV_UnlimitedTowerMode::instance && !QV_UnlimitedTowerMode::instance->floorEnemies().empty(); },
                    600);
        tw.RunSeconds(1.0f);
    }
    // The next floor as the portal's stage change starts it.
    void NextFloor() {
        mode()->PrepareMission();
        WaitForFloor();
    }
};

}  // namespace tower_testing
