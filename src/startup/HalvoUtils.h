#pragma once
// Shared operations on the current profile.
#include <cstdint>
#include <span>

#include "startup/QV_CountItem.h"

namespace eng {
class RandomSource;
}

class HalvoUtils {
public:
    // The value under the id. Every id is created at start-up; an absent one (or no profile) is
    // logged and reads as 0.
    static int64_t GetCountDownValue(QV_CountItem _apci);
    // Stores the value, adding the id when absent.
    static void SetCountDownValue(QV_CountItem _apci, int64_t _value);
    // Adds to the stored value; an absent id is logged and nothing changes.
    static void AddCountDownValue(QV_CountItem _apci, int64_t _value);

    // The index of a weighted pick: each index is chosen in proportion to its weight. When no
    // index can be chosen (all weights 0, an empty list, or a draw of exactly the total) the
    // fallback line is logged and a uniform index is drawn (0 for an empty list). The first form
    // draws from the world's shared random source.
    static int GetRandomByPercent(std::span<const float> percent);
    static int GetRandomByPercent(std::span<const float> percent, eng::RandomSource& source);
    // A uniform roll from 1 to 100, both included.
    static int Throw100D();
    static int Throw100D(eng::RandomSource& source);
};
