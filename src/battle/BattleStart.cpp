/*
 * Passes the battle's start on to the follow camera and the hub, skipping whichever does not
 * exist.
 */
#include "battle/BattleStart.h"

#include "battle/BattleManager.h"
#include "battle/v3rdPersonCamera.h"

void BattleStart::InitFollowCamera() {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->Init();
}

void BattleStart::KickStart() {
    if (BattleManager::instance) BattleManager::instance->KickStart();
}
