#pragma once
// The colours of each area's rooms: floor, walls, obstacles and the accent of lamps, hedges and
// door mats. Dark areas share the rooms of their area; whatever pictures an area (its rooms,
// its backdrop on the home screen) takes its colours from here so that the two look alike.
#include <algorithm>
#include <iterator>

#include "platform/core/Math.h"

namespace map_content {

struct AreaLookRow {
    int area;
    eng::Color floor;
    eng::Color wall;
    eng::Color obstacle;
    eng::Color accent;
};
// clang-format off
inline constexpr AreaLookRow kAreaLooks[] = {
    {1,  {0.55f, 0.62f, 0.45f}, {0.62f, 0.60f, 0.56f}, {0.58f, 0.42f, 0.26f}, {0.30f, 0.55f, 0.25f}},
    {2,  {0.70f, 0.64f, 0.48f}, {0.72f, 0.62f, 0.46f}, {0.52f, 0.40f, 0.30f}, {0.80f, 0.70f, 0.35f}},
    {3,  {0.48f, 0.58f, 0.40f}, {0.50f, 0.52f, 0.50f}, {0.40f, 0.32f, 0.24f}, {0.25f, 0.45f, 0.20f}},
    {4,  {0.60f, 0.62f, 0.66f}, {0.56f, 0.58f, 0.64f}, {0.45f, 0.48f, 0.55f}, {0.70f, 0.78f, 0.90f}},
    {5,  {0.42f, 0.36f, 0.34f}, {0.36f, 0.30f, 0.30f}, {0.55f, 0.30f, 0.15f}, {0.90f, 0.50f, 0.15f}},
    {6,  {0.38f, 0.34f, 0.40f}, {0.32f, 0.28f, 0.36f}, {0.50f, 0.35f, 0.20f}, {0.85f, 0.45f, 0.10f}},
    {7,  {0.35f, 0.50f, 0.30f}, {0.36f, 0.42f, 0.30f}, {0.30f, 0.40f, 0.20f}, {0.20f, 0.60f, 0.25f}},
    {8,  {0.40f, 0.44f, 0.55f}, {0.34f, 0.38f, 0.50f}, {0.45f, 0.55f, 0.75f}, {0.55f, 0.80f, 0.95f}},
    {9,  {0.68f, 0.66f, 0.58f}, {0.66f, 0.62f, 0.52f}, {0.60f, 0.46f, 0.30f}, {0.85f, 0.75f, 0.45f}},
    {10, {0.32f, 0.46f, 0.30f}, {0.34f, 0.38f, 0.28f}, {0.28f, 0.36f, 0.18f}, {0.40f, 0.70f, 0.20f}},
    {11, {0.36f, 0.32f, 0.30f}, {0.30f, 0.26f, 0.26f}, {0.48f, 0.28f, 0.20f}, {0.95f, 0.35f, 0.10f}},
    {12, {0.36f, 0.40f, 0.52f}, {0.30f, 0.34f, 0.46f}, {0.50f, 0.45f, 0.75f}, {0.70f, 0.60f, 0.95f}},
    {13, {0.30f, 0.42f, 0.28f}, {0.30f, 0.34f, 0.26f}, {0.25f, 0.32f, 0.16f}, {0.55f, 0.75f, 0.25f}},
    {14, {0.34f, 0.30f, 0.36f}, {0.28f, 0.24f, 0.32f}, {0.45f, 0.25f, 0.30f}, {0.90f, 0.30f, 0.40f}},
};
// clang-format on
static_assert(std::size(kAreaLooks) == 14, "one look per area");

constexpr bool AreaLooksInOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kAreaLooks)); ++i)
        if (kAreaLooks[i].area != i + 1) return false;
    return true;
}
static_assert(AreaLooksInOrder(), "the look of area N is row N - 1");

// The look of an area; an area outside 1..14 takes the nearest one.
inline const AreaLookRow& AreaLookOf(int area) {
    const int index = std::clamp(area, 1, static_cast<int>(std::size(kAreaLooks))) - 1;
    return kAreaLooks[index];
}

}  // namespace map_content
