#pragma once
// The home screen's mission panel as the pages see it: pages laid over it hide its interface and
// show it again. Hiding switches its interface object off.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_MissionPanel final : public eng::Behaviour {
public:
    static inline QV_MissionPanel* instance = nullptr;
    // What hiding switches off; the panel's own object when unset.
    eng::Handle<eng::GameObject> ui;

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
