#pragma once
// The master healer's popup: always the heal, for a video.
// It holds the battle while open; its close runs the follow-up and lets the battle go on when no
// other battle popup holds it.
#include <functional>

#include "platform/core/StaticReset.h"
#include "screens/battle_ui/HealerAdPopup.h"

class QV_MasterHeal final : public HealerAdPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_MasterHeal";
    static constexpr float kDestroyDelay = 0.5f;
    static inline bool showing = false;

    static void RegisterTemplate();
    // The live popup, made from its template when there is none.
    static QV_MasterHeal* instance();
    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);
    void Exit() override;

protected:
    void OnDestroy() override;
    // Always the heal.
    OldManRewardType Draw() const override { return OldManRewardType::Health; }
    QV_AdsType AdKind() const override { return QV_AdsType::MasterHeal; }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
