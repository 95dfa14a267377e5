#pragma once
// The shared full-screen backdrop behind pages: made on first use, fades in and out, and is
// dropped a second after each fade-out.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Canvas.h"

class UI_SharedBackground final : public eng::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Map/400001_Prefab/SharedUIBG";

    // The backdrop, made from the template when there is none (a plain dark quad when the
    // template is not registered).
    static UI_SharedBackground* instance();

    eng::Handle<eng::CanvasGroup> canvasGroup;

    void SetBackground(bool active);

protected:
    void OnDestroy() override;

private:
    void Prepare();
    static void BuildStandIn(eng::GameObject& root);

    int pendingDrop_ = 0;
    static inline UI_SharedBackground* _instance = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { _instance = nullptr; });
};
