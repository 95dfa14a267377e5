#pragma once
// Area blasts: an attack object that gathers everything inside its blast zone during a tenth of
// a second and hands it, all at once, to its sender's hit dispatch. It goes off where it stands
// after a delay, at the end of a straight flight, or at the end of an arc.
#include <string>
#include <vector>

#include "battle/combat/ProtectedUnits.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

class AreaDetectorHandler;

// The blast zone: the trigger that collects the targets of one window.
class AreaDetectorNode final : public eng::Behaviour {
public:
    eng::Handle<AreaDetectorHandler> _areaDetector;
    eng::Handle<DetectorHandler> _sender;
    bool _canBoom = true;
    std::vector<DetectData> _targets;

    eng::Collider* collider();
    // Opens the collection window; the hold time is not read.
    void LaunchAreaBoom(AreaDetectorHandler* handler, DetectorHandler* sender, float holdTime,
                        const DetectData* firstTarget);
    void ResetDetector();
    // Switches the zone on and delivers what it gathered 0.1 s later.
    void DisableNode();
    bool HasTarget(const eng::Transform* target) const;

protected:
    void OnTriggerEnter(eng::Collider* other) override;
    void OnDestroy() override;

private:
    eng::Handle<eng::Collider> _collider;
};

class AreaDetectorHandler final : public eng::Behaviour {
public:
    static constexpr float kTimeOut = 6.0f;

    eng::Handle<AreaDetectorNode> areaNode;
    eng::Vector3 _endPosition;
    eng::Vector3 _hitPosition;
    eng::Handle<DetectorHandler> _sender;
    bool _isParabola = false;
    // Units per second of a straight missile; the travel time of an arc.
    float _speed = 0;
    std::string _endEffectName = "Explosion";
    eng::Handle<eng::GameObject> instanceDisableObject;

    eng::Collider* myCollider();

    void LaunchBoom(DetectorHandler* sender, eng::Vector3 endPosition, float holdTime);
    void LaunchBoom(DetectorHandler* sender, eng::Vector3 endPosition, float delay, float holdTime);
    void LaunchMissile(DetectorHandler* sender, float speed, eng::Vector3 endPosition);
    // A random bend: x from -5 to 4, y from 1 to 2, z from -5 to 4.
    void LaunchParabolaMissile(DetectorHandler* sender, float travelTime, eng::Vector3 endPosition,
                               const std::string& endEffect = {});
    void LaunchParabolaMissile(DetectorHandler* sender, float travelTime, eng::Vector3 endPosition,
                               eng::Vector3 bending, const std::string& endEffect);
    void ReceiverTargets(const std::vector<DetectData>& targets);
    void ResetDetector();

    // The point of the arc at game time `now`.
    eng::Vector3 ParabolaPoint(float now) const;

protected:
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnDestroy() override;

private:
    void ShowInstanceObject();
    void SetColliderOn(bool on);
    // What every launch does first: the earlier flight ends and the object is shown again.
    void BeginLaunch(DetectorHandler* sender, eng::Vector3 endPosition, bool flies, bool arc);

    eng::Handle<eng::Collider> _collider;
    // the arc of a parabolic launch
    eng::Vector3 arcStart_;
    eng::Vector3 arcBending_;
    float arcStartTime_ = 0;
    float arcTime_ = 1;
    // the end effect was already shown at an impact, so the delivery does not show it again
    bool endEffectShown_ = false;
};
