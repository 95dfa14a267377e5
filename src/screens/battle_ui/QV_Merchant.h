#pragma once
// The merchant's shop: three wares for coins or gems.
// Until its page is built it passes at once: opening it runs the follow-up.
#include <functional>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_Merchant final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Merchant";
    static inline bool showing = false;
    // The live popup, made when there is none.
    static QV_Merchant* instance();
    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};
