/*
 * Turns an area, a stage and an intro step into template paths; it loads nothing and keeps no
 * changing state. Choose takes one of three ways: a tutorial room, a fight room picked by
 * RoomVariant, or a boss room. Past stage 60 it leaves the room and environment names empty.
 */
#include "battle/session/StageRooms.h"

#include <array>

#include "platform/core/Format.h"

namespace {

struct VariantRow {
    int stage;
    int variant;
};
constexpr std::array<VariantRow, 39> kVariants = {{
    {2, 6},   {3, 11},  {4, 16},  {5, 21},  {6, 26},  {7, 31},  {8, 36},  {9, 41},
    {10, 12}, {11, 17}, {12, 26}, {13, 27}, {14, 32}, {15, 37}, {16, 42}, {17, 1},
    {18, 7},  {19, 11}, {20, 17}, {21, 26}, {22, 27}, {23, 31}, {24, 37}, {25, 41},
    {26, 2},  {27, 6},  {28, 12}, {29, 16}, {30, 31}, {31, 26}, {32, 32}, {33, 36},
    {34, 42}, {35, 1},  {36, 6},  {37, 11}, {38, 16}, {39, 27}, {40, 26},
}};
// RoomVariant indexes the table without searching, so a row out of place would silently give the
// wrong room; this stops the build instead.
constexpr bool VariantsCoverTwoToForty() {
    for (size_t i = 0; i < kVariants.size(); ++i)
        if (kVariants[i].stage != static_cast<int>(i) + 2) return false;
    return true;
}
static_assert(VariantsCoverTwoToForty(), "one row per stage 2..40, in order");

constexpr std::array<const char*, 11> kTutorialRooms = {
    "TUT1", "TUT2", "TUT2A", "TUT2B", "TUT2C", "TUT3", "TUT4", "TUT5", "TUT5A", "TUT5B", "TUT6",
};
constexpr const char* kTutorialEnvironment = "Maps/800001/TUT_Env_Day";

}  // namespace

int StageRooms::RoomVariant(int stage) {
    if (stage < 2 || stage > 40) return 1;
    return kVariants[stage - 2].variant;
}

std::string StageRooms::MapFolder(int area) { return eng::Format("Maps/{0}", 800000 + area); }

std::string StageRooms::FallbackRoom(int area) { return MapFolder(area) + "/90100"; }

std::string StageRooms::TutorialRoom(int step) {
    if (step < -11 || step > -1) return {};
    // Step -11 is index 0, TUT1; step -9 is index 2, TUT2A.
    return std::string("Maps/800001/") + kTutorialRooms[step + 11];
}

std::string StageRooms::EnvironmentOf(int area, int stage, bool dark) {
    if (stage > 60) return {};
    // day, dawn and night repeat every thirty stages
    static constexpr std::array<const char*, 3> kTimes = {"Day", "Dawn", "Night"};
    // Stage 10 is Day, 11 gives 10 / 10 = 1, Dawn, 21 gives Night and 31 is Day again. The first
    // test also keeps negative stages from giving a negative index.
    int band = stage <= 10 ? 0 : ((stage - 1) / 10) % 3;
    const char* time = kTimes[band];
    return dark ? eng::Format("{0}/Dark/Dark_Env_{1}", MapFolder(area), time)
                : eng::Format("{0}/Env_{1}", MapFolder(area), time);
}

StageRoomChoice StageRooms::Choose(int area, int stage, int introStep, bool dark) {
    StageRoomChoice choice;
    if (stage % 10 != 0 || introStep < 0) {
        if (stage >= -11 && stage <= -1) {
            choice.room = TutorialRoom(stage);
            choice.environment = kTutorialEnvironment;
            return choice;
        }
        choice.setsPrefabId = true;
        // Area 3, stage 12 has variant 26, so the room is 90000 + 300 + 26 = 90326.
        choice.prefabId = RoomVariant(stage);
        if (stage <= 60)
            choice.room = eng::Format("{0}/{1}", MapFolder(area), 90000 + area * 100 + choice.prefabId);
        choice.environment = EnvironmentOf(area, stage, dark);
        return choice;
    }
    // Boss rooms use variant 0, which the table never holds, and get no environment.
    choice.setsPrefabId = true;
    choice.prefabId = 0;
    if (stage <= 60) choice.room = eng::Format("{0}/{1}", MapFolder(area), 90000 + area * 100);
    return choice;
}
