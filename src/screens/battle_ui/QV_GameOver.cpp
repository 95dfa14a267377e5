#include "screens/battle_ui/QV_GameOver.h"

#include <algorithm>

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "platform/core/StaticReset.h"
#include "data/rules/BattleRulesView.h"

int QV_GameOver::countDead = 0;
bool QV_GameOver::showing = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_GameOver::countDead = 0;
    QV_GameOver::showing = false;
});
}

void QV_GameOver::ResetCountDead() { countDead = 0; }

void QV_GameOver::Show() {
    ++countDead;
    showing = true;
}

namespace {
void Revive(int hp) {
    BattleManager::isGameOver = false;
    QV_GameOver::showing = false;
    auto* hub = BattleManager::instance;
    DetectorHandler* hero = hub ? hub->player.get() : nullptr;
    if (hub) hub->ResumeBattle();
    if (!hero) return;
    hero->currentHp = hp >= 0 ? std::min(static_cast<float>(hp), hero->MaxHp()) : hero->MaxHp();
    hero->RespawnCharacter(false);
    const float totalCount = (1 + BattleRulesView::RuneValue(RuneAffectType::AfterReviveInvincible)) * 5;
    hero->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, 1, totalCount, 100, 0);
    hero->isDead = false;
    BattleKillEnemyModeHandler::SaveResumeData();
}
}  // namespace

void QV_GameOver::ReviveInternal(bool) { Revive(-1); }

void QV_GameOver::ReviveInternal(int hp, bool) { Revive(hp); }
