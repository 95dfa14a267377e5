#pragma once
// The turret skill of one boss: an object holding the animators of the turrets around the arena.
// Every 5 seconds a random selection of turrets fires one after another; the turrets' own
// "Shooting" animations do the shooting. The boss's half-health state ends the skill by
// destroying this object.
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"

class Boss_62038_Skill1 final : public eng::Behaviour {
public:
    static Boss_62038_Skill1* instance;
    static constexpr int kTurretCount = 24;
    static constexpr float kVolleyPeriod = 5.0f;
    static constexpr float kShotInterval = 0.2f;

    std::vector<eng::Handle<eng::Animator>> pd_ani;
    float countTime = 0;

    eng::Routine Shoot(std::vector<int> num);
    eng::Routine RightShootUnderHalf();

    // How many turrets fire in one volley: 10 to 17 in a dark area, else 6 to 11.
    static int VolleySize(bool dark);
    // The turrets of one volley, drawn independently (one may fire twice) among the turrets the
    // skill holds, at most the first 24.
    static std::vector<int> DrawVolley(int size, int turretCount);

protected:
    void Awake() override;
    void Start() override;  // the template has handed its turrets by then
    void Update() override;
    void OnDestroy() override;

private:
    void Fire(int index);
};
