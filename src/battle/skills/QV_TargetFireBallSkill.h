#pragma once
// The target fire ball emblem: fire balls fall on the battle's enemies one after another.
#include "battle/skills/QV_SpecialMagicSkillBase.h"

class QV_TargetFireBallSkill final : public QV_SpecialMagicSkillBase {
public:
    static constexpr float kInterval = 0.1f;
    static constexpr float kDamageFactor = 0.5f;

    int BallNumber = 1;

    eng::Routine DoIt();
    // Bound to events: drops the balls once more.
    void CreateTargetFireBall();

protected:
    void Start() override;
};
