/*
 * Runs a stage door through its states for the room it currently serves. The mode calls SetupDoor
 * for the look, CloseDoor while the room is being fought over and OpenDoor once it is cleared. An
 * open door lets the hero's touch reach Pass, which moves the maze on and starts the teleport. A
 * locked one wakes its lock first, and a key that works leads through UnlockDoor back to OpenDoor.
 */
#include "screens/modes/maze/QV_MazeDoor.h"

#include "battle/session/QV_TeleportMaster.h"
#include "data/maze/MazeRun.h"
#include "data/text/GameLanguageManager.h"
#include "platform/tween/Tween.h"
#include "screens/modes/QV_MazeManager.h"

namespace {

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsLocked(MazeDoorType type) {
    return type == MazeDoorType::NormalDoorLocked || type == MazeDoorType::BossDoorLocked;
}

bool IsHero(eng::Collider* other) { return other != nullptr && other->gameObject()->tag() == "Player"; }

std::string Notice(int lead, int key) {
    return GameLanguageManager::GetStringById(lead) + " [" + GameLanguageManager::GetStringById(key) + "] x 1";
}

}  // namespace

// --- the passage -----------------------------------------------------------------------------

void QV_MazeTeleport::ShowTeleport(MazeDoorType type) {
    // A locked door also loses its blocker and gets its trigger here; openedDoor, still false, is
    // then what keeps Pass from letting the hero through.
    locker = false;
    Show(blocker, false);
    if (triggerBox) triggerBox->set_enabled(true);
    if (IsLocked(type) && unlockDoor) unlockDoor->ShowTeleport();
}

void QV_MazeTeleport::HideTeleport(MazeDoorType) {
    locker = true;
    Show(blocker, true);
    if (triggerBox) triggerBox->set_enabled(false);
}

void QV_MazeTeleport::Pass() {
    if (locker || !openedDoor) return;
    // Set first, so a second touch during the teleport does nothing. The mode must know the next
    // room before the teleport starts.
    locker = true;
    if (QV_MazeManager* mode = QV_MazeManager::Current()) mode->SetLastEnterDoor(dir);
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->StartTeleportStage();
}

void QV_MazeTeleport::OnTriggerEnter(eng::Collider* other) {
    if (IsHero(other)) Pass();
}

// --- the lock --------------------------------------------------------------------------------

void QV_MazeUnlockDoor::ShowTeleport() {
    gameObject()->SetActive(true);
    locker = false;
    Show(blocker, false);
    if (triggerBox) triggerBox->set_enabled(true);
}

void QV_MazeUnlockDoor::HideTeleport() {
    locker = true;
    Show(blocker, true);
    if (triggerBox) triggerBox->set_enabled(false);
}

void QV_MazeUnlockDoor::TryUnlock() {
    if (locker || !amt) return;
    QV_MazeManager* mode = QV_MazeManager::Current();
    QV_MazeDoor* door = mode ? mode->DoorOnSide(amt->dir) : nullptr;
    // A refused try leaves locker false, so the hero can come back with a key and touch the lock
    // again.
    if (door == nullptr || !door->UnlockDoor(amt->dir)) return;
    amt->SetOpenedDoor(true);
    locker = true;
    HideTeleport();
    eng::Handle<eng::GameObject> self = gameObject();
    // The object may be gone when the second is over, so the call holds a handle and checks it.
    eng::Tween::DelayedCall(gameObject(), 1.0f, [self] {
        if (self) self->SetActive(false);
    });
}

void QV_MazeUnlockDoor::OnTriggerEnter(eng::Collider* other) {
    if (IsHero(other)) TryUnlock();
}

// --- the door --------------------------------------------------------------------------------

void QV_MazeDoor::SetupDoor(MazeDoorType type) {
    doorType = type;
    Show(bossPortalEffect, false);
    Show(normalPortalEffect, true);
    Show(normalLockIcon, false);
    Show(bossLockIcon, false);
    Show(fourDoorArrow, false);
    const bool boss = type == MazeDoorType::BossDoorLocked || type == MazeDoorType::BossDoorUnlocked;
    gameObject()->SetActive(type != MazeDoorType::None);
    // A side without a door ends here with the whole object inactive, so none of its marks show.
    if (type == MazeDoorType::None) return;
    if (boss) {
        Show(bossPortalEffect, true);
        Show(normalPortalEffect, false);
    }
    Show(fourDoorArrow, type == MazeDoorType::NoLock || IsLocked(type));
    Show(normalLockIcon, type == MazeDoorType::NormalDoorLocked);
    Show(bossLockIcon, type == MazeDoorType::BossDoorLocked);
}

void QV_MazeDoor::OpenDoor() {
    if (!teleport) return;
    teleport->ShowTeleport(doorType);
    // The door object is reused from room to room and may still carry true from an earlier one;
    // without this a locked side could be passed.
    teleport->SetOpenedDoor(false);
    if (IsLocked(doorType)) return;
    Show(fourDoorArrow, true);
    teleport->SetOpenedDoor(true);
    Show(portalEffect, true);
}

void QV_MazeDoor::CloseDoor() {
    Show(portalEffect, false);
    Show(fourDoorArrow, false);
    if (teleport) teleport->HideTeleport(doorType);
}

bool QV_MazeDoor::UnlockDoor(DirectionType dir) {
    QV_MazeManager* mode = QV_MazeManager::Current();
    if (mode == nullptr) return false;
    int normal = mode->NormalKeys();
    int boss = mode->BossKeys();
    const maze_run::UnlockOutcome outcome =
        maze_run::UnlockSide(mode->currentFloorMazeData, mode->currentMazeIndex, dir, normal, boss);
    // Text id 0 means there is nothing to say; otherwise the notice appears whether or not the
    // door opened.
    if (outcome.leadText != 0) mode->ShowNotice(Notice(outcome.leadText, outcome.keyText));
    if (!outcome.opened) return false;
    // UnlockSide worked on local counts, so the keys are written back only once the door has
    // opened.
    mode->SetNormalKeys(normal);
    mode->SetBossKeys(boss);
    if (BattleSingleMazeData* room = mode->Room(mode->currentMazeIndex)) {
        // The side's state is read again from the floor's data, so that OpenDoor sees the state
        // after the unlocking.
        if (MazeDoorType* side = DoorOf(*room, dir)) SetupDoor(*side);
        mode->currentBattleSingleMazeData = *room;
    }
    OpenDoor();
    return true;
}
