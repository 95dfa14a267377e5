#pragma once
// The maze's minimap in the battle HUD, shown only while the maze is played: the rooms of the
// floor as cells joined by roads, the rooms not yet entered (in any run) covered, the start, the
// exit, bosses, boxes and keys still in a room marked, the hero's room in the middle of the small
// view; the hero's key counts and the share of the floor explored. A press opens the whole map.
#include <map>
#include <string>

#include "data/maze/MazeMiniMapLayout.h"
#include "data/maze/MazeSet.h"
#include "data/types/QV_MazeSaveClass.h"
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// One room's cell.
class QV_MazeMiniMapArea final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> mainGp;
    eng::Handle<eng::Transform> ItemParent;
    eng::Handle<eng::GameObject> isClearIcon;
    eng::Handle<eng::GameObject> iAmHereIcon;
    eng::Handle<eng::GameObject> BlackFlare;
    BattleSingleMazeData mazeData;
    int index = 0;

    // Draws the cell of room `room` from the run's floor; `hereRoom` is the hero's.
    void SetupArea(const BattleSingleMazeData& record, int room, const BattleMazeFloorData& floor, int hereRoom);
    // The icons the cell shows now, by template path.
    std::vector<std::string> IconPaths() const;

private:
    std::vector<std::string> icons_;
};

// One road between two cells.
class QV_MazeMiniMapRoad final : public eng::Behaviour {
public:
    eng::Handle<eng::RectTransform> parentImage;
    eng::Handle<eng::RectTransform> roadImage;
    eng::Handle<eng::GameObject> normalLock;
    eng::Handle<eng::GameObject> bossLock;

    void SetUpRoad(const maze_minimap::Road& road);
};

// The markers of the two kinds of strip: a row of cells with the roads between them, and the
// roads below a row.
class QV_MazeMiniMapHorMapRoad final : public eng::Behaviour {};
class QV_MazeMiniMapHorVertRoad final : public eng::Behaviour {};

class QV_MazeMiniMapManager final : public eng::Behaviour {
public:
    static QV_MazeMiniMapManager* instance;
    // the small view shows the map at this scale
    static constexpr float kSmallScale = 0.32f;

    std::map<int, eng::Handle<QV_MazeMiniMapArea>> miniMapAreaDict;
    eng::Handle<eng::RectTransform> smallMiniMapParent;
    eng::Handle<eng::RectTransform> MiniMapGroupParent;
    eng::Handle<eng::RectTransform> MiniMapParent;
    eng::Handle<eng::RectTransform> BigMiniMapScrollContent;
    eng::Handle<eng::GameObject> BigMiniMap;
    eng::Handle<eng::Text> NormalDoorKeyValueFontPro;
    eng::Handle<eng::Text> BossDoorKeyValueFontPro;
    eng::Handle<eng::Text> MapExplore;
    int totalArea = 0;

    int NormalDoorKeyValue() const { return normalKeys_; }
    int BossDoorKeyValue() const { return bossKeys_; }
    void SetNormalDoorKeyValue(int value);
    void SetBossDoorKeyValue(int value);

    void Show(bool shown);
    void ResetData();
    // Builds the map of the maze in play (nothing outside it).
    void SetupMiniMap();
    void MoveShowMiniMapToMiddle();
    void RefreshArea(int room);
    void Uncover(int room);
    void WriteExplored(const QV_MazeSaveClass& record);
    void OnClickMiniMap();
    void OnClickLeaveBigMiniMap();
    bool bigViewShown() const { return BigMiniMap && BigMiniMap->activeSelf(); }
    eng::Vector2 mapSize() const { return mapSize_; }

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    void BuildFrame();
    int normalKeys_ = 0;
    int bossKeys_ = 0;
    eng::Vector2 mapSize_;
};
