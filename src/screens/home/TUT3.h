#pragma once
// The script of the tutorial room that explains the level bar: it fills the battle experience
// to 650, and a little later freezes the battle behind its explanation popup until the player
// presses Continue.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"

class TUT3 : public eng::Behaviour {
public:
    static inline TUT3* instance = nullptr;
    static constexpr int kBattleExperience = 650;
    static constexpr float kPopupDelay = 0.9f;
    static constexpr float kCloseDelay = 0.5f;
    static constexpr const char* kCloseClip = "PopupItem_Off";

    // The explanation popup, its clip player, and what shows once it is gone.
    eng::Handle<eng::GameObject> UI;
    eng::Handle<eng::Animation> animations;
    eng::Handle<eng::GameObject> topUI;

    void DoThis();
    // The popup's Continue button.
    void Continue();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool continued_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
