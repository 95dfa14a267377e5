/*
 * Picks an index in proportion to its weight and rolls a hundred-sided die, where the forms
 * without a source pass the shared one on to the forms that do the work.
 */
#include <numeric>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "data/profile/HalvoUtils.h"

int HalvoUtils::GetRandomByPercent(std::span<const float> percent) {
    return GetRandomByPercent(percent, eng::Random::Source());
}

int HalvoUtils::GetRandomByPercent(std::span<const float> percent, eng::RandomSource& source) {
    // nothing to pick from: an index would point past the caller's list
    if (percent.empty()) {
        eng::Log::Error("GetRandomByPercent was given no weights; nothing picked");
        return -1;
    }
    const float total = std::accumulate(percent.begin(), percent.end(), 0.0f);
    float r = eng::Random::Range(source, 0.0f, total);
    // Weights 1, 3 and 6 with a draw of 5: 5 is not below 1, leaving 4; 4 is not below 3, leaving
    // 1; 1 is below 6, so index 2 is picked.
    for (size_t i = 0; i < percent.size(); ++i) {
        if (r < percent[i]) return static_cast<int>(i);
        r -= percent[i];
    }
    eng::Log::Error(
        "====== GetRandomByPercent Funciton : Error Result Output , please Check this script that using this "
        "function ! ======");
    return eng::Random::Range(source, 0, static_cast<int>(percent.size()));
}

int HalvoUtils::Throw100D() { return Throw100D(eng::Random::Source()); }

// The integer range leaves out its upper bound, hence 101 for a top roll of 100.
int HalvoUtils::Throw100D(eng::RandomSource& source) { return eng::Random::Range(source, 1, 101); }
