#pragma once
// Saved-record types of the map missions and enemy spots, and the helpers that build a mission
// id from difficulty, floor and area and take it apart again. Nothing in the game creates the
// records or calls the helpers: the battle's own mission ids are area x 1000 + stage.
#include <functional>
#include <string>

#include "data/types/QuestCounterType.h"
#include "data/types/QuestType.h"
#include "platform/core/Component.h"
#include "data/profile/AbstractContent.h"

namespace DataObject {

class MapMission : public AbstractContent {
public:
    int missionId = 0;
    QuestType missionType = static_cast<QuestType>(0);
    int reqTargetId = 0;
    int reqNumber = 0;
    int completeScore = 0;
    QuestCounterType objective2 = static_cast<QuestCounterType>(0);
    QuestCounterType objective3 = static_cast<QuestCounterType>(0);
    int roomId = 0;
    int floorId = 0;
    int sessionId = 0;
    int suggestedLv = 0;
    int contractReward = 0;
    int battleTimes = 0;

    int getMissionId() const { return missionId; }
    void setMissionId(int value) { missionId = value; }
    QuestType getMissionType() const { return missionType; }
    void setMissionType(QuestType value) { missionType = value; }
    int getReqTargetId() const { return reqTargetId; }
    void setReqTargetId(int value) { reqTargetId = value; }
    int getReqNumber() const { return reqNumber; }
    void setReqNumber(int value) { reqNumber = value; }
    int getCompleteScore() const { return completeScore; }
    void setCompleteScore(int value) { completeScore = value; }
    QuestCounterType getObjective2() const { return objective2; }
    void setObjective2(QuestCounterType value) { objective2 = value; }
    QuestCounterType getObjective3() const { return objective3; }
    void setObjective3(QuestCounterType value) { objective3 = value; }
    int getRoomId() const { return roomId; }
    void setRoomId(int value) { roomId = value; }
    int getFloorId() const { return floorId; }
    void setFloorId(int value) { floorId = value; }
    int getSessionId() const { return sessionId; }
    void setSessionId(int value) { sessionId = value; }
    int getSuggestedLv() const { return suggestedLv; }
    void setSuggestedLv(int value) { suggestedLv = value; }
    int getContractReward() const { return contractReward; }
    void setContractReward(int value) { contractReward = value; }
    int getBattleTimes() const { return battleTimes; }
    void setBattleTimes(int value) { battleTimes = value; }

    // The thirteen fields in order without separators; enums by member name.
    std::string toString() const;
    // Takes the fields of another mission (or a record derived from one); anything else, or
    // nothing, changes nothing.
    void copyFrom(const IContent* copyTarget) override;
};

}  // namespace DataObject

class GameEnemySpot : public AbstractContent {
public:
    int itemId = 0;
    int maxEnemyNumber = 0;

    int getItemId() const { return itemId; }
    void setItemId(int value) { itemId = value; }
    int getMaxEnemyNumber() const { return maxEnemyNumber; }
    void setMaxEnemyNumber(int value) { maxEnemyNumber = value; }

    // itemId then maxEnemyNumber, without a separator.
    std::string toString() const;
    void copyFrom(const IContent* copyTarget) override;
};

// Mission ids of the scheme difficulty x 100000 + floor x 100 + area (difficulty at least 1).
// The arithmetic is 32-bit: divisions truncate and remainders keep the dividend's sign.
class UIMissionSelector {
public:
    static constexpr int MISSION_INIT_VAL = 100000;
    static constexpr int MISSION_FLOOR_INIT_VAL = 100;

    static int MakeMissionId(int _missionDifficulty, int _floorId, int _area);
    static int ConvertToFloorIdByMissionId(int missionId);
};

class MapMissionHelper {
public:
    // The last two digits above 100000: the area of MakeMissionId.
    static int ConvertMissionIdToSessionId(int missionId);
    // Takes off only one 100000, so a difficulty above 1 reads as (difficulty - 1) x 1000 + floor.
    static int ConvertMissionIdToFloorId(int missionId);
    // The text of the counter (text id 300000 + counter) from the current language table.
    static std::string CreateQuestCounterMission(QuestCounterType counterType,
                                                 const std::function<std::string(int)>& getStringById);
};

// A component type with no fields and no behaviour.
class StaticMapMissionData final : public eng::Behaviour {};
