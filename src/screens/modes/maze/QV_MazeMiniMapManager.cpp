/*
 * Draws the maze floor as a grid of cells and roads, shown small in the panel around the current
 * room or whole on a layer over the HUD. SetupMiniMap is the way in: it builds the frame once,
 * clears the old map, makes the strips that maze_minimap::Build gives, then lifts the covers of
 * the rooms the profile lists as opened. Both views share one map object, MiniMapGroupParent,
 * which moves between two parents. miniMapAreaDict ties a room number to its cell; RefreshArea and
 * Uncover work through it, so they do nothing before the map is built.
 */
#include "screens/modes/QV_MazeMiniMapManager.h"

#include "battle/session/BattleManager.h"
#include "data/maze/MazeMapRules.h"
#include "data/maze/MazeRun.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "screens/modes/QV_MazeManager.h"
#include "platform/ui/Mask.h"
#include "screens/ui/QV_PopBaseLayout.h"

using eng::Color;
using eng::Vector2;
using popup_layout::AddImage;
using popup_layout::Place;

namespace {

constexpr float kCell = 100;
const Color kCellColor(0.42f, 0.45f, 0.5f, 0.95f);
const Color kRoadColor(0.85f, 0.85f, 0.8f, 1);
const Color kCover(0.2f, 0.21f, 0.24f, 1);

// The icons of the cell: colour and spot inside the cell, by template path.
struct IconLook {
    const char* path;
    Color color;
    Vector2 at;
};
constexpr IconLook kIcons[] = {
    {"Maze/TreasureBox", {0.85f, 0.6f, 0.2f, 1}, {-28, 28}},  {"Maze/NormalDoorKey", {0.3f, 0.8f, 1, 1}, {28, 28}},
    {"Maze/BossKey", {1, 0.35f, 0.35f, 1}, {28, -28}},        {"Maze/BossIcon", {0.7f, 0.1f, 0.6f, 1}, {0, 0}},
    {"Maze/StartPoint", {0.3f, 0.9f, 0.3f, 1}, {-28, -28}},   {"Maze/ExitPoint", {1, 1, 1, 1}, {-28, -28}},
};

// Gives the middle of a room's cell, counted from the map's top left corner with y falling
// downwards. Room 7 on a floor 5 wide is column 2, row 1, so it lies two spacings right and one
// down, plus half a cell each way. The width must not be zero; SetupMiniMap returns before it gets
// here with such a floor.
Vector2 CellPosition(int room, int width) {
    return {maze_minimap::kCellSpacing * static_cast<float>(room % width) + kCell / 2,
            -maze_minimap::kCellSpacing * static_cast<float>(room / width) - kCell / 2};
}

eng::GameObject* Quad(const char* name, eng::Transform* parent, Vector2 at, Vector2 size, Color color) {
    eng::RectTransform* rect = Place(name, parent, {0, 1}, at, size);
    AddImage(rect, color);
    return rect->gameObject();
}

}  // namespace

// --- a cell ------------------------------------------------------------------------------------

void QV_MazeMiniMapArea::SetupArea(const BattleSingleMazeData& record, int room, const BattleMazeFloorData& floor,
                                   int hereRoom) {
    mazeData = record;
    index = room;
    if (mainGp) mainGp->SetActive(record.MazeId != 0);
    // the icons made before go, so no older copy stays on the map
    if (ItemParent)
        for (int k = ItemParent->childCount() - 1; k >= 0; --k) eng::Object::Destroy(ItemParent->GetChild(k)->gameObject());
    // icons_ is filled even where ItemParent is missing, so IconPaths still tells what the cell
    // holds.
    icons_.clear();
    if (record.MazeId != 0) {
        // A room may have several entries in a list. Each positive one adds an icon at the same
        // spot, and entries of 0 or less add none.
        for (int n : maze_run::ValuesForRoom(floor.treasureBox, room))
            if (n > 0) icons_.push_back("Maze/TreasureBox");
        for (int n : maze_run::ValuesForRoom(floor.doorKey, room))
            if (n > 0) icons_.push_back("Maze/NormalDoorKey");
        for (int n : maze_run::ValuesForRoom(floor.bossKey, room))
            if (n > 0) icons_.push_back("Maze/BossKey");
        for (int n : maze_run::ValuesForRoom(floor.bossId, room))
            if (n > 0) icons_.push_back("Maze/BossIcon");
        if (room == floor.StartIndex) icons_.push_back("Maze/StartPoint");
        if (room == floor.ExitIndex) icons_.push_back("Maze/ExitPoint");
    }
    if (ItemParent) {
        for (const std::string& path : icons_) {
            for (const IconLook& look : kIcons) {
                if (path != look.path) continue;
                eng::RectTransform* icon = Place(path, ItemParent.get(), {0.5f, 0.5f}, look.at, {34, 34});
                AddImage(icon, look.color);
            }
        }
    }
    if (iAmHereIcon) iAmHereIcon->SetActive(room == hereRoom);
    // The clear mark comes from the floor's table, not from the record passed in, so a room absent
    // from the table shows as not clear.
    auto it = floor.singleMazeData.find(room);
    if (isClearIcon) isClearIcon->SetActive(it != floor.singleMazeData.end() && it->second.isClear);
}

