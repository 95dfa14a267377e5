#pragma once
// The old master's popup: a heal (29 in 100) or a big attack boost, for a video.
// It holds the battle while open; its close runs the follow-up and lets the battle go on when no
// other battle popup holds it.
#include <functional>

#include "platform/core/StaticReset.h"
#include "screens/battle_ui/HealerAdPopup.h"

class QV_MasterSeeAds final : public HealerAdPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_MasterSeeAds";
    static constexpr float kDestroyDelay = 0.5f;
    static inline bool showing = false;

    static void RegisterTemplate();
    // The live popup, made from its template when there is none.
    static QV_MasterSeeAds* instance();
    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);
    void Exit() override;

protected:
    void OnDestroy() override;
    QV_AdsType AdKind() const override { return QV_AdsType::MasterSeeAds; }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
