/*
 * Answers two questions about areas from fixed tables: how many stages an area has, and what
 * reward belongs to a stage milestone. The stage counts are maps built once on first use, one for
 * normal and one for dark areas, and both go through Lookup, which reports an unknown area and
 * gives none. Rewards come from a flat table searched by area and milestone, with a fallback in
 * place of an error.
 */
#include "data/stages/AreaDesign.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Log.h"
#include "data/profile/LogOnce.h"

namespace {

constexpr int kStagesPerArea = 40;
constexpr int kAreasWithStages = 30;
// an area number kept for a stage layout outside the thirty areas
constexpr int kExtraArea = 97;

// With the extra area the map has 31 entries, 1 to 30 and 97; without it, 30. MaxStage(97) is
// therefore 40, while MaxDarkStage(97) gives none.
std::map<int, int> AreaCounts(bool withExtraArea) {
    std::map<int, int> counts;
    for (int area = 1; area <= kAreasWithStages; ++area) counts[area] = kStagesPerArea;
    if (withExtraArea) counts[kExtraArea] = kStagesPerArea;
    return counts;
}

std::optional<int> Lookup(const std::map<int, int>& counts, int areaId, const char* kind) {
    if (const auto it = counts.find(areaId); it != counts.end()) return it->second;
    // The key holds both kind and area, so a normal and a dark miss on the same area are reported
    // separately.
    LogOnce(eng::Format("area-stages-{0}-{1}", kind, areaId), eng::LogLevel::Error,
            eng::Format("QV_AreaDesign: {0} area {1} has no stage count", kind, areaId));
    return std::nullopt;
}

// Area 0 stands for the row that areas 7, 8 and every other area share.
constexpr int kSharedRow = 0;
constexpr int kLastOwnRow = 6;

struct StageRewardRow {
    int area;
    int milestone;
    std::array<int, 4> reward;
};

// Given when the chosen row has no such milestone, for example area 1 at 50 or any area at 15.
constexpr std::array<int, 4> kFallbackReward = {5, 10, 0, 0};

constexpr StageRewardRow kStageRewardRows[] = {
    {1, 10, {100, 10, 0, 0}},
    {1, 20, {200, 10, 0, 0}},
    {1, 30, {300, 10, 0, 0}},
    {1, 40, {500, 10, 0, 0}},
    {2, 10, {500, 10, 0, 0}},
    {2, 20, {700, 10, 0, 0}},
    {2, 30, {800, 10, 0, 0}},
    {2, 40, {1000, 10, 0, 0}},
    {3, 10, {1200, 10, 0, 0}},
    {3, 20, {1400, 10, 0, 0}},
    {3, 30, {1600, 15, 0, 0}},
    {3, 40, {2000, 15, 0, 0}},
    {3, 50, {5, 20, 0, 0}},
    {4, 10, {2500, 10, 0, 0}},
    {4, 20, {2500, 10, 0, 0}},
    {4, 30, {3000, 15, 1, 0}},
    {4, 40, {3000, 15, 1, 0}},
    {4, 50, {5, 20, 1, 0}},
    {5, 10, {3000, 10, 0, 0}},
    {5, 20, {3200, 10, 0, 0}},
    {5, 30, {3500, 15, 1, 0}},
    {5, 40, {4000, 15, 1, 0}},
    {5, 50, {5, 20, 0, 1}},
    {6, 10, {4000, 10, 0, 0}},
    {6, 20, {4000, 10, 0, 0}},
    {6, 30, {4500, 15, 1, 0}},
    {6, 40, {5000, 15, 1, 0}},
    {6, 50, {5, 20, 0, 1}},
    {kSharedRow, 10, {5000, 10, 0, 0}},
    {kSharedRow, 20, {5000, 10, 0, 0}},
    {kSharedRow, 30, {5000, 15, 1, 0}},
    {kSharedRow, 40, {5000, 15, 1, 0}},
    {kSharedRow, 50, {10000, 20, 0, 1}},
};

// Two areas with four rows and five groups with five make 8 + 25 = 33. This catches a lost or
// extra row but not a repeated milestone, where the search takes the first match.
static_assert(std::size(kStageRewardRows) == 33, "four milestones for areas 1, 2; five for 3..6 and the shared row");

}  // namespace

const std::map<int, int>& QV_AreaDesign::areaMaxStage() {
    static const std::map<int, int> counts = AreaCounts(true);
    return counts;
}

const std::map<int, int>& QV_AreaDesign::DarkAreaMaxStage() {
    static const std::map<int, int> counts = AreaCounts(false);
    return counts;
}

std::optional<int> QV_AreaDesign::MaxStage(int areaId) { return Lookup(areaMaxStage(), areaId, "normal"); }

std::optional<int> QV_AreaDesign::MaxDarkStage(int areaId) { return Lookup(DarkAreaMaxStage(), areaId, "dark"); }

std::array<int, 4> QV_StageRewardData::GetStageReward(int area, int milestone) {
    // Numbers outside 1 to 6, zero and negatives included, use the shared row. Area 8 at milestone
    // 30 reads row 0 and gives {5000, 15, 1, 0}.
    const int row = area >= 1 && area <= kLastOwnRow ? area : kSharedRow;
    const auto* cell = std::find_if(std::begin(kStageRewardRows), std::end(kStageRewardRows),
                                    [&](const StageRewardRow& r) { return r.area == row && r.milestone == milestone; });
    return cell == std::end(kStageRewardRows) ? kFallbackReward : cell->reward;
}