std::vector<std::string> QV_MazeMiniMapArea::IconPaths() const { return icons_; }

// --- a road ------------------------------------------------------------------------------------

void QV_MazeMiniMapRoad::SetUpRoad(const maze_minimap::Road& road) {
    if (parentImage) parentImage->SetSizeDelta(road.slot);
    if (roadImage) {
        roadImage->gameObject()->SetActive(road.barShown);
        roadImage->SetSizeDelta(road.bar);
    }
    if (normalLock) normalLock->SetActive(road.normalLock);
    if (bossLock) bossLock->SetActive(road.bossLock);
}

// --- the map -----------------------------------------------------------------------------------

void QV_MazeMiniMapManager::SetNormalDoorKeyValue(int value) {
    normalKeys_ = value;
    if (NormalDoorKeyValueFontPro) NormalDoorKeyValueFontPro->SetText(std::to_string(value));
}

void QV_MazeMiniMapManager::SetBossDoorKeyValue(int value) {
    bossKeys_ = value;
    if (BossDoorKeyValueFontPro) BossDoorKeyValueFontPro->SetText(std::to_string(value));
}

void QV_MazeMiniMapManager::BuildFrame() {
    // smallMiniMapParent doubles as the mark that the frame stands, so later calls of SetupMiniMap
    // keep the buttons and labels and replace the map alone.
    if (smallMiniMapParent) return;
    auto* panel = static_cast<eng::RectTransform*>(transform());
    eng::RectTransform* view = popup_layout::Stretch("SmallMiniMap", panel);
    AddImage(view, Color(0, 0, 0, 0.55f));
    view->gameObject()->AddComponent<eng::RectMask2D>();
    eng::Button* open = view->gameObject()->AddComponent<eng::Button>();
    open->onClick.AddListener([this] { OnClickMiniMap(); });
    // These nested points have no size. Middle stays put, the group carries scale and offset, and
    // MiniMapParent, with its pivot at the top left, holds the strips, so CellPosition can count
    // from that corner.
    smallMiniMapParent = Place("Middle", view, {0.5f, 0.5f}, {}, {0, 0});
    MiniMapGroupParent = Place("MiniMapGroupParent", smallMiniMapParent.get(), {0.5f, 0.5f}, {}, {0, 0});
    MiniMapParent = Place("MiniMapParent", MiniMapGroupParent.get(), {0.5f, 0.5f}, {}, {0, 0});
    MiniMapParent->SetPivot({0, 1});

    auto label = [panel](const char* name, Vector2 at, Color color) {
        eng::RectTransform* rect = Place(name, panel, {0.5f, 0}, at, {220, 30});
        return eng::Handle<eng::Text>(popup_layout::AddText(rect, 20, eng::TextAnchor::MiddleLeft, color));
    };
    NormalDoorKeyValueFontPro = label("NormalDoorKeyValue", {20, -22}, Color(0.3f, 0.8f, 1, 1));
    BossDoorKeyValueFontPro = label("BossDoorKeyValue", {130, -22}, Color(1, 0.4f, 0.4f, 1));
    MapExplore = label("MapExplore", {20, -50}, Color::white());

    // the whole map, over the HUD
    eng::Transform* hud = panel->parent() ? panel->parent() : panel;
    eng::RectTransform* big = popup_layout::Stretch("BigMiniMap", hud);
    AddImage(big, Color(0.02f, 0.03f, 0.06f, 0.92f));
    BigMiniMap = big->gameObject();
    BigMiniMapScrollContent = Place("BigMiniMapScrollContent", big, {0.5f, 0.5f}, {}, {900, 900});
    eng::RectTransform* close = Place("Close", big, {1, 1}, {-70, -50}, {100, 60});
    popup_layout::AddButton(close, Color(0.7f, 0.2f, 0.2f, 1), "X")->onClick.AddListener([this] { OnClickLeaveBigMiniMap(); });
    BigMiniMap->SetActive(false);
}

void QV_MazeMiniMapManager::Show(bool shown) {
    // the whole map stands beside the panel: it goes with the panel
    if (!shown && bigViewShown()) OnClickLeaveBigMiniMap();
    gameObject()->SetActive(shown);
    if (shown) SetupMiniMap();
}

