/*
 * Forwards two start-up calls to shared objects, looking each one up afresh and testing it before
 * use.
 */
#include "battle/session/BattleStart.h"

#include "battle/session/BattleManager.h"
#include "battle/session/v3rdPersonCamera.h"

void BattleStart::InitFollowCamera() {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->Init();
}

void BattleStart::KickStart() {
    if (BattleManager::instance) BattleManager::instance->KickStart();
}
