#pragma once
// The old master's popup: a heal or an attack boost for a video.
// Until its page is built it passes at once: opening it runs the follow-up.
#include <functional>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_MasterSeeAds final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_MasterSeeAds";
    static inline bool showing = false;
    // The live popup, made when there is none.
    static QV_MasterSeeAds* instance();
    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