// The key counts go back to 0 as well, so a caller that rebuilds the map has to set both counts
// again afterwards.
void QV_MazeMiniMapManager::ResetData() {
    if (MiniMapParent)
        for (int k = MiniMapParent->childCount() - 1; k >= 0; --k) eng::Object::Destroy(MiniMapParent->GetChild(k)->gameObject());
    miniMapAreaDict.clear();
    totalArea = 0;
    SetNormalDoorKeyValue(0);
    SetBossDoorKeyValue(0);
    if (MapExplore) MapExplore->SetText("");
}

void QV_MazeMiniMapManager::SetupMiniMap() {
    QV_MazeManager* mode = QV_MazeManager::Current();
    if (mode == nullptr || !BattleManager::instance || BattleManager::instance->CurrentGameMode != MultiPlayMode::Maze) return;
    BuildFrame();
    ResetData();
    const BattleMazeFloorData& floor = mode->currentFloorMazeData;
    const maze_minimap::Layout layout = maze_minimap::Build(floor);
    totalArea = layout.totalArea;
    const int width = floor.hor_Num;
    if (width <= 0) return;
    int rows = 0;
    for (const maze_minimap::Strip& strip : layout.strips) {
        const std::string stripName = strip.vertical ? "Hor_VertRoad" : "Hor_MapAndHorRoad";
        eng::RectTransform* holder = Place(stripName, MiniMapParent.get(), {0, 1}, {}, {0, 0});
        holder->SetPivot({0, 1});
        if (strip.vertical) {
            holder->gameObject()->AddComponent<QV_MazeMiniMapHorVertRoad>();
        } else {
            holder->gameObject()->AddComponent<QV_MazeMiniMapHorMapRoad>();
            ++rows;
        }
        for (std::size_t k = 0; k < strip.roads.size(); ++k) {
            // A vertical strip belongs to the last row of cells made, hence rows - 1: with width 5
            // and two rows made, road 1 starts under room 1 * 5 + 1 = 6. In a horizontal strip,
            // road k starts at the strip's cell k. A row of cells must therefore come before the
            // roads below it.
            const int room = strip.vertical ? (rows - 1) * width + static_cast<int>(k) : strip.cells[k];
            Vector2 at = CellPosition(room, width);
            // Half a spacing from the cell's middle is the midpoint between it and its neighbour,
            // below or to the right.
            at = strip.vertical ? Vector2(at.x, at.y - maze_minimap::kCellSpacing / 2)
                                : Vector2(at.x + maze_minimap::kCellSpacing / 2, at.y);
            eng::RectTransform* slot = Place("MiniMapRoad", holder, {0, 1}, at, {0, 0});
            auto* road = slot->gameObject()->AddComponent<QV_MazeMiniMapRoad>();
            road->parentImage = slot;
            eng::RectTransform* bar = Place("Road", slot, {0.5f, 0.5f}, {}, {0, 0});
            AddImage(bar, kRoadColor);
            road->roadImage = bar;
            // the lock marks sit on the middle of the road
            eng::RectTransform* normal = Place("NormalLock", slot, {0.5f, 0.5f}, {}, {26, 26});
            AddImage(normal, Color(0.3f, 0.8f, 1, 1));
            road->normalLock = normal->gameObject();
            eng::RectTransform* boss = Place("BossLock", slot, {0.5f, 0.5f}, {}, {26, 26});
            AddImage(boss, Color(1, 0.35f, 0.35f, 1));
            road->bossLock = boss->gameObject();
            road->SetUpRoad(strip.roads[k]);
        }
        for (int room : strip.cells) {
            eng::RectTransform* slot = Place("MiniMapArea", holder, {0, 1}, CellPosition(room, width), {kCell, kCell});
            auto* area = slot->gameObject()->AddComponent<QV_MazeMiniMapArea>();
            area->mainGp = Quad("Main", slot, {kCell / 2, -kCell / 2}, {kCell, kCell}, kCellColor);
            eng::RectTransform* items = Place("ItemParent", area->mainGp->transform(), {0.5f, 0.5f}, {}, {kCell, kCell});
            area->ItemParent = items;
            area->isClearIcon = Quad("IsClear", area->mainGp->transform(), {80, -80}, {26, 26}, Color(0.3f, 1, 0.4f, 1));
            area->iAmHereIcon = Quad("IAmHere", area->mainGp->transform(), {50, -50}, {44, 44}, Color(1, 0.9f, 0.1f, 1));
            // The cover is a child of the slot beside Main, not within it, and reaches 2 units
            // further on each side, so switching it off leaves the cell's contents alone.
            area->BlackFlare = Quad("BlackFlare", slot, {kCell / 2, -kCell / 2}, {kCell + 4, kCell + 4}, kCover);
            // The cell is entered before RefreshArea, which finds it by its room number.
            miniMapAreaDict[room] = area;
            RefreshArea(room);
            // a cell holding no room shows nothing, not even a cover
            const BattleSingleMazeData* record = mode->Room(room);
            if (record == nullptr || record->MazeId == 0) area->BlackFlare->SetActive(false);
        }
    }
    mapSize_ = {maze_minimap::kCellSpacing * static_cast<float>(width) - 50,
                maze_minimap::kCellSpacing * static_cast<float>(rows) - 50};
    MoveShowMiniMapToMiddle();
    UserProfile* profile = SaveDataManager::GetProfile();
    // Without a profile or a record of this floor, the covers stay on and the explored text stays
    // empty.
    if (profile == nullptr) return;
    auto record = profile->mazeFloorData.find(mode->currentMazeFloor);
    if (record == profile->mazeFloorData.end()) return;
    WriteExplored(record->second);
    for (int room : record->second.openedIndex) Uncover(room);
}

