#pragma once
// Shared operations on the current profile.
#include <cstdint>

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
};
