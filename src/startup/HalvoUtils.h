#pragma once
// Shared operations on the current profile.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

#include "startup/QV_CountItem.h"

class HalvoUtils {
public:
    // The value under the id. Every id is created at start-up; an absent one (or no profile) is
    // logged and reads as 0.
    static int64_t GetCountDownValue(QV_CountItem _apci);
    // Stores the value, adding the id when absent.
    static void SetCountDownValue(QV_CountItem _apci, int64_t _value);
    // Adds to the stored value; an absent id is logged and nothing changes.
    static void AddCountDownValue(QV_CountItem _apci, int64_t _value);
    // The index of a weighted pick over the weights (the y of each entry); with no usable
    // weight the pick is logged and uniform.
    static int GetRandomByPercent(const std::vector<eng::Vector2>& _inc);
};
