#pragma once
// The colour of each rarity, and its zero-based index into per-rarity tables.
#include "content/ItemEnums.h"
#include "platform/core/Math.h"

class RarityColor {
public:
    static eng::Color ConvertRarityToColor(RarityType rarity);
    // Worn (and no rank) 0, Uncommon 1 ... Heroic and above 5.
    static int ConvertRarityToIntZeroBase(RarityType rarity);
};
