#pragma once
// The authoring scene "MazeAuthoring": the grid of the floor being made, the list of room
// templates, and a button for each operation of the tools. No page of the game opens it; an
// author (or a tour) loads it by name.
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "screens/modes/maze/authoring/QV_MazeCreator.h"

inline constexpr const char* kMazeAuthoringScene = "MazeAuthoring";

// Lists the set's templates, one cell each.
class QV_MazeSingleCreator final : public eng::Behaviour {
public:
    eng::Handle<eng::RectTransform> RefParent;
    int ShowFloorId = 0;
    void ShowAllSingleMaze();
};

// Edits one template of the set: its enemies.
class QV_MazeCreator_SingleMazeData final : public eng::Behaviour {
public:
    int MazeId = 0;
    std::vector<int> EnemyId;
    eng::Handle<eng::Text> idText;
    // Puts the template into the set and writes the set.
    bool SaveData();
    // Shows the template's id; false (logged) when the set lacks it.
    bool LoadData();
};

// The grid on the screen: draws every cell of the tools' grid after each operation.
class QV_MazeCreatorView final : public eng::Behaviour {
public:
    QV_MazeCreator creator;
    eng::Handle<eng::RectTransform> gridLayout;
    eng::Handle<eng::Text> status;

    void Redraw();
    // Runs an operation of the tools and redraws; the status line says how it went.
    void Run(const char* what, bool ok);
};

void RegisterMazeAuthoringScene();
