#pragma once
// The encounter character's trigger in a cleared room: when the hero walks into it the
// experience meter holds (no level-up choice opens meanwhile) and the encounter's popup opens;
// the popup's close sends the character away, opens the gate to the next stage and writes the
// resume snapshot. One trigger at a time: a new one takes the place of the one before.
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"

class BattleTouchCallout final : public eng::Behaviour {
public:
    // Which encounter the character offers, and so which popup its entry opens.
    enum class CallOutType {
        None = 0,
        HealOrUpgrade = 1,        // the healer's free choice
        BlackMarket = 2,          // the merchant
        DevilTrader = 3,          // life for power
        Master = 4,               // the old master's video offer
        LuckyWheelCoin = 5,       // the start reward's chest
        LuckyWheelCoinSkill = 6,  // the wheel of coins and skills
        LuckyWheelGem = 7,        // the wheel of gems
        MasterHeal = 8,           // the master healer's video heal
    };
    // The character leaves this long after its encounter closed.
    static constexpr float kLeaveSeconds = 3.0f;
    static constexpr const char* kExitTrigger = "Exit";

    // The trigger placed most recently; null when none stands in the room.
    static inline BattleTouchCallout* instance = nullptr;

    eng::Handle<eng::Animator> animator1;
    eng::Handle<eng::Collider> collider;
    CallOutType calloutType = CallOutType::None;

    // The encounter's end: the character walks away, the gate opens, the snapshot holds the state
    // after the encounter, the meter runs again, and the character's object goes kLeaveSeconds
    // later. Runs once; a second call does nothing.
    void ExitCharacter();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void OpenEncounter();
    bool exited_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
