#pragma once
// An in-battle popup that freezes the fight while it is read: when it first runs the hero turns
// invincible and every enemy and pooled effect stands still, and its content shows a second
// later; only its continue button lets the fight go on. While it is open the end of a stage
// change does not resume the battle.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"

class SuperInGameUI final : public eng::Behaviour {
public:
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kDestroyDelay = 0.5f;

    static inline SuperInGameUI* instance = nullptr;
    // True while the popup holds the fight.
    static inline bool showing = false;

    eng::Handle<eng::GameObject> UI;
    eng::Handle<eng::Animation> animations;

    // Shows the content.
    void DoThis();
    // The continue button: closes the popup and lets the fight go on.
    void Continue();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Freeze();
    static inline const bool reset_ = eng::StaticReset::Add([] {
        showing = false;
        instance = nullptr;
    });
};
