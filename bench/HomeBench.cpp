// From launch to the home screen, headless, with a profile whose hero holds 1,000 items: the
// start-up chain (clock, profile load, tables, repair, roll-overs), the start and home scenes,
// and the home screen's own preparation, until the game-wide ready flag is up. The goal is at
// most 50 ms.
#include <benchmark/benchmark.h>

#include "boot/startup/StartUpScenes.h"
#include "data/profile/SaveDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/PersistentRoots.h"
#include "support/ProfileSamples.h"
#include "support/TestWorld.h"

namespace {

constexpr int kItems = 1000;
constexpr int kMaxFrames = 6000;

// Writes the profile into the world's data folder as the game saves it, then leaves no trace of
// it in memory, so that the launch loads it from the file.
void SaveProfileWithItems() {
    UserProfile profile = testing_support::FullyPopulatedProfile();
    testing_support::AddBagItems(profile, kItems);
    eng::GameObject* holder = eng::GameObject::Create("SaveDataManager");
    holder->AddComponent<SaveDataManager>();
    SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>(std::move(profile)));
    SaveDataManager::SaveUserProfile_Locally(false);
    eng::Object::DestroyImmediate(holder);
}

bool HomeReady() {
    return eng::SceneManager::GetActiveScene().name == kHomeSceneName && UILoginPage::instance && DontDestroy::isReady;
}

void LaunchToHome(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<testing_support::TestWorld>();
        SaveProfileWithItems();
        world->Restart();
        RegisterStartUpScenes();
        state.ResumeTiming();
        eng::SceneManager::LoadScene(kLaunchSceneName);
        if (!world->RunUntil(HomeReady, kMaxFrames)) state.SkipWithError("the home screen did not come up");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LaunchToHome)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
