#pragma once
// The fish game's battle HUD: the panel its mode fills, shown only while that mode is played
// (the battle HUD picks it when it is shown). `Money` counts the units that fell, as "n E".
#include "data/text/FontPro.h"
#include "platform/Engine.h"

class QV_FishGameBattleUI final : public eng::Behaviour {
public:
    static QV_FishGameBattleUI* instance;

    eng::Handle<FontPro> DistText;
    eng::Handle<FontPro> Money;

    void Show(bool shown) { gameObject()->SetActive(shown); }
    // "3 E" after three units fell of the run's counters.
    static std::string FallenText(int total, int alive) { return std::to_string(total - alive) + " E"; }

protected:
    // The panel's labels are made with it when its slot has none.
    void Awake() override;
    void Update() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
