#pragma once
// The fire breath emblem: the hero breathes fire with a fifth of its attack.
#include "battle/skills/QV_SpecialMagicSkillBase.h"

class QV_FireBreathSkill final : public QV_SpecialMagicSkillBase {
public:
    static constexpr float kDamageShare = 0.2f;

protected:
    void Start() override;
};
