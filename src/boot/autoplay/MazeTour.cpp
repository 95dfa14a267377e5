// The maze tour: from the missions page's maze door the stand-in player walks the first floor
// room by room, each time to the nearest room not yet entered in this run, fights, picks up the
// keys, spends a key on a lock when it holds one of its kind, beats the boss that drops the boss
// key and clears the exit; then it comes home with the rooms entered kept in the profile.
#include <deque>
#include <map>
#include <set>

#include "battle/combat/CollectItemHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "boot/autoplay/Autopilot.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/maze/MazeMapRules.h"
#include "data/profile/SaveDataManager.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/modes/QV_MazeManager.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/maze/QV_MazeDoor.h"
#include "data/text/FontPro.h"

namespace autoplay {
namespace {

using namespace steps;

// The stand-in player walks at the hero's pace.
constexpr float kWalkSpeed = 5.0f;
// The limit for clearing one room. Ten rooms that each used all of it would take up the 900 s of
// the whole walk.
constexpr float kRoomSeconds = 90.0f;

// Null when no maze is running. The two tests below allow for that, while NextDoor and PassDoor
// dereference it at once and so may be called only during a maze run.
QV_MazeManager* Mode() { return QV_MazeManager::Current(); }

// True once the map is ready, no teleport is under way and the battle is not paused. It serves
// both as the sign of arrival behind a door and as the gate that keeps the hero still during a
// change of rooms.
bool InRoom() {
    QV_MazeManager* mode = Mode();
    return mode && MapManager::instance && MapManager::instance->mapReady() && !QV_TeleportMaster::isTeleporting &&
           BattleManager::instance && !BattleManager::instance->isPauseBattle();
}

// Looks the current room up again on each call, so a wait on it follows the hero's room index.
// Without a mode or room data it says false, and the wait simply goes on.
bool RoomCleared() {
    QV_MazeManager* mode = Mode();
    const BattleSingleMazeData* room = mode ? mode->Room(mode->currentMazeIndex) : nullptr;
    return room && room->isClear;
}

// A locked door counts as passable with at least one key of its own kind; a normal key does
// nothing for a boss lock. The counts are those held now and are not lowered along a route, as
// only the first door is taken before the search runs again.
bool Passable(MazeDoorType door, int normalKeys, int bossKeys) {
    switch (door) {
        case MazeDoorType::NoLock:
        case MazeDoorType::NormalDoorUnlocked:
        case MazeDoorType::BossDoorUnlocked: return true;
        case MazeDoorType::NormalDoorLocked: return normalKeys > 0;
        case MazeDoorType::BossDoorLocked: return bossKeys > 0;
        default: return false;
    }
}

// The first door on the shortest way to the nearest room not entered in this run (the exit
// last, once nothing else is left); None when there is no way on.
DirectionType NextDoor(const std::set<int>& entered) {
    QV_MazeManager& mode = *Mode();
    const BattleMazeFloorData& floor = mode.currentFloorMazeData;
    const std::vector<int> cells = MazeMapRules::GetAllNumWithMapString(floor.MapWithString);
    // Two breadth-first searches: the first refuses the exit as a goal, though a route may lead
    // through it, and the second accepts it. With one unentered side room and the exit both in
    // reach, the side room wins even if it is farther.
    for (bool exitToo : {false, true}) {
        std::map<int, DirectionType> firstStep;
        std::deque<int> open{mode.currentMazeIndex};
        // The map is also the record of the rooms already queued. Seeding it with the current room
        // keeps the search from coming back to it and giving it a direction.
        firstStep[mode.currentMazeIndex] = DirectionType::None;
        while (!open.empty()) {
            const int at = open.front();
            open.pop_front();
            // Rooms already entered are no goals but are still searched through, so the hero can
            // walk back to a branch left behind.
            const bool goal = at != mode.currentMazeIndex && !entered.count(at) && (exitToo || at != floor.ExitIndex);
            if (goal) return firstStep[at];
            const BattleSingleMazeData* room = mode.Room(at);
            if (!room) continue;
            for (DirectionType side : kMazeSides) {
                // The doors are read from a copy, which leaves the mode's own room data untouched.
                BattleSingleMazeData copy = *room;
                if (!Passable(*DoorOf(copy, side), mode.NormalKeys(), mode.BossKeys())) continue;
                const int n = MazeMapRules::FoundDirIndex(at, side, cells, floor.hor_Num);
                if (n < 0 || firstStep.count(n)) continue;
                // A neighbour of the current room records the door itself, and rooms beyond it
                // inherit that door: a route right, then up, is stored as right for both rooms.
                firstStep[n] = at == mode.currentMazeIndex ? side : firstStep[at];
                open.push_back(n);
            }
        }
    }
    return DirectionType::None;
}

// Walks the hero on the ground toward `to` at its pace; true on arrival.
bool StepToward(eng::Vector3 to) {
    // Without a hero it reports no arrival, so the caller's wait runs on to its limit.
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    if (!hero) return false;
    eng::Vector3 at = hero->transform()->position();
    // The target takes the hero's height, so the distance is measured on the ground and the hero
    // neither rises nor sinks toward a lock or door.
    to.y = at.y;
    const float step = kWalkSpeed * eng::Time::deltaTime();
    const float left = eng::Vector3::Distance(at, to);
    // The last step lands exactly on the target instead of passing it: in a frame of 0.02 s the
    // step is 0.1, so a target 0.08 away is reached at once.
    if (left <= step) {
        hero->transform()->SetPosition(to);
        return true;
    }
    hero->transform()->SetPosition(eng::Vector3::MoveTowards(at, to, step));
    return false;
}

// One frame of the fight: the pilot's stick for the room as it sees it, walked at the hero's pace.
void FightStep(Autopilot& pilot) {
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    if (!hero) return;
    const AutopilotView view = Autopilot::Look();
    const eng::Vector2 stick = pilot.Steer(view);
    // A centred stick means standing still, so the hero keeps its place this frame.
    if (stick.x == 0 && stick.y == 0) return;
    const eng::Vector3 way = view.cameraRight * stick.x + view.cameraForward * stick.y;
    // The point ahead only gives the direction. StepToward covers at most one frame's distance, so
    // a half-tilted stick walks as fast as a full one, and the arrival result is of no use here.
    StepToward(hero->transform()->position() + way * 2.0f);
}

// The condition given to RunUntil is what moves the hero, one step per check. The 8 s used by the
// callers cover 40 units at the walking pace.
bool Walk(TourContext& c, eng::Vector3 to, float seconds, const char* where) {
    if (!c.run.RunUntil([to] { return StepToward(to); }, seconds))
        return Why(c, eng::Format("the hero did not come to {0}", where));
    return true;
}

// Through the door of that side: across the room's middle, over the lock when it has one, into
// the passage.
bool PassDoor(TourContext& c, DirectionType side) {
    QV_MazeManager& mode = *Mode();
    QV_MazeDoor* door = mode.DoorOnSide(side);
    if (!door || !door->teleport) return Why(c, "the stage has no door there");
    // Kept before the hero moves, because the mode's index changes on passing the door and the
    // arrival test needs the old one.
    const int from = mode.currentMazeIndex;
    if (!Walk(c, {0, 0, 0}, 8.0f, "the room's middle")) return false;
    // The stop at the lock is made only while the lock is shown and the door not yet opened; a
    // door unlocked on an earlier pass is walked through directly.
    if (door->teleport->unlockDoor && door->teleport->unlockDoor->gameObject()->activeInHierarchy() &&
        !door->teleport->openedDoor) {
        if (!Walk(c, door->teleport->unlockDoor->transform()->position(), 8.0f, "the lock")) return false;
        if (!c.run.RunUntil([door] { return door->teleport->openedDoor; }, 2.0f))
            return Why(c, eng::Format("the lock of the {0} door did not open", DirectionName(side)));
    }
    if (!Walk(c, door->teleport->transform()->position(), 8.0f, "the door")) return false;
    // A new index alone is not enough: InRoom also waits for the map and the end of the teleport,
    // so that the next fight starts in a settled room.
    if (!c.run.RunUntil([&mode, from] { return mode.currentMazeIndex != from && InRoom(); }, 6.0f))
        return Why(c, eng::Format("the {0} door of room {1} led nowhere", DirectionName(side), from));
    return true;
}

// The title is part of the test because the walk goal reads the page's title without checking it
// again.
bool ResultShown() {
    QV_FailedResult* page = QV_FailedResult::Live();
    return page && page->gameObject()->activeInHierarchy() && page->title;
}

std::vector<TourGoal> Goals() {
    std::vector<TourGoal> goals;
    // Shared by the first and last goals, which run after this function has returned; a plain
    // local captured by reference would be gone by then.
    auto openedBefore = std::make_shared<std::size_t>(0);
    goals.push_back({"enter the maze through the missions page's door", 30.0f, [openedBefore](TourContext& c) {
                         SettledPlayer();
                         // The count must be taken before the run adds to it. A profile with no
                         // entry for floor 1 counts as 0.
                         auto floor = Profile().mazeFloorData.find(1);
                         *openedBefore = floor == Profile().mazeFloorData.end() ? 0 : floor->second.openedIndex.size();
                         if (!OnPage(2) && !TapTab(c, 2)) return false;
                         QV_MissionPanel* page = QV_MissionPanel::instance;
                         eng::Transform* door = page ? FindUnder(page->transform(), "Maze_Btn") : nullptr;
                         if (!door) return Why(c, "the missions page has no maze door");
                         if (!c.run.Press(door->gameObject(), "maze door")) return false;
                         if (!c.run.RunUntil([] { return InRoom() && RoomCleared(); }, 25.0f))
                             return Why(c, "the maze's start room did not open");
                         Wait(c, 1.0f);
                         c.picture("maze-room");
                         Wait(c, 0.1f);
                         return true;
                     }});
    goals.push_back({"open the whole map from the minimap and close it", 6.0f, [](TourContext& c) {
                         QV_MazeMiniMapManager* map = QV_MazeMiniMapManager::instance;
                         if (!map || !map->smallMiniMapParent) return Why(c, "the HUD shows no minimap");
                         // The press goes to the parent of the small map's root, not to the root
                         // itself.
                         eng::GameObject* small = map->smallMiniMapParent->parent()->gameObject();
                         if (!c.run.Press(small, "minimap")) return false;
                         if (!c.run.RunUntil([map] { return map->bigViewShown(); }, 2.0f))
                             return Why(c, "the whole map did not open");
                         Wait(c, 0.3f);
                         c.picture("maze-map");
                         Wait(c, 0.1f);
                         eng::Transform* close = FindUnder(map->BigMiniMap->transform(), "Close");
                         if (!close || !c.run.Press(close->gameObject(), "whole map's close")) return false;
                         return c.run.RunUntil([map] { return !map->bigViewShown(); }, 2.0f) ||
                                Why(c, "the whole map stayed");
                     }});
    goals.push_back({"walk the maze room by room to its exit and clear it", 900.0f, [](TourContext& c) {
                         // Holds this walk's rooms only; those the profile remembers from earlier
                         // runs are visited again.
                         std::set<int> entered;
                         // The cap counts passes, and walking back through a room uses one up too.
                         // After the last pass control still falls through to the wait for the
                         // result page.
                         for (int rooms = 0; rooms < 80; ++rooms) {
                             QV_MazeManager* mode = Mode();
                             if (!mode) return Why(c, "the maze ended before its exit was cleared");
                             entered.insert(mode->currentMazeIndex);
                             // the fight as the stand-in player steers it: its stick turned into steps
                             Autopilot pilot;
                             // A room that is already clear ends the wait on its first check, so
                             // going back through it costs no fight.
                             if (!c.run.RunUntil([&pilot] {
                                     if (RoomCleared() || ResultShown()) return true;
                                     if (InRoom()) FightStep(pilot);
                                     return false;
                                 }, kRoomSeconds))
                                 return Why(c, eng::Format("room {0} was not cleared", mode->currentMazeIndex));
                             // The page ends the walk whatever it says; its title is judged after
                             // the loop.
                             if (ResultShown()) break;
                             // the keys fly to the hero
                             c.run.RunUntil([] { return eng::World::Get().FindObjectsOfType<CollectItemHandler>().empty(); }, 4.0f);
                             // Must follow the wait for the pickups, since the search decides
                             // about locks by the keys held at this moment.
                             const DirectionType next = NextDoor(entered);
                             if (next == DirectionType::None) return Why(c, eng::Format("no way on from room {0}", mode->currentMazeIndex));
                             if (!PassDoor(c, next)) return false;
                         }
                         if (!c.run.RunUntil(ResultShown, 6.0f)) return Why(c, "no result page came");
                         Wait(c, 1.0f);
                         QV_FailedResult* page = QV_FailedResult::Live();
                         const std::string title = page->title->gameObject()->activeInHierarchy() ? page->title->text() : "";
                         const std::string failed = page->fail && page->fail->gameObject()->activeInHierarchy() ? page->fail->text() : "";
                         // Success is recognised by the title's exact wording, so changing that
                         // text on the page makes this goal fail.
                         if (title != "Maze is Good")
                             return Why(c, "the result reads \"" + title + failed + "\" after room " +
                                               std::to_string(Mode() ? Mode()->currentMazeIndex : -1));
                         Wait(c, 1.0f);
                         c.picture("maze-result");
                         return true;
                     }});
    goals.push_back({"come home with the rooms entered kept", 20.0f, [openedBefore](TourContext& c) {
                         QV_FailedResult* page = QV_FailedResult::Live();
                         if (!page || !page->exitButton) return Why(c, "there is no result page");
                         if (!c.run.RunUntil([page] { return page->exitButton->IsInteractable() &&
                                                             page->exitButton->gameObject()->activeInHierarchy(); }, 8.0f))
                             return Why(c, "the result page's exit never came");
                         if (!c.run.Press(page->exitButton->gameObject(), "result's exit")) return false;
                         if (!c.run.RunUntil([] { return HomeChecked(); }, 15.0f)) return Why(c, "the hero did not come home");
                         auto floor = Profile().mazeFloorData.find(1);
                         const std::size_t opened = floor == Profile().mazeFloorData.end() ? 0 : floor->second.openedIndex.size();
                         // The count has to grow: with 3 rooms kept before, at least 4 are needed
                         // now. The tour therefore needs a profile whose first floor still has
                         // rooms to open.
                         if (opened <= *openedBefore) return Why(c, "the profile kept no more rooms than before");
                         return true;
                     }});
    return goals;
}

}  // namespace

std::vector<TourGoal> MazeTour() { return Goals(); }

}  // namespace autoplay
