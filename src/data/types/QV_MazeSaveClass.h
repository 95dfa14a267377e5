/*
 * Holds one floor's maze progress as plain values and lists its three fields in a RecordFields
 * specialization, through which generic record code can reach them.
 */
#pragma once
// The player's saved progress of one maze floor.
#include <vector>

#include "data/profile/RecordFields.h"

struct QV_MazeSaveClass {
    std::vector<int> openedIndex;
    float openedPercent = 0;
    bool isClear = false;
};

template <>
struct RecordFields<QV_MazeSaveClass> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(QV_MazeSaveClass, openedIndex),
        SAVED_FIELD(QV_MazeSaveClass, openedPercent),
        SAVED_FIELD(QV_MazeSaveClass, isClear),
    };
};
