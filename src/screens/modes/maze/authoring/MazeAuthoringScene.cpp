/*
 * Builds a screen for making maze floors with the tools of QV_MazeCreator.
 * RegisterMazeAuthoringScene hands BuildScene to the scene manager, and BuildScene lays out the
 * grid, the template list and the operation buttons. A click runs its operation on the view's
 * creator first and passes the result to QV_MazeCreatorView::Run, which redraws the whole grid and
 * writes the status line. That creator is the state the buttons share, so an operation starts from
 * what the one before it left.
 */
#include "screens/modes/maze/authoring/MazeAuthoringScene.h"

#include "data/maze/StaticMazeData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "screens/ui/QV_PopBaseLayout.h"

using eng::Color;
using eng::Vector2;
using popup_layout::AddImage;
using popup_layout::AddText;
using popup_layout::Place;

namespace {

constexpr float kCell = 96;
constexpr float kSpacing = 104;

struct IconColor {
    const char* path;
    Color color;
};
constexpr IconColor kIconColors[] = {
    {"Maze/Door", {0.85f, 0.85f, 0.8f, 1}},        {"Maze/DoorWithLock", {0.3f, 0.8f, 1, 1}},
    {"Maze/DoorWithBossLock", {1, 0.3f, 0.3f, 1}}, {"Maze/TreasureBox", {0.85f, 0.6f, 0.2f, 1}},
    {"Maze/NormalDoorKey", {0.3f, 0.8f, 1, 1}},    {"Maze/BossKey", {1, 0.35f, 0.35f, 1}},
    {"Maze/StartPoint", {0.3f, 0.9f, 0.3f, 1}},    {"Maze/ExitPoint", {1, 1, 1, 1}},
    {"Maze/BossIcon", {0.7f, 0.1f, 0.6f, 1}},
};

// A path missing from the table gives white, so an unknown icon still shows.
Color ColorOf(const std::string& path) {
    for (const IconColor& icon : kIconColors)
        if (path == icon.path) return icon.color;
    return Color::white();
}

void ClearChildren(eng::Transform* t) {
    for (int k = t->childCount() - 1; k >= 0; --k) eng::Object::Destroy(t->GetChild(k)->gameObject());
}

// One cell as the grid draws it: its background by weight, its ids, its doors and contents.
void DrawCell(eng::Transform* parent, const QV_MazeSingleForFloor& cell, Vector2 at) {
    eng::RectTransform* slot = Place("QV_MazeSingleForFloor", parent, {0, 1}, at, {kCell, kCell});
    // Template 0 stands for an empty cell: a dark square with no ids, doors or contents.
    if (cell.MazeId == 0) {
        AddImage(slot, Color(0.12f, 0.12f, 0.14f, 1));
        return;
    }
    AddImage(slot, Color(0.35f, 0.5f, 0.75f, static_cast<float>(cell.BackgroundAlpha()) / 255.0f));
    AddText(Place("Id", slot, {0.5f, 0.5f}, {-20, 24}, {50, 30}), 20, eng::TextAnchor::MiddleCenter)
        ->SetText(std::to_string(cell.MazeId));
    AddText(Place("MapId", slot, {0.5f, 0.5f}, {24, 24}, {40, 30}), 16, eng::TextAnchor::MiddleCenter, Color(1, 1, 0.6f, 1))
        ->SetText(std::to_string(cell.mapPrefabId));
    for (const QV_MazeSingleForFloor::Icon& door : cell.DoorIcons()) {
        // DoorIcons gives spots 100 from the middle; 0.46 brings them to 46, so a bar 10 thick
        // covers 41 to 51 and lies across the cell's edge at 48. A spot with x 0 is the upper or
        // lower side and gets the wide bar, the others get the tall one.
        const Vector2 at2{door.position.x * 0.46f, door.position.y * 0.46f};
        const Vector2 size = door.position.x == 0 ? Vector2(30, 10) : Vector2(10, 30);
        AddImage(Place(door.path, slot, {0.5f, 0.5f}, at2, size), ColorOf(door.path));
    }
    float x = -32;
    for (const QV_MazeSingleForFloor::Icon& item : cell.ItemIcons()) {
        AddImage(Place(item.path, slot, {0.5f, 0.5f}, {x, -24}, {18, 18}), ColorOf(item.path));
        x += 21;
    }
}

void BuildScene() {
    eng::GameObject* root = eng::GameObject::Create("MazeAuthoring");
    eng::GameObject::Create("EventSystem", root->transform())->AddComponent<eng::EventSystem>();
    popup_layout::MakeCanvas(*root, 10);
    eng::RectTransform* screen = popup_layout::Stretch("Screen", root->transform());
    AddImage(screen, Color(0.07f, 0.08f, 0.1f, 1));
    auto* view = root->AddComponent<QV_MazeCreatorView>();
    view->gridLayout = Place("GridLayout", screen, {0, 1}, {340, -330}, {640, 560});
    view->status = AddText(Place("Status", screen, {0, 0}, {420, 30}, {800, 40}), 20, eng::TextAnchor::MiddleLeft);

    eng::RectTransform* list = Place("Templates", screen, {1, 1}, {-110, -200}, {180, 360});
    AddImage(list, Color(0.12f, 0.13f, 0.16f, 1));
    auto* templates = root->AddComponent<QV_MazeSingleCreator>();
    templates->RefParent = list;
    templates->ShowAllSingleMaze();

    struct Operation {
        const char* caption;
        std::function<bool(QV_MazeCreator&)> run;
    };
    // ChangeMazePrefabID and FinalRefresh give no result of their own here, so their entries
    // report true.
    const Operation operations[] = {
        {"Load floor", [](QV_MazeCreator& c) { return c.LoadFloorData(); }},
        {"Map to grid", [](QV_MazeCreator& c) { return c.Map_StringToList(); }},
        {"Grid to map", [](QV_MazeCreator& c) { return c.Map_ListToString(); }},
        {"Random map", [](QV_MazeCreator& c) { return c.RandomMap(); }},
        {"Fill doors", [](QV_MazeCreator& c) { return c.RandDoorAndOtherThings(); }},
        {"Model variants", [](QV_MazeCreator& c) { c.ChangeMazePrefabID(); c.FinalRefresh(); return true; }},
        {"Final refresh", [](QV_MazeCreator& c) { c.FinalRefresh(); return true; }},
        {"Save floor", [](QV_MazeCreator& c) { return c.SaveFloorData(); }},
    };
    float y = -60;
    for (const Operation& op : operations) {
        eng::RectTransform* place = Place(op.caption, screen, {1, 1}, {-320, y}, {200, 46});
        // The handler outlives this loop and the local table, so it holds its own copies of the
        // function and the caption. The view is held by a handle and tested at each click.
        auto run = op.run;
        const std::string caption = op.caption;
        eng::Handle<QV_MazeCreatorView> target = view;
        popup_layout::AddButton(place, Color(0.25f, 0.4f, 0.6f, 1), op.caption)->onClick.AddListener([target, run, caption] {
            if (target) target->Run(caption.c_str(), run(target->creator));
        });
        y -= 56;
    }
    // Only the floor number is set; the cells of that floor come with the button that loads it.
    view->creator.FloorId = StaticMazeData::kFirstFloor;
    view->Redraw();
}

}  // namespace

