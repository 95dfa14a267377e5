/*
 * Runs the volleys on a timer: Update draws a list of turret indices and gives it to the Shoot
 * coroutine, which has Fire play the shots one by one. The animators in pd_ani come from whoever
 * builds the skill.
 */
#include "battle/enemies/Boss_62038_Skill1.h"

#include <algorithm>

#include "battle/session/BattleManager.h"
#include "battle/enemies/EnemyStateBehaviours.h"

Boss_62038_Skill1* Boss_62038_Skill1::instance = nullptr;

void Boss_62038_Skill1::Awake() {
    instance = this;
    // the half-health state ends the skill by destroying what it registered
    BehaviourHalfHpSkill::turretSkill = gameObject();
}

void Boss_62038_Skill1::Start() {
    if (static_cast<int>(pd_ani.size()) < kTurretCount)
        eng::Log::Warning(eng::Format("{0}: {1} turret animators of {2}; the volleys use those present",
                                      gameObject()->name(), pd_ani.size(), kTurretCount));
}

void Boss_62038_Skill1::OnDestroy() {
    // A newer skill that has taken over the instance keeps it.
    if (instance == this) instance = nullptr;
}

int Boss_62038_Skill1::VolleySize(bool dark) { return dark ? eng::Random::Range(10, 18) : eng::Random::Range(6, 12); }

std::vector<int> Boss_62038_Skill1::DrawVolley(int size, int turretCount) {
    std::vector<int> num;
    int pool = std::min(turretCount, kTurretCount);
    if (pool <= 0) return num;
    num.reserve(size);
    for (int i = 0; i < size; ++i) num.push_back(eng::Random::Range(0, pool));
    return num;
}

void Boss_62038_Skill1::Update() {
    countTime += eng::Time::deltaTime();
    if (countTime < kVolleyPeriod) return;
    // Restarts from zero, so time beyond the period is dropped: a volley at 5.02 seconds puts the
    // next one 5 seconds after that.
    countTime = 0;
    int size = VolleySize(BattleManager::isDarkMode);
    std::vector<int> num = DrawVolley(size, static_cast<int>(pd_ani.size()));
    // The longest volley has 17 shots, the last 3.2 seconds after the first, so it ends before the
    // next begins.
    if (!num.empty()) StartCoroutine(Shoot(std::move(num)));
}

void Boss_62038_Skill1::Fire(int index) {
    if (index < 0 || index >= static_cast<int>(pd_ani.size())) return;
    // The handle is empty once its turret is destroyed; that shot is skipped.
    if (eng::Animator* turret = pd_ani[index].get()) turret->Play("Shooting");
}

eng::Routine Boss_62038_Skill1::Shoot(std::vector<int> num) {
    for (int index : num) {
        Fire(index);
        co_await eng::WaitForSeconds(kShotInterval);
    }
}

eng::Routine Boss_62038_Skill1::RightShootUnderHalf() {
    for (int index = 0; index < 4; ++index) {
        if (index > 0) co_await eng::WaitForSeconds(kShotInterval);
        Fire(index);
    }
}
