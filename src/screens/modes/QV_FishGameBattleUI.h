#pragma once
// The fish game's battle HUD: the panel its mode fills, shown only while that mode is played
// (the battle HUD picks it when it is shown). Its contents come with the mode.
#include "platform/Engine.h"

class QV_FishGameBattleUI final : public eng::Behaviour {
public:
    static QV_FishGameBattleUI* instance;

    void Show(bool shown) { gameObject()->SetActive(shown); }

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
