/*
 * Moves the program through its first scenes: the launcher loads the start scene, whose seed makes
 * the start-up manager if there is none and then removes itself, and a timer brings in the battle
 * scene. A separate host offers the battle screens to the world when none are provided yet.
 */
#include "boot/startup/StartComponents.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "boot/startup/GameStartUpManager.h"
#include "boot/startup/StartUpScenes.h"

GameInitManager* GameInitManager::Instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { GameInitManager::Instance = nullptr; });
constexpr float kBattleLoadDelay = 3.0f;
}  // namespace

void QV_SuperStart::Start() { eng::SceneManager::LoadScene(kStartSceneName); }

void GameInitManager::Awake() { Instance = this; }

void GameInitManager::Start() { Setup(); }

void GameInitManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameInitManager::Setup() {
    if (GameStartUpManager::instance == nullptr && refObj) refObj.Instantiate();
    // Cleared at once, so the manager's StartUp cannot reach this seed again through `Instance`
    // while its object awaits destruction.
    Instance = nullptr;
    eng::Object::Destroy(gameObject());
}

void StartScript::Update() {
    if (init) return;
    waitTime += eng::Time::deltaTime();
    if (waitTime > kBattleLoadDelay) {
        // Set before the load is asked for, so later frames return early and load nothing twice.
        init = true;
        eng::SceneManager::LoadSceneAsync(kBattleSceneName);
    }
}

void BattleScreensHost::Awake() {
    eng::World& world = eng::World::Get();
    if (!world.Service<BattleScreens>()) world.Provide<BattleScreens>(screens_);
}

void BattleScreensHost::OnDestroy() {
    if (eng::World* world = eng::World::Current()) world->Withdraw<BattleScreens>(screens_);
}

void QV_CheckInternet::Update() {
    if (eng::Time::time() >= nextCheck) nextCheck = eng::Time::time() + checkPerTime;
}
