#pragma once
// What a launcher asks of the battle once the shared objects exist: the follow camera's set-up
// (v3rdPersonCamera::Init) and the battle hub's start (BattleManager::KickStart). Either does
// nothing while its object is missing.
class BattleStart {
public:
    static void InitFollowCamera();
    static void KickStart();
};
