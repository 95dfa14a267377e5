#pragma once
// The home screen's mission panel as the pages see it: pages laid over it hide its interface and
// show it again. Hiding switches its interface object off.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Selectable.h"

class QV_MissionPanel final : public eng::Behaviour {
public:
    static inline QV_MissionPanel* instance = nullptr;
    // What hiding switches off; the panel's own object when unset.
    eng::Handle<eng::GameObject> ui;
    // The start button; the banner locks it while the last run's coins fly in.
    eng::Handle<eng::Button> StartButton;
    int currentArea = 1;

    // Opens the area the player has advanced to.
    void Init() {}
    void xx_HideUI_Only() { Target()->SetActive(false); }
    void xx_ShowUI_Only() { Target()->SetActive(true); }

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    eng::GameObject* Target() { return ui ? ui.get() : gameObject(); }
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};
