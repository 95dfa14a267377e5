#pragma once
// Small traits that single enemy templates carry: a free-flying shooter roaming the arena while
// its owner lives, a push that throws a freshly appeared enemy away before it walks, a turn to
// the target at a moment of the animation's choosing, and a hidden monster that wakes when the
// player steps into its trigger.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class DetectorHandler;
class ProjectileDetector;

class QV_RandomMove final : public eng::Behaviour {
public:
    // The shortest pause between two shots: a template pause below one second would otherwise
    // make the random part fire on every frame.
    static constexpr float kMinShotPause = 0.5f;
    static constexpr float kHoverHeight = 6.0f;

    eng::Vector3 targetPos;
    float moveTime = 5;
    float countTime = 0;
    eng::Handle<ProjectileDetector> PrijectileObj;
    float ShootPerTime = 3;
    float countExtraTime = 0;
    eng::Handle<DetectorHandler> owner;

protected:
    void Start() override;
    void Update() override;

private:
    void Face(eng::Vector3 point);
};

class SuperAddForceEnemy final : public eng::Behaviour {
public:
    static constexpr int kThrownLayer = 25;
    static constexpr int kLandedLayer = 8;
    float force = 0;
    eng::Handle<eng::Transform> direction;
    bool isRandomDir = false;

protected:
    void Start() override;

private:
    void Push();
    void Land();
};

class LaunchSkillController final : public eng::Behaviour {
public:
    DetectorHandler* detectorHandler();
    // The animation's moment to face whatever the controller fights.
    void RotateToPlayer();

protected:
    void Awake() override;

private:
    eng::Handle<DetectorHandler> _detectorHandler;
};

class TreasureBoxDetector final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> MainMonster;
    eng::Handle<DetectorHandler> main_Detector;
    eng::Handle<eng::GameObject> main_Gameobject;
    std::string animName = "Start";
    eng::Handle<eng::GameObject> enableHere;

protected:
    // Runs once the template's references are in place (the template activates its root last).
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void ShowMonster(bool on);
};
