#pragma once
// The map fire ball emblem: fire balls fall one after another on a fixed grid over the map.
#include <vector>

#include "battle/skills/QV_SpecialMagicSkillBase.h"

class QV_MapFireBallSkill final : public QV_SpecialMagicSkillBase {
public:
    static constexpr float kInterval = 0.025f;
    static constexpr float kDamageFactor = 2.0f;

    // The ball positions in falling order: row by row from the near edge, left to right.
    static std::vector<eng::Vector3> Grid();

    eng::Routine DoIt();
    // Bound to events: drops the whole grid once more.
    void CreateMapFireBall();

protected:
    void Start() override;
};
