/*
 * Holds the maze set shared by the whole program and decides where it comes from. Init takes the
 * stored set through GetAllMazeData, which falls back to the shipped asset and installs it in the
 * store. On both ways doors leading out of the grid are shut before the set is handed on. Floor
 * reads the shared set, so it finds nothing until Init has run.
 */
#include "data/maze/StaticMazeData.h"

#include "data/maze/MazeMapRules.h"
#include "data/maze/MazeSetJson.h"
#include "data/profile/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "platform/crypto/Crypto.h"

AllMazeData StaticMazeData::AllSingleMazeData;

namespace {

// The constant exists for its initialiser, which registers the reset at program start. After a
// reset the set is empty and Init has to run again.
const bool kReset = eng::StaticReset::Add([] { StaticMazeData::AllSingleMazeData = AllMazeData{}; });

const eng::StoreEntrySetting& Entry() { return SaveDataManager::storeSettings().maze; }

void ShutOutsideDoors(AllMazeData& set) {
    for (auto& [number, floor] : set.AllMazeFloorData) ShutDoorsLeadingOutside(floor);
}

// A failed write is logged and the shipped set is still returned, so play goes on without the
// store. Without a readable asset the result is an empty set and nothing is written.
AllMazeData InstallShipped() {
    std::optional<AllMazeData> shipped = StaticMazeData::ShippedSet();
    if (!shipped) return AllMazeData{};
    StaticMazeData::WriteAllMazeData(*shipped);
    return std::move(*shipped);
}

}  // namespace

// Returns the number of sides shut. A second call on the same floor gives 0, because shut sides
// hold None and are passed over.
int ShutDoorsLeadingOutside(MazeFloorData& floor) {
    const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(floor.MapWithString);
    const int width = MazeMapRules::RowWidth(floor.MapWithString);
    int shut = 0;
    for (auto& [index, room] : floor.singleMazeData) {
        for (DirectionType side : kMazeSides) {
            MazeDoorType* door = DoorOf(room, side);
            if (*door == MazeDoorType::None || MazeMapRules::FoundDirIndex(index, side, cells, width) >= 0) continue;
            eng::Log::WarningF("maze floor {0}: the {1} door of room {2} leads outside the grid; it is shut",
                               floor.floor, DirectionName(side), index);
            *door = MazeDoorType::None;
            ++shut;
        }
    }
    return shut;
}

std::optional<AllMazeData> StaticMazeData::ShippedSet() {
    const std::optional<std::string> text = eng::Resources::LoadText(kShippedAsset);
    if (!text) {
        eng::Log::ErrorF("the shipped maze set {0} is missing", kShippedAsset);
        return std::nullopt;
    }
    MazeSetReadResult read = MazeSetFromText(*text);
    if (!read.set) {
        eng::Log::ErrorF("the shipped maze set cannot be read: {0}", read.error);
        return std::nullopt;
    }
    ShutOutsideDoors(*read.set);
    return std::move(read.set);
}

// Writes the set as given; the shipped one has had its outside doors shut by ShippedSet.
bool StaticMazeData::WriteAllMazeData(const AllMazeData& set) {
    const eng::StoreStatus status = SaveDataManager::Store().SaveString(Entry().name, MazeSetToText(set), Entry().password);
    if (status == eng::StoreStatus::Ok) return true;
    eng::Log::ErrorF("the maze set was not written ({0}); the stored one stays", eng::StoreStatusName(status));
    return false;
}

AllMazeData StaticMazeData::GetAllMazeData() {
    std::optional<AllMazeData> read;
    // Runs within LoadString, so content that cannot be parsed counts as unreadable there. It
    // keeps the parsed set in `read`, which saves a second parse; returning nullopt accepts the
    // content.
    const eng::ContentCheck check = [&read](eng::ByteView content) -> std::optional<std::string> {
        MazeSetReadResult result = MazeSetFromText(eng::BytesToString(content));
        if (!result.set) return result.error;
        read = std::move(result.set);
        return std::nullopt;
    };
    eng::StoreResult<std::string> loaded = SaveDataManager::Store().LoadString(Entry().name, Entry().password, check);
    if (loaded.Ok() && read) {
        if (loaded.restored)
            eng::Log::ErrorF("the maze set could not be read ({0}); the one before it is used", loaded.why);
        // Shuts the doors in memory; the stored text is not rewritten here.
        ShutOutsideDoors(*read);
        return std::move(*read);
    }
    // An empty store is normal on a first start, so it is noted as information and not as an
    // error.
    if (loaded.status == eng::StoreStatus::Missing) {
        eng::Log::Info("no maze set is stored yet; the shipped set is installed");
    } else {
        eng::Log::ErrorF("the maze set could not be read ({0}); it is kept aside and the shipped set installed",
                         loaded.why.empty() ? eng::StoreStatusName(loaded.status) : loaded.why);
    }
    return InstallShipped();
}

void StaticMazeData::Init() {
    AllMazeData set = GetAllMazeData();
    // A set can be readable and still lack floors, so the first one is checked for by key.
    if (set.AllMazeFloorData.count(kFirstFloor) == 0) {
        eng::Log::WarningF("the stored maze set holds no floor {0}; the shipped set is installed", kFirstFloor);
        AllMazeData shipped = InstallShipped();
        // The stored set is kept when the shipped one has no first floor either.
        if (shipped.AllMazeFloorData.count(kFirstFloor) > 0) set = std::move(shipped);
    }
    AllSingleMazeData = std::move(set);
}

// The pointer leads into the shared set, so it must not be kept across Init or a reset; an unknown
// floor gives null.
const MazeFloorData* StaticMazeData::Floor(int floor) {
    auto it = AllSingleMazeData.AllMazeFloorData.find(floor);
    return it == AllSingleMazeData.AllMazeFloorData.end() ? nullptr : &it->second;
}
