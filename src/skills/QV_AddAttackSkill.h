#pragma once
// A short attack boost that rides on the hero: it adds to the hero's attack bonuses when it
// starts, takes them back when it goes, and goes after `destroyTime` seconds.
#include "platform/Engine.h"

class DetectorHandler;

class QV_AddAttackSkill final : public eng::Behaviour {
public:
    float destroyTime = 2;
    // Added to the hero's attack and shooting bonus fractions.
    float effectValue = 0;
    // Added to the hero's extra attacks.
    float realValue = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Handle<DetectorHandler> hero_;
    bool applied_ = false;
};