void QV_MazeSingleCreator::ShowAllSingleMaze() {
    if (!RefParent) return;
    ClearChildren(RefParent.get());
    float y = -40;
    // The rows come in order of id, 60 high and 70 apart, with template 0 in grey.
    for (const SingleMazeData& single : QV_MazeCreator::SortedMazeDataList()) {
        QV_MazeSingleForFloor cell;
        cell.SetupData(single);
        eng::RectTransform* row = Place("SingleMaze", RefParent.get(), {0.5f, 1}, {0, y}, {160, 60});
        AddImage(row, single.MazeId == 0 ? Color(0.2f, 0.2f, 0.22f, 1) : Color(0.3f, 0.45f, 0.7f, 1));
        AddText(Place("Caption", row, {0.5f, 0.5f}, {}, {150, 50}), 18, eng::TextAnchor::MiddleCenter)
            ->SetText("#" + std::to_string(cell.MazeId) + "  " + std::to_string(single.EnemyId.size()) + " foe(s)");
        y -= 70;
    }
}

// The whole set is read, one entry is replaced or added, and the whole set is written back, so the
// other templates and the floors are kept.
bool QV_MazeCreator_SingleMazeData::SaveData() {
    AllMazeData set = StaticMazeData::GetAllMazeData();
    set.AllSingleMazeData[MazeId] = SingleMazeData{MazeId, 0, EnemyId};
    return StaticMazeData::WriteAllMazeData(set);
}

bool QV_MazeCreator_SingleMazeData::LoadData() {
    const AllMazeData set = StaticMazeData::GetAllMazeData();
    auto it = set.AllSingleMazeData.find(MazeId);
    if (it == set.AllSingleMazeData.end()) {
        eng::Log::ErrorF("the maze set holds no template {0}", MazeId);
        return false;
    }
    if (idText) idText->SetText(std::to_string(it->second.MazeId));
    return true;
}

void QV_MazeCreatorView::Redraw() {
    if (!gridLayout) return;
    ClearChildren(gridLayout.get());
    // A width of 0 would break the division below, so such a grid is drawn as a single column.
    const int width = std::max(creator.Hor_Num, 1);
    for (std::size_t k = 0; k < creator.data.size(); ++k) {
        const int i = static_cast<int>(k);
        // With width 5, cell 7 is column 2, row 1, and its middle is at (2 * 104 + 48, -104 - 48)
        // = (256, -152).
        DrawCell(gridLayout.get(), creator.data[k],
                 {kSpacing * static_cast<float>(i % width) + kCell / 2, -kSpacing * static_cast<float>(i / width) - kCell / 2});
    }
}

// The operation has already run when this is called, so the redraw shows the grid after it,
// whether it went through or not.
void QV_MazeCreatorView::Run(const char* what, bool ok) {
    Redraw();
    if (status)
        status->SetText(std::string(what) + (ok ? ": done" : ": not done, see the log") + "  (floor " +
                        std::to_string(creator.FloorId) + ", " + std::to_string(creator.Hor_Num) + " wide)");
}

void RegisterMazeAuthoringScene() {
    // A second call finds the name registered and does nothing.
    if (!eng::SceneManager::IsRegistered(kMazeAuthoringScene)) eng::SceneManager::Register(kMazeAuthoringScene, BuildScene);
}
