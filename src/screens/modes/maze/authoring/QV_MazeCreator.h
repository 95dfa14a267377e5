#pragma once
// The maze authoring tools: a floor held as a grid of cells, turned to and from its map text,
// filled by hand or by the floor generator, cropped to its rooms and saved into the maze set.
// Nothing in the game runs them; the authoring scene and scripts/gen-maze-set drive them, and the
// game only reads what they save.
#include <optional>
#include <string>
#include <vector>

#include "data/maze/MazeMapRules.h"
#include "data/maze/MazeSet.h"
#include "platform/core/Random.h"

// One cell of the grid (also used to list the templates).
class QV_MazeSingleForFloor {
public:
    int MazeId = 0;
    int mapStyleId = 0;
    int mapPrefabId = 0;
    MazeDoorType UpDoor = MazeDoorType::None;
    MazeDoorType DownDoor = MazeDoorType::None;
    MazeDoorType LeftDoor = MazeDoorType::None;
    MazeDoorType RightDoor = MazeDoorType::None;
    std::vector<int> EnemyId;
    int BossId = 0;
    int TreasureBox = 0;
    int DoorKey = 0;
    int BossKey = 0;
    bool isStart = false;
    bool isExit = false;
    float DifficultScaler = 0;

    void SetupData(const SingleMazeData& single);
    int GetOpenedDoor() const;
    void SetIndex(int value) { index_ = value; }
    int GetIndex() const { return index_; }
    void ResetData();
    void GenClass();
    const FloorSingleMazeData& mazeData() const { return _mazeData; }

    // What the cell shows: its background's alpha out of 255, min(weight x 25 + 50, 255), and
    // the icons of its doors and contents by template path.
    int BackgroundAlpha() const;
    struct Icon {
        std::string path;
        eng::Vector3 position;
        int count = 0;  // 0: no count label
    };
    std::vector<Icon> DoorIcons() const;
    std::vector<Icon> ItemIcons() const;

private:
    int index_ = 0;
    FloorSingleMazeData _mazeData;
};

class QV_MazeCreator : public MazeMapRules {
public:
    std::vector<int> genMazeIdList;
    int FloorId = 1;
    int Hor_Num = 6;
    int RandNum = 30;
    std::vector<QV_MazeSingleForFloor> data;
    std::string MapWithString;
    std::vector<int> allNum;
    int StartId = 0;
    int ExitId = 0;
    std::vector<eng::Vector2> TreasureBox;
    std::vector<eng::Vector2> NormalDoorKey;
    std::vector<eng::Vector2> BossDoorKey;
    std::vector<eng::Vector2> BossId;
    std::vector<int> PossibleIndex;

    // The generator's source; the engine's own when none is given.
    eng::RandomSource* random = nullptr;

    // Each returns false, logged, and leaves the grid as it was when it cannot do its work.
    bool Map_StringToList();
    bool Map_ListToString();
    void ResetData();
    void FinalRefresh();
    void ChangeMazePrefabID();
    bool SaveFloorData();
    bool LoadFloorData();
    static std::vector<SingleMazeData> SortedMazeDataList();

    std::vector<int> GetAllNumByRandMapString();
    bool RandomMap();
    bool RandDoorAndOtherThings();
    static bool CheckDirHaveObj(int index, DirectionType dir, const std::vector<int>& cells, int width);
    // -1 for the cell itself; a side: the neighbouring room, or null when there is none.
    QV_MazeSingleForFloor* FoundDirMaze(int index, int dir, const std::vector<int>& cells);
    int CheckDirFromTarget(int mine, int target) const;

    // The model variants registered for a door-combination code.
    static int VariantCount(int doorCode);
    static constexpr int kGeneratedBossId = 60001;

private:
    int Draw(int min, int maxInclusive);
    float Draw(float min, float max);
    std::vector<int> CellNumbers() const;
    bool Fill();
};
