/*
 * Looks up the row of the profile's camera mode and copies it onto the follow camera.
 */
#include "battle/effects/FollowCameraMode.h"

#include "battle/session/v3rdPersonCamera.h"
#include "data/profile/SaveDataManager.h"

const CameraModeRow* CameraModeRowOf(CamMode mode) {
    for (const CameraModeRow& row : kCameraModeRows)
        if (row.mode == mode) return &row;
    return nullptr;
}

void ApplyProfileCameraMode() {
    UserProfile* profile = SaveDataManager::GetProfile();
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (!profile || !camera) return;
    const CameraModeRow* row = CameraModeRowOf(profile->cameraMode);
    if (!row) return;
    // Just these three settings are written; the rest of the camera's state carries on as it was.
    camera->defaultDistance = row->defaultDistance;
    camera->mouseY = row->mouseY;
    camera->offSetPlayerPivot = row->offSetPlayerPivot;
}
