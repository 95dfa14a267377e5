#pragma once
// Components that switch objects on and off on a timer, so that the enable-time spawners and
// emitters on those objects fire again.
#include <vector>

#include "platform/Engine.h"

// Keeps `obj` hidden between bursts; each burst switches it on `loopTimes` times.
class LoopSetActiveObejct final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> obj;
    float startTime = 0;
    int loopTimes = 0;
    float loopBySec = 0;
    float delayTime_Min = 0;
    float delayTime_Max = 0;
    float _cDelay = 0;  // when the next burst starts
    bool shooting = false;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine Burst();
};

enum class LoopAnimationType { OpenAndClose = 0, MovePosition = 1 };

// Alternates its targets between on and off (or between two places) on two intervals.
class LoopingAnimationHandler final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::GameObject>> targets;
    LoopAnimationType loopType = LoopAnimationType::OpenAndClose;
    float activeStartTime = 1;
    float activeEndTime = 1;
    float moveStartTime = 1;
    float moveEndTime = 1;
    eng::Vector3 startPosition;
    eng::Vector3 endPosition;
    bool _isStartTime = true;
    float _activeTime = 0;

protected:
    void Start() override;
    void Update() override;
};

// Once per activation, switches its object off and on again after a delay.
class SuperDelayDisableAndEnable final : public eng::Behaviour {
public:
    float delayTimeHere = 0;
    int counter = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