// Redraws one cell from the mode's present data and leaves its cover as it is. A room the mode
// cannot give is drawn from an empty record.
void QV_MazeMiniMapManager::RefreshArea(int room) {
    QV_MazeManager* mode = QV_MazeManager::Current();
    auto it = miniMapAreaDict.find(room);
    if (mode == nullptr || it == miniMapAreaDict.end() || !it->second) return;
    const BattleSingleMazeData* record = mode->Room(room);
    it->second->SetupArea(record ? *record : BattleSingleMazeData{}, room, mode->currentFloorMazeData, mode->currentMazeIndex);
}

void QV_MazeMiniMapManager::Uncover(int room) {
    auto it = miniMapAreaDict.find(room);
    if (it != miniMapAreaDict.end() && it->second && it->second->BlackFlare) it->second->BlackFlare->SetActive(false);
}

// totalArea is 0 after ResetData until SetupMiniMap has read the layout, so this needs a built map
// to count against.
void QV_MazeMiniMapManager::WriteExplored(const QV_MazeSaveClass& record) {
    if (MapExplore) MapExplore->SetText(maze_run::ExploredText(record, totalArea));
}

void QV_MazeMiniMapManager::MoveShowMiniMapToMiddle() {
    QV_MazeManager* mode = QV_MazeManager::Current();
    if (mode == nullptr || !MiniMapGroupParent || !MiniMapParent) return;
    // While the big view is open the group hangs in it with another scale, and centring now would
    // spoil that placing.
    if (bigViewShown()) return;
    const Vector2 centre = maze_minimap::CentreOn(mode->currentMazeIndex, mode->currentFloorMazeData.hor_Num);
    // the map's own corner sits so the room's middle is the view's middle
    MiniMapParent->SetAnchoredPosition({-kCell / 2, kCell / 2});
    MiniMapGroupParent->SetAnchoredPosition({centre.x * kSmallScale, centre.y * kSmallScale});
    MiniMapGroupParent->SetLocalScale({kSmallScale, kSmallScale, 1});
}

void QV_MazeMiniMapManager::OnClickMiniMap() {
    if (!BigMiniMap || !MiniMapGroupParent || !BigMiniMapScrollContent) return;
    BigMiniMap->SetActive(true);
    const Vector2 content = maze_minimap::FullViewContent(mapSize_);
    BigMiniMapScrollContent->SetSizeDelta(content);
    MiniMapGroupParent->SetParent(BigMiniMapScrollContent.get(), false);
    // the whole content fits the screen's 720 height
    const float fit = std::min(1.0f, 660.0f / content.y);
    MiniMapGroupParent->SetLocalScale({fit, fit, 1});
    // The group's origin is the middle of room 0, half a cell inside the map's corner. For a map
    // of 700 by 400 at scale 1 it goes to (-300, 150), which puts the left edge at -350 and the
    // top at 200, so the map is centred.
    MiniMapGroupParent->SetAnchoredPosition({-mapSize_.x / 2 * fit + kCell / 2 * fit, mapSize_.y / 2 * fit - kCell / 2 * fit});
}

void QV_MazeMiniMapManager::OnClickLeaveBigMiniMap() {
    if (!BigMiniMap || !MiniMapGroupParent || !smallMiniMapParent) return;
    // MoveShowMiniMapToMiddle returns early while the big view is shown, so the layer is switched
    // off first. That call then restores the small scale and offset which OnClickMiniMap changed.
    BigMiniMap->SetActive(false);
    MiniMapGroupParent->SetParent(smallMiniMapParent.get(), false);
    MoveShowMiniMapToMiddle();
}
