#pragma once
// The battle HUD's pause button and the handle on the HUD's display root. Other screens hide
// the display root and its animated part around a death, a revive, a result page and the
// tutorial stages through `QV_BattleUI_Display::instance` (each checks that it is there).
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

class BattleManager;

class QV_BattleUI final : public eng::Behaviour {
public:
    // The pause button: ignored while a stage change runs; otherwise opens the pause menu.
    void PressPause();

private:
    // The one place the HUD opens the pause menu.
    static void OpenPauseMenu();
};

class QV_BattleUI_Display final : public eng::Behaviour {
public:
    static QV_BattleUI_Display* instance;

    eng::Handle<eng::GameObject> display;
    eng::Handle<eng::GameObject> animationObject;
    eng::Handle<eng::CanvasGroup> settingIcon;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override;
};
