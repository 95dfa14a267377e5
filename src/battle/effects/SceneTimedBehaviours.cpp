/*
 * Switches or moves objects when a stored due time or a delayed call comes up. In
 * LoopSetActiveObejct, `shooting` hands control from Update to the Burst coroutine and back, so
 * bursts never overlap. LoopingAnimationHandler needs only a due time and a flag that flips.
 */
#include "battle/effects/SceneTimedBehaviours.h"

#include "platform/tween/Tween.h"
#include "data/profile/MyExtensions.h"

void LoopSetActiveObejct::Start() { _cDelay = eng::Time::time() + startTime; }

void LoopSetActiveObejct::Update() {
    if (shooting) return;
    if (eng::Time::time() < _cDelay) {
        if (obj) MyExtensions::BetterSetActive(obj.get(), false);
        return;
    }
    shooting = true;
    StartCoroutine(Burst());
}

eng::Routine LoopSetActiveObejct::Burst() {
    co_await eng::NextFrame();
    for (int i = 0; i < loopTimes; ++i) {
        if (obj) obj->SetActive(false);
        // With loopTimes 3 and loopBySec 0.5, obj comes on about 0.5, 1 and 1.5 seconds into the
        // burst; the next pass hides it again without a wait.
        co_await eng::WaitForSeconds(loopBySec);
        if (obj) obj->SetActive(true);
    }
    _cDelay = eng::Time::time() + eng::Random::Range(delayTime_Min, delayTime_Max);
    shooting = false;
}

void LoopingAnimationHandler::Start() { _activeTime = eng::Time::time() + activeStartTime; }

void LoopingAnimationHandler::Update() {
    const float now = eng::Time::time();
    if (now < _activeTime) return;
    for (const auto& target : targets) {
        if (!target) continue;
        if (loopType == LoopAnimationType::OpenAndClose) {
            target->SetActive(_isStartTime);
        } else {
            // Ends a move still running, so that two tweens do not pull at one transform.
            eng::Tween::Cancel(target->transform());
            eng::Tween::Move(target->transform(), _isStartTime ? startPosition : endPosition,
                             _isStartTime ? moveStartTime : moveEndTime);
        }
    }
    // The flag still tells the state just applied, so activeEndTime is how long targets stay on.
    // With activeStartTime 1 and activeEndTime 3, they go on at 1, off at 4 and on at 5.
    _activeTime = now + (_isStartTime ? activeEndTime : activeStartTime);
    _isStartTime = !_isStartTime;
}

void SuperDelayDisableAndEnable::OnEnable() {
    if (counter != 0) return;
    // not bound to the object: it must still run while the object is switched off
    eng::Tween::DelayedCall(delayTimeHere, [self = eng::Handle<SuperDelayDisableAndEnable>(this)] {
        if (!self) return;
        eng::GameObject* go = self->gameObject();
        go->SetActive(false);
        // Switching off has just taken counter from 0 to -1. Setting it to 1 makes the OnEnable
        // that follows return at once; the next outside disable brings it to 0, so the enable
        // after that schedules again.
        self->counter = 1;
        go->SetActive(true);
    });
}

void SuperDelayDisableAndEnable::OnDisable() { --counter; }
