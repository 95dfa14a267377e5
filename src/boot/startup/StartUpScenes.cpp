/*
 * Registers the start-up scenes and object templates by name, each with a function that builds it
 * when it is called for. The launch scene holds only the launcher, which loads the start scene.
 * That scene provides the screen services, builds the persistent roots and then wakes the seed,
 * which makes the start-up manager from the template registered here. Registration must therefore
 * come before the launch scene is loaded.
 */
#include "boot/startup/StartUpScenes.h"

#include "battle/session/maps/MapScenes.h"
#include "screens/modes/QV_FishGameMode.h"
#include "screens/modes/QV_TimeAttackMode.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/TowerScene.h"
#include "screens/home/HomeScreen.h"
#include "screens/modes/maze/MazeScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/roots/GameResourceStartManager.h"
#include "boot/startup/GameStartUpManager.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/roots/ScreenServices.h"
#include "screens/battle_ui/BattleHudTemplate.h"
#include "data/profile/SaveDataManager.h"
#include "boot/startup/StartComponents.h"

namespace {

// The members the first root wakes one by one; the subsystems that own them fill them in.
constexpr const char* kWakeUpMembers[] = {"LanguageManager", "SoundManager", "PSEffectManager", "PopupManager"};

void BuildLaunchScene() { eng::GameObject::Create("SuperStart")->AddComponent<QV_SuperStart>(); }

void BuildStartScene() {
    // the save manager made below and the grants ask the screens for these from the start on
    ProvideScreenServices(eng::World::Get());
    ProvideBattleScreens();
    // made inactive, filled in, then activated, so that each root wakes with its fields set
    eng::GameObject* root = eng::GameObject::Create("DontDestroy");
    root->SetActive(false);
    auto* dontDestroy = root->AddComponent<DontDestroy>();
    eng::GameObject* label = eng::GameObject::Create("LoadingPer", root->transform());
    label->UseTransform<eng::RectTransform>();
    dontDestroy->loadingPer = label->AddComponent<eng::Text>();
    // A member is switched off before it is listed, so activating the root later does not wake it
    // along with its parent.
    for (const char* name : kWakeUpMembers) {
        eng::GameObject* member = eng::GameObject::Create(name, root->transform());
        member->SetActive(false);
        dontDestroy->wakeUpMembersV2.emplace_back(member);
    }

    eng::GameObject* scriptRoot = eng::GameObject::Create("DontDestroyScript");
    scriptRoot->SetActive(false);
    auto* script = scriptRoot->AddComponent<DontDestroyScript>();
    eng::GameObject* uiMaster = eng::GameObject::Create("UIMaster", scriptRoot->transform());
    uiMaster->SetActive(false);
    script->UIMaster = uiMaster;

    eng::GameObject* seedObject = eng::GameObject::Create("GameInitManager");
    seedObject->SetActive(false);
    // The seed's Setup creates the manager only if this template is set, so it is filled in while
    // the object is still inactive.
    seedObject->AddComponent<GameInitManager>()->refObj = eng::Resources::LoadTemplate(kStartUpManagerTemplate);

    root->SetActive(true);
    scriptRoot->SetActive(true);
    // Comes last, so that both persistent roots are active before the seed can start the manager.
    seedObject->SetActive(true);
}

void BuildHomeScene() { home_screen::Build(); }

}  // namespace

void ProvideBattleScreens() {
    // The host makes the same test when it wakes; testing here as well avoids leaving a kept
    // object that provides nothing.
    if (eng::World::Get().Service<BattleScreens>()) return;
    eng::GameObject* host = eng::GameObject::Create("BattleScreens");
    eng::Object::DontDestroyOnLoad(host);
    host->AddComponent<BattleScreensHost>();
}

void RegisterStartUpScenes() {
    // The launch scene stands for the whole set: it is registered first below, so a second call
    // finds it and leaves at once.
    if (eng::SceneManager::IsRegistered(kLaunchSceneName)) return;
    eng::SceneManager::Register(kLaunchSceneName, BuildLaunchScene);
    eng::SceneManager::Register(kStartSceneName, BuildStartScene);
    eng::SceneManager::Register(kHomeSceneName, BuildHomeScene);
    // The name constant is shared with BuildStartScene, which loads this template for the seed, so
    // the two cannot drift apart.
    eng::Resources::RegisterTemplate(kStartUpManagerTemplate,
                                     [](eng::GameObject& root) {
                                         // the save manager lives on the kept object, so that the
                                         // profile outlives the start scene
                                         root.AddComponent<GameStartUpManager>();
                                         root.AddComponent<SaveDataManager>();
                                     });
    eng::Resources::RegisterTemplate("ShareDontDestroyUIManager", [](eng::GameObject& root) {
        root.UseTransform<eng::RectTransform>();
    });
    eng::Resources::RegisterTemplate("DontDestroy/Player_Group", map_content::BuildPlayerGroup);
    battle_hud::RegisterTemplate();
    map_content::RegisterMapScenes();
    maze_scene::RegisterMazeScene();
    time_attack_scene::Register();
    fish_game_scene::Register();
    // the scenes of the special modes
    tower_scene::Register();
    arena_scenes::Register();
}
