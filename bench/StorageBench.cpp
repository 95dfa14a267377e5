// Save and load of a profile-sized (200 KB) entry of the encrypted file store. A save includes
// two flushes to disk (the file and its folder), so the figures depend on the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/crypto/Crypto.h"
#include "platform/storage/FileStore.h"

namespace {

constexpr const char* kPassword = "FZuTE47s28ysiISAgicwX6oQQT0T8EYso9W47mMgz1kd8R69z1dNRIM3KlDr";

// Builds the same text on each call. Whole records are appended until the length reaches 204,800
// bytes, then the resize cuts off the excess, so the end may fall inside a record: treat it as
// plain bytes, not as parseable JSON. The count wraps at 1000, so id 143 gets 1001 % 1000 = 1.
std::string Payload() {
    std::string text;
    text.reserve(200 * 1024);
    for (int i = 0; text.size() < 200 * 1024; ++i) {
        text += "{\"id\":" + std::to_string(i) + ",\"count\":" + std::to_string(i * 7 % 1000) + "},";
    }
    text.resize(200 * 1024);
    return text;
}

std::filesystem::path BenchFolder() {
    // The process id keeps runs at the same time apart. Benchmarks within one process share the
    // path, which is why each removes the folder when it finishes.
    auto folder = std::filesystem::temp_directory_path() / ("brivane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void StoreSave200KB(benchmark::State& state) {
    auto folder = BenchFolder();
    eng::FileStore store(folder);
    const std::string payload = Payload();
    store.SaveString("savedGames", payload, kPassword);  // the run's first save derives the key
    for (auto _ : state) {
        if (store.SaveString("savedGames", payload, kPassword) != eng::StoreStatus::Ok) {
            state.SkipWithError("save failed");
        }
    }
    // Counts the plain payload, not the size of the encrypted file: 10 iterations report 2,048,000
    // bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoreSave200KB)->Unit(benchmark::kMillisecond);

// The store that wrote the entry also reads it back, so the key derived for the save is already at
// hand and the loop times reading and decrypting.
void StoreLoad200KB(benchmark::State& state) {
    auto folder = BenchFolder();
    eng::FileStore store(folder);
    const std::string payload = Payload();
    store.SaveString("savedGames", payload, kPassword);
    for (auto _ : state) {
        auto loaded = store.LoadString("savedGames", kPassword);
        if (!loaded.Ok()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.value.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoreLoad200KB)->Unit(benchmark::kMillisecond);

// The first load of a run: a new store, so the key is derived from the password.
void StoreFirstLoad200KB(benchmark::State& state) {
    auto folder = BenchFolder();
    const std::string payload = Payload();
    // This temporary store is gone by the end of the statement, so no key it held can reach the
    // stores made in the loop.
    eng::FileStore(folder).SaveString("savedGames", payload, kPassword);
    for (auto _ : state) {
        // Must stay inside the loop: a store kept across iterations would pay for the key only
        // once.
        eng::FileStore store(folder);
        auto loaded = store.LoadString("savedGames", kPassword);
        if (!loaded.Ok()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.value.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoreFirstLoad200KB)->Unit(benchmark::kMillisecond);

void Pbkdf2DefaultRounds(benchmark::State& state) {
    const eng::Bytes salt = eng::RandomBytes(16);
    // Read from default settings, so the figure follows when the default round count changes.
    const int rounds = eng::FileStoreSettings{}.pbkdf2Iterations;
    for (auto _ : state) {
        // 32 bytes is exactly one SHA-256 output, so the rounds run once; a longer key would need
        // a second block and double the time.
        auto key = eng::Pbkdf2(eng::AsBytes(kPassword), salt, rounds, 32, eng::DigestKind::Sha256);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(Pbkdf2DefaultRounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
