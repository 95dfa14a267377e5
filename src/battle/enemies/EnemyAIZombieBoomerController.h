#pragma once
// The boomer: a zombie that runs at its target, stops within reach, plays its attack and blows
// itself up through the attack's animation event. Once it has started its attack it is armed
// for good and every later decision leads straight back to the attack.
#include <vector>

#include "battle/enemies/EnemyAIController.h"

class EnemyAIZombieBoomerController : public EnemyAIController {
public:
    bool needSmoothRotate = true;
    float smoothRotateSpeed = 0.1f;
    bool _isRotated = true;
    float _breakRotateTime = 0;
    bool _canThinking = false;
    std::vector<eng::Handle<DetectorHandler>> targetList;
    bool isBoomTime = false;

    void AI() override;
    AIStatus RandomAIByActionRate(bool in_hasAttack) const;
    // Called by the attack animation: the boomer's own unit takes a killing hit from no one.
    void BoomerSelfDestruct();
    // Twice the maximum hit points, a half going to the even neighbour.
    static int SelfDestructDamage(float maxHp);

protected:
    void Awake() override;

private:
    bool LivingTarget() const;
    void RunToTarget();
    void Arm();
};
