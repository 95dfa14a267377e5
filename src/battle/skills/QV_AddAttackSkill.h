#pragma once
// A short attack boost that rides on the hero: it adds to the hero's attack bonuses when it
// starts, takes them back when it goes, and goes after `destroyTime` seconds.
#include "battle/skills/QV_SpecialMagicSkillBase.h"

class QV_AddAttackSkill final : public QV_SpecialMagicSkillBase {
public:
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
