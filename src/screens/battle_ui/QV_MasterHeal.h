#pragma once
// The master healer's popup: a heal for a video.
// Until its page is built it passes at once: opening it runs the follow-up.
#include <functional>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_MasterHeal final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_MasterHeal";
    static inline bool showing = false;
    // The live popup, made when there is none.
    static QV_MasterHeal* instance();
    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
