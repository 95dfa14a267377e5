/*
 * Packs difficulty, floor and area into one decimal number and takes it apart again by remainder
 * and division; where a sum may leave the range it is done in 64 bits and cut back to 32. The
 * floor helper builds on the session helper, subtracting the session before it divides. Both
 * record types copy through one shared template, so each keeps its own identifier when it takes
 * another's fields.
 */
#include "data/stages/MapMission.h"

#include <cstdint>

namespace {

constexpr int kQuestCounterTextBase = 300000;

// 32-bit results of arithmetic that may leave the range, wrapped as the saved ids always were.
int Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Copies a record's fields but keeps this record's identifier.
template <class Record>
void CopyFields(Record& self, const IContent* copyTarget) {
    const auto* other = dynamic_cast<const Record*>(copyTarget);
    if (other == nullptr) return;
    // The assignment replaces the whole record, so the own identifier is saved before it and put
    // back after.
    const Guid own = self.getUUID();
    self = *other;
    self.setUUID(own);
}

}  // namespace

namespace DataObject {

std::string MapMission::toString() const {
    return std::to_string(missionId) + QuestTypeName(missionType) + std::to_string(reqTargetId) +
           std::to_string(reqNumber) + std::to_string(completeScore) + QuestCounterTypeName(objective2) +
           QuestCounterTypeName(objective3) + std::to_string(roomId) + std::to_string(floorId) +
           std::to_string(sessionId) + std::to_string(suggestedLv) + std::to_string(contractReward) +
           std::to_string(battleTimes);
}

void MapMission::copyFrom(const IContent* copyTarget) { CopyFields(*this, copyTarget); }

}  // namespace DataObject

std::string GameEnemySpot::toString() const { return std::to_string(itemId) + std::to_string(maxEnemyNumber); }

void GameEnemySpot::copyFrom(const IContent* copyTarget) { CopyFields(*this, copyTarget); }

int UIMissionSelector::MakeMissionId(int _missionDifficulty, int _floorId, int _area) {
    // A difficulty below 1 counts as 1: difficulty 0, floor 3, area 7 gives 100000 + 300 + 7 =
    // 100307.
    const int64_t difficulty = _missionDifficulty < 1 ? 1 : _missionDifficulty;
    return Wrap(difficulty * MISSION_INIT_VAL + int64_t{_floorId} * MISSION_FLOOR_INIT_VAL + _area);
}

int UIMissionSelector::ConvertToFloorIdByMissionId(int missionId) {
    const int r = missionId % MISSION_INIT_VAL;
    // For 100307 r is 307, and (307 - 7) / 100 gives floor 3; the first remainder drops the
    // difficulty whatever it is.
    return (r - r % MISSION_FLOOR_INIT_VAL) / MISSION_FLOOR_INIT_VAL;
}

int MapMissionHelper::ConvertMissionIdToSessionId(int missionId) {
    return Wrap(int64_t{missionId} - UIMissionSelector::MISSION_INIT_VAL) % UIMissionSelector::MISSION_FLOOR_INIT_VAL;
}

int MapMissionHelper::ConvertMissionIdToFloorId(int missionId) {
    const int session = ConvertMissionIdToSessionId(missionId);
    return Wrap(int64_t{missionId} - UIMissionSelector::MISSION_INIT_VAL - session) /
           UIMissionSelector::MISSION_FLOOR_INIT_VAL;
}

std::string MapMissionHelper::CreateQuestCounterMission(QuestCounterType counterType,
                                                        const std::function<std::string(int)>& getStringById) {
    return getStringById(static_cast<int>(counterType) + kQuestCounterTextBase);
}
