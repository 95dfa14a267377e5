/*
 * Turns a rarity into a table index and then a colour, clamping so that no value reads outside the
 * table.
 */
#include "ui/RarityColor.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<eng::Color, 6> kColors{{
    {0.62f, 0.62f, 0.62f, 1},  // worn
    {0.35f, 0.8f, 0.3f, 1},    // uncommon
    {0.25f, 0.55f, 1.0f, 1},   // rare
    {0.7f, 0.35f, 0.95f, 1},   // superior
    {1.0f, 0.62f, 0.1f, 1},    // legendary
    {0.95f, 0.2f, 0.2f, 1},    // heroic
}};

}  // namespace

int RarityColor::ConvertRarityToIntZeroBase(RarityType rarity) {
    // A rarity of 0 gives -1 and is raised to 0; 9 gives 8 and is lowered to 5.
    return std::clamp(static_cast<int>(rarity) - 1, 0, static_cast<int>(kColors.size()) - 1);
}

eng::Color RarityColor::ConvertRarityToColor(RarityType rarity) { return kColors[ConvertRarityToIntZeroBase(rarity)]; }
