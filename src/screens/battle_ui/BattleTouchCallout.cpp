/*
 * Runs an encounter from the hero's touch to the character's departure. OnTriggerEnter shuts the
 * collider and pauses the experience meter, then OpenEncounter passes a follow-up to the popup or
 * wheel that fits calloutType. The follow-up leads to ExitCharacter, which opens the gate, saves
 * and releases the meter. A type without a popup goes there directly, since nothing else would
 * undo the pause.
 */
#include "screens/battle_ui/BattleTouchCallout.h"

#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_LuckyWheel.h"

void BattleTouchCallout::Awake() {
    // one character at a time: the one standing there before gives way
    if (instance && instance != this) eng::Object::Destroy(instance->gameObject());
    instance = this;
}

void BattleTouchCallout::OnDestroy() {
    // A replaced character is destroyed after its successor has registered, and must leave that
    // registration alone.
    if (instance == this) instance = nullptr;
}

void BattleTouchCallout::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    // the encounter opens once
    if (collider) {
        // A collider already off means the encounter was taken; a further entry must not open a
        // second popup.
        if (!collider->enabled()) return;
        collider->set_enabled(false);
    }
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) meter->paused = true;
    OpenEncounter();
}

void BattleTouchCallout::OpenEncounter() {
    // The popup may outlive this character, so its follow-up holds a handle.
    eng::Handle<BattleTouchCallout> self = this;
    auto followUp = [self] {
        if (self) self->ExitCharacter();
    };
    auto wheel = [&](QV_LuckyWheel::DrawType type) {
        // The draw type is static and is put in place before the wheel is set up.
        QV_LuckyWheel::drawType = type;
        QV_LuckyWheel::instance()->SetUp(followUp);
    };
    switch (calloutType) {
        case CallOutType::HealOrUpgrade: QV_HealOrPower::instance()->Setup(followUp); return;
        case CallOutType::BlackMarket: QV_Merchant::instance()->Setup(followUp); return;
        case CallOutType::DevilTrader: QV_LifeForPower::instance()->Setup(followUp); return;
        case CallOutType::Master: QV_MasterSeeAds::instance()->Setup(followUp); return;
        case CallOutType::LuckyWheelCoin: QV_StartReward::instance()->Setup(followUp); return;
        case CallOutType::LuckyWheelCoinSkill: wheel(QV_LuckyWheel::DrawType::coin_skill); return;
        case CallOutType::LuckyWheelGem: wheel(QV_LuckyWheel::DrawType::gem); return;
        case CallOutType::MasterHeal: QV_MasterHeal::instance()->Setup(followUp); return;
        case CallOutType::None: break;
    }
    // a character that offers nothing must not hold the meter and the gate for good
    eng::Log::ErrorF("encounter {0} has call-out type {1}, which opens nothing; the exit opens without it",
                     gameObject()->name(), static_cast<int>(calloutType));
    ExitCharacter();
}

void BattleTouchCallout::ExitCharacter() {
    if (exited_) return;
    // Set before the work, so that a call arriving from within these steps also returns at once.
    exited_ = true;
    if (animator1) animator1->SetTrigger(kExitTrigger);
    if (BattleBase::instance) BattleBase::instance->OpenGateToNextStage();
    BattleKillEnemyModeHandler::SaveResumeData();
    if (QV_BattleExpMeter* meter = QV_BattleExpMeter::instance) meter->paused = false;
    eng::Object::Destroy(gameObject(), kLeaveSeconds);
}
