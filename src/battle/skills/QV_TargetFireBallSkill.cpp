/*
 * Drops one ball per interval, walking round the hub's enemy list with a wrapping cursor. The list
 * is read again after each wait, because enemies can die or vanish meanwhile.
 */
#include "battle/skills/QV_TargetFireBallSkill.h"

#include "battle/session/BattleManager.h"
#include "battle/combat/DetectorHandler.h"

namespace {
const std::vector<eng::Handle<DetectorHandler>>& Enemies() {
    // A static empty list keeps the returned reference valid when there is no hub.
    static const std::vector<eng::Handle<DetectorHandler>> none;
    BattleManager* hub = BattleManager::instance;
    return hub != nullptr ? hub->enemys : none;
}

// A freed enemy still listed counts as dead.
bool DeadAt(const std::vector<eng::Handle<DetectorHandler>>& enemies, size_t cursor) {
    // A cursor past the end is not dead, so callers do not step further.
    if (cursor >= enemies.size()) return false;
    DetectorHandler* enemy = enemies[cursor].get();
    return enemy == nullptr || enemy->IsDead();
}
}  // namespace

void QV_TargetFireBallSkill::Start() { StartCoroutine(DoIt()); }

void QV_TargetFireBallSkill::CreateTargetFireBall() { StartCoroutine(DoIt()); }

eng::Routine QV_TargetFireBallSkill::DoIt() {
    if (Enemies().empty() || BallNumber <= 0) co_return;
    size_t cursor = 0;
    if (DeadAt(Enemies(), cursor)) ++cursor;
    for (int balls = 0; balls < BallNumber;) {
        co_await eng::WaitForSeconds(kInterval);
        const auto& enemies = Enemies();
        if (enemies.empty()) co_return;
        // The step over a dead enemy can leave the cursor at the end, and the list may have
        // shrunk.
        if (cursor >= enemies.size()) cursor = 0;
        DetectorHandler* hero = Hero();
        if (hero == nullptr) co_return;
        // an enemy freed since the list was read has no place to fall on: take the next one
        // still there, or stop when none is left
        size_t target = cursor;
        while (target < enemies.size() && !enemies[target]) ++target;
        // With four entries, cursor 2 and the last two freed, the search restarts at 0 and stops
        // before 2.
        if (target == enemies.size()) {
            target = 0;
            while (target < cursor && !enemies[target]) ++target;
            if (target == cursor) co_return;
        }
        cursor = target;
        const eng::Vector3 at = enemies[cursor]->transform()->position();
        // The ball is placed at height 0. An attack of 80 gives 40 damage.
        MakeBall(kTargetBallPath, {at.x, 0, at.z}, *hero, kDamageFactor * hero->currentAttack());
        cursor = cursor + 1 >= enemies.size() ? 0 : cursor + 1;
        ++balls;
        if (DeadAt(enemies, cursor)) ++cursor;
    }
}
