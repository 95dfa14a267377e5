#pragma once
// The hero attacks on its own: every frame this chooses the enemy the hero fights and, from the
// distance to it, which attack the hero's animator plays (a melee swing in reach, a sprint
// attack when unlocked and near, else a shot). It places the lock marker and steps the target
// left or right across the screen while the camera is locked.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Math.h"

class DetectorHandler;

enum class DirectionType { Left = 6, Right = 7, Must = 8 };

class EnemyTargetHandler : public eng::Behaviour {
public:
    static EnemyTargetHandler* instance;
    static bool canChangeTarget;
    static constexpr float SHOOTING_LOCK_ANGLE = 15.0f;
    // The wall layer: a line of sight crossing it makes a candidate unchoosable.
    static constexpr int kWallMask = 1 << 10;

    eng::Handle<DetectorHandler> tempTarget;
    eng::Handle<DetectorHandler> target;
    eng::Handle<eng::Animator> targetLock;
    std::vector<eng::Handle<DetectorHandler>> targetList;
    std::vector<bool> canRaycast;
    int canRaycastCount = 0;
    std::vector<float> distance;
    std::vector<DetectorHandler*> changeTargetList, leftTargetList, rightTargetList;
    int _layerMask = 0;
    float _detectorHighValue = 2.0f;
    float _foucsRange = 10.0f;
    float _fixedSpace = 0.0f;

    static float meleeRange(int level);
    void SetTarget();
    void TargetButton();
    void ChangeLockTarget() { ChangeLockTarget(DirectionType::Must); }
    void ChangeLockTarget(DirectionType direction);
    DetectorHandler* NearTarget(DirectionType direction, float reach);
    void SortTargetList(std::vector<DetectorHandler*>& list, bool isLeft);
    void EnableTargetAim(DetectorHandler* unit) { target = unit; }
    void DiableTargetAim() {}
    void EnableLockTarget() {}
    void DisableLockTarget() {}
    float getAngleWithTargetAndPlayer();

protected:
    void OnAttached() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step();
    void SetAttackFlags(bool melee, bool sprint, bool shoot);
    float ScreenX(DetectorHandler* unit);
    // The unit's body mesh was drawn by a camera last frame.
    static bool BodyOnScreen(DetectorHandler* unit);
};
