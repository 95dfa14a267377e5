// The rune read-out is asked on every hit, pickup and stat read of a battle; the summation runs
// only when the worn runes are installed. Both with four fully grown runes worn.
#include <benchmark/benchmark.h>

#include <map>

#include "data/content/RuneData.h"
#include "data/rules/RuneHelper.h"

namespace {

std::map<int, RuneData> FourGrownRunes() {
    std::map<int, RuneData> runes;
    for (int slot = 0; slot < 4; ++slot) {
        RuneData rune;
        rune.MainRune = static_cast<MainRuneType>(slot * 6 + 1);
        rune.MainRuneValue = 12.5f;
        rune.SubRune = {1, 1004, 3026};
        rune.SubRuneValue = {40, 3.5f, 2.25f};
        runes[slot] = rune;
    }
    return runes;
}

void BM_GetRuneAffectValue(benchmark::State& state) {
    RuneHelper::PlayerRuneClass = RuneHelper::ReturnPlayerRuneClass(FourGrownRunes());
    int kind = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RuneHelper::GetRuneAffectValue(kind));
        kind = kind == 144 ? 0 : kind + 1;
    }
}
BENCHMARK(BM_GetRuneAffectValue);

void BM_ReturnPlayerRuneClass(benchmark::State& state) {
    const auto runes = FourGrownRunes();
    for (auto _ : state) benchmark::DoNotOptimize(RuneHelper::ReturnPlayerRuneClass(runes));
}
BENCHMARK(BM_ReturnPlayerRuneClass);

}  // namespace

BENCHMARK_MAIN();
