/*
 * Both the start and the event run the same coroutine, so a second call drops its own full grid
 * alongside one still falling.
 */
#include "battle/skills/QV_MapFireBallSkill.h"

#include "battle/combat/DetectorHandler.h"

std::vector<eng::Vector3> QV_MapFireBallSkill::Grid() {
    std::vector<eng::Vector3> grid;
    // z takes 11 values (-21 to 19) and x takes 6 (-10 to 10), so 66 balls, over about 1.65
    // seconds at kInterval.
    for (int z = -21; z <= 19; z += 4)
        for (int x = -10; x <= 10; x += 4) grid.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    return grid;
}

void QV_MapFireBallSkill::Start() { StartCoroutine(DoIt()); }

void QV_MapFireBallSkill::CreateMapFireBall() { StartCoroutine(DoIt()); }

eng::Routine QV_MapFireBallSkill::DoIt() {
    for (const eng::Vector3& position : Grid()) {
        co_await eng::WaitForSeconds(kInterval);
        // the hero gone with the battle: nobody to own the rest of the balls
        DetectorHandler* hero = Hero();
        if (hero == nullptr) co_return;
        MakeBall(kMapBallPath, position, *hero, kDamageFactor * hero->currentAttack());
    }
}
