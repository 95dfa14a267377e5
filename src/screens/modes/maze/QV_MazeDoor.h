#pragma once
// The four doors of the maze stage, reused for every room: each takes the state of the room's
// side, shows it, and carries the passage to the neighbouring room and, for a locked side, the
// trigger that spends a key on the lock.
#include "data/maze/MazeSet.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

class QV_MazeUnlockDoor;

class QV_MazeTeleport final : public eng::Behaviour {
public:
    eng::Handle<QV_MazeUnlockDoor> unlockDoor;
    DirectionType dir = DirectionType::None;
    eng::Handle<eng::GameObject> blocker;
    eng::Handle<eng::Collider> triggerBox;
    bool locker = true;
    bool openedDoor = false;

    void ShowTeleport(MazeDoorType type);
    void HideTeleport(MazeDoorType type = MazeDoorType::None);
    void SetOpenedDoor(bool value) { openedDoor = value; }
    // The hero walking in: passes the door when it is open, once.
    void Pass();

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};

class QV_MazeUnlockDoor final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> blocker;
    eng::Handle<eng::Collider> triggerBox;
    bool locker = true;
    eng::Handle<QV_MazeTeleport> amt;

    void ShowTeleport();
    void HideTeleport();
    // The hero walking in: tries the lock with the keys held.
    void TryUnlock();

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};

class QV_MazeDoor final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> portalEffect;
    eng::Handle<eng::GameObject> bossPortalEffect;
    eng::Handle<eng::GameObject> normalPortalEffect;
    eng::Handle<eng::GameObject> fourDoorArrow;
    eng::Handle<eng::Transform> PlayerStartPos;
    eng::Handle<QV_MazeTeleport> teleport;
    eng::Handle<eng::GameObject> normalLockIcon;
    eng::Handle<eng::GameObject> bossLockIcon;
    MazeDoorType doorType = MazeDoorType::None;

    void SetupDoor(MazeDoorType type);
    void OpenDoor();
    void CloseDoor();
    bool UnlockDoor(DirectionType dir);
};

// Marks the maze's finish in a scene; it does nothing.
class QV_MazeFinishResult final : public eng::Behaviour {};
