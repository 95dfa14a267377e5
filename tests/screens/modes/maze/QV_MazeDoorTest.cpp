// The maze's doors as they show a side's state, and a minimap cell's icons as a room's contents
// are taken.
#include "screens/modes/maze/QV_MazeDoor.h"

#include <gtest/gtest.h>

#include "screens/modes/QV_MazeMiniMapManager.h"
#include "support/TestWorld.h"

namespace {

using D = MazeDoorType;

// A door with its parts wired by hand. Each part is kept both in the door's field and here, so a
// test reads what the door did to it directly. The objects are created in the current world, so a
// TestWorld has to stand first.
struct DoorParts {
    QV_MazeDoor* door = nullptr;
    eng::GameObject *portal, *boss, *normal, *arrow, *normalLock, *bossLock;

    DoorParts() {
        eng::GameObject* object = eng::GameObject::Create("Door");
        door = object->AddComponent<QV_MazeDoor>();
        auto part = [object](const char* name) { return eng::GameObject::Create(name, object->transform()); };
        door->portalEffect = portal = part("Portal");
        door->bossPortalEffect = boss = part("BossPortal");
        door->normalPortalEffect = normal = part("NormalPortal");
        door->fourDoorArrow = arrow = part("Arrow");
        door->normalLockIcon = normalLock = part("NormalLock");
        door->bossLockIcon = bossLock = part("BossLock");
        eng::GameObject* passage = part("Passage");
        auto* teleport = passage->AddComponent<QV_MazeTeleport>();
        teleport->blocker = eng::GameObject::Create("Blocker", passage->transform());
        door->teleport = teleport;
    }
};

// Each row gives the full look of one state. The arrow shows for the unlocked-from-the-start and
// the locked states but goes once a lock has been opened, and the boss portal and the normal
// portal exclude each other.
TEST(QVMazeDoor, EachStateShowsItsLook) {
    struct Case {
        D state;
        bool shown, bossLook, arrow, normalLock, bossLock;
    };
    const Case cases[] = {
        {D::None, false, false, false, false, false},
        {D::NoLock, true, false, true, false, false},
        {D::NormalDoorLocked, true, false, true, true, false},
        {D::BossDoorLocked, true, true, true, false, true},
        {D::NormalDoorUnlocked, true, false, false, false, false},
        {D::BossDoorUnlocked, true, true, false, false, false},
    };
    testing_support::TestWorld tw;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // A new door for each row, so no look is left over from the state before.
        DoorParts p;
        p.door->SetupDoor(c.state);
        EXPECT_EQ(p.door->gameObject()->activeSelf(), c.shown);
        // A side without a door is hidden as a whole, so the look of its parts is left unchecked.
        if (!c.shown) continue;
        EXPECT_EQ(p.boss->activeSelf(), c.bossLook);
        EXPECT_EQ(p.normal->activeSelf(), !c.bossLook);
        EXPECT_EQ(p.arrow->activeSelf(), c.arrow);
        EXPECT_EQ(p.normalLock->activeSelf(), c.normalLock);
        EXPECT_EQ(p.bossLock->activeSelf(), c.bossLock);
    }
}

// Opening lets the hero through every side but a locked one; closing shuts every passage.
TEST(QVMazeDoor, OpeningLetsThroughAllButALockedSide) {
    testing_support::TestWorld tw;
    for (D state : {D::NoLock, D::NormalDoorLocked, D::BossDoorLocked, D::NormalDoorUnlocked}) {
        SCOPED_TRACE(static_cast<int>(state));
        DoorParts p;
        // as a room is entered (closed for its fight) and then cleared
        p.door->SetupDoor(state);
        p.door->CloseDoor();
        EXPECT_FALSE(p.portal->activeSelf());
        p.door->OpenDoor();
        const bool locked = state == D::NormalDoorLocked || state == D::BossDoorLocked;
        // Opening clears the locker on a locked side too; it is openedDoor that keeps the hero out
        // there. For NormalDoorLocked both flags end false and the portal stays hidden, while
        // NoLock ends with openedDoor true and the portal shown.
        EXPECT_FALSE(p.door->teleport->locker);
        EXPECT_EQ(p.door->teleport->openedDoor, !locked);
        EXPECT_EQ(p.portal->activeSelf(), !locked);
        p.door->CloseDoor();
        EXPECT_TRUE(p.door->teleport->locker);
        EXPECT_TRUE(p.door->teleport->blocker->activeSelf());
    }
}

// A key taken from a room leaves its cell at the next drawing, with no older copy of the icon.
TEST(QVMazeMiniMapArea, ATakenKeyLeavesTheCellAtTheNextDrawing) {
    testing_support::TestWorld tw;
    eng::GameObject* object = eng::GameObject::Create("Cell", nullptr);
    auto* area = object->AddComponent<QV_MazeMiniMapArea>();
    area->ItemParent = eng::GameObject::Create("Items", object->transform())->transform();
    BattleMazeFloorData floor;
    // Start and exit lie away from cell 4, so only the key and the box can give it icons.
    floor.StartIndex = 0;
    floor.ExitIndex = 5;
    // In these pairs x is the cell and y the value held there. The box's 2 still gives one icon,
    // so y is not a number of icons.
    floor.doorKey = {{4, 1}};
    floor.treasureBox = {{4, 2}};
    BattleSingleMazeData room;
    room.MazeId = 1;
    floor.singleMazeData[4] = room;
    area->SetupArea(room, 4, floor, 4);
    EXPECT_EQ(area->IconPaths(), (std::vector<std::string>{"Maze/TreasureBox", "Maze/NormalDoorKey"}));
    tw.RunFrames(1);
    EXPECT_EQ(area->ItemParent->childCount(), 2);
    // The taken key keeps its entry with y at 0, and the drawing must skip such an entry rather
    // than rely on its removal.
    floor.doorKey[0].y = 0;
    area->SetupArea(room, 4, floor, 4);
    // The children are counted after a frame, once the redrawing has settled. Icons piling up
    // would give 2 + 1 = 3 children instead of 1.
    tw.RunFrames(1);
    EXPECT_EQ(area->IconPaths(), (std::vector<std::string>{"Maze/TreasureBox"}));
    EXPECT_EQ(area->ItemParent->childCount(), 1);
}

}  // namespace
