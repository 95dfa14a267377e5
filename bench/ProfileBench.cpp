// Saving and loading a profile whose hero holds 1,000 items: the JSON form alone, and the whole
// save and load of the manager (JSON, encryption, and the file written durably: two flushes to
// disk, so those figures depend on the disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "platform/core/GameObject.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/SaveDataManager.h"
#include "support/ProfileSamples.h"
#include "support/TestWorld.h"

namespace {

constexpr int kItems = 1000;

UserProfile ProfileWithItems() {
    UserProfile profile = testing_support::FullyPopulatedProfile();
    testing_support::AddBagItems(profile, kItems);
    return profile;
}

void ProfileWriteJson(benchmark::State& state) {
    const UserProfile profile = ProfileWithItems();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ProfileToJsonText(profile);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
    // the very text, for pricing it with other programs: PROFILE_BENCH_JSON=FILE
    if (const char* out = std::getenv("PROFILE_BENCH_JSON"); out && *out) {
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << ProfileToJsonText(profile);
    }
}
BENCHMARK(ProfileWriteJson)->Unit(benchmark::kMillisecond);

void ProfileReadJson(benchmark::State& state) {
    const std::string text = ProfileToJsonText(ProfileWithItems());
    for (auto _ : state) {
        ProfileReadResult read = ProfileFromJsonText(text);
        if (!read.profile) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ProfileReadJson)->Unit(benchmark::kMillisecond);

// The reader that judges every text the streaming one does not take: nodes, shape, then records.
void ProfileReadJsonTree(benchmark::State& state) {
    const std::string text = ProfileToJsonText(ProfileWithItems());
    for (auto _ : state) {
        ProfileReadResult read = ProfileFromJsonTree(text);
        if (!read.profile) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ProfileReadJsonTree)->Unit(benchmark::kMillisecond);

// A world with the manager holding the profile; the first save derives the store's key.
struct ManagerWorld {
    testing_support::TestWorld world;
    ManagerWorld() {
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::UpdateUserProfile(std::make_shared<UserProfile>(ProfileWithItems()));
        SaveDataManager::SaveUserProfile_Locally(false);
    }
};

void ProfileSave(benchmark::State& state) {
    ManagerWorld w;
    for (auto _ : state) SaveDataManager::SaveUserProfile_Locally(false);
    if (w.world.log().Count(eng::LogLevel::Error) > 0) state.SkipWithError("a save failed");
}
BENCHMARK(ProfileSave)->Unit(benchmark::kMillisecond);

void ProfileLoad(benchmark::State& state) {
    ManagerWorld w;
    const std::string& password = SaveDataManager::storeSettings().profile.password;
    for (auto _ : state) {
        std::shared_ptr<UserProfile> profile = SaveDataManager::LoadUserProfile_Locally_Password(password);
        if (!profile) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(profile);
    }
}
BENCHMARK(ProfileLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
