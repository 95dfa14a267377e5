/*
 * Holds independent scene behaviours, each driven by an engine callback: a start, a frame update
 * or a trigger contact. The two timers add up frame time and act when a limit is reached. The
 * draining unit and the kill zone both look up the hero through BattleHero and allow for there
 * being none.
 */
#include "battle/combat/TrapSceneBehaviours.h"

#include "battle/session/BattleBase.h"
#include "battle/combat/BattleHubReads.h"
#include "platform/physics/Collider.h"

void SuperTrapObj::Start() {
    if (TrapObj) TrapObj->SetActive(true);
}

void BombController::Update() {
    if (!startBombCount) return;
    bombCountDown -= eng::Time::deltaTime();
    if (bombCountDown > 0) return;
    // Cleared first, so the handler runs once per start.
    startBombCount = false;
    if (explodeHandler) explodeHandler();
}

void BombController::ChangeCountColor() {
    if (explodeColor) explodeColor->SetActive(false);
    if (warningColor) {
        warningColor->gameObject()->SetActive(true);
        warningColor->Play();
    }
}

void BombController::SwitchRed() {
    if (explodeColor) explodeColor->SetActive(true);
    if (warningColor) {
        warningColor->Stop();
        warningColor->gameObject()->SetActive(false);
    }
}

void SuperTimerDie::Start() { detectorHandler = GetComponent<DetectorHandler>(); }

void SuperTimerDie::Update() {
    if (!detectorHandler || detectorHandler->IsDead()) return;
    DetectorHandler* hero = BattleHero();
    // A dead hero pauses the drain; a missing one does not.
    if (hero != nullptr && hero->IsDead()) return;
    countTime += eng::Time::deltaTime();
    if (countTime < 1) return;
    countTime = 0;
    // One step per second: 200 maximum hit points over 10 seconds lose 20 a step. A time of zero
    // or less drains nothing, which also avoids dividing by zero.
    if (timeToDie > 0) detectorHandler->currentHp -= detectorHandler->MaxHp() / timeToDie;
    detectorHandler->RefreshHpBar();
    if (detectorHandler->currentHp <= 0) Die();
}

void SuperTimerDie::Die() {
    if (detectorHandler) detectorHandler->GoToDie();
}

void SuperKillEnemy::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr) return;
    eng::GameObject* touched = other->gameObject();
    if (touched->tag() == "Enemy") {
        if (auto* enemy = touched->GetComponent<DetectorHandler>()) {
            DamageInfo kill;
            kill.damage = kKillDamage;
            enemy->GetHit(BattleHero(), other->transform()->position(), kill);
        }
    } else if (touched->tag() == "Player") {
        DetectorHandler* hero = BattleHero();
        BattleBase* mode = BattleBase::instance;
        // Moves the battle's hero, not the touched object, and only when the mode has a start
        // point.
        if (hero != nullptr && mode != nullptr && mode->playerStartPoint)
            hero->transform()->SetPosition(mode->playerStartPoint->position());
    }
}
