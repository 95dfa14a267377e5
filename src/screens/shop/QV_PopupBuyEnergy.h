#pragma once
// The energy popup: the energy, its maximum and the time to the next point.
#include "platform/Engine.h"

class QV_PopupBuyEnergy final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupBuyEnergy";
    static void RegisterTemplate();
    // The open popup, made from its template when none is open.
    static QV_PopupBuyEnergy* instance();
    // Whether a popup is open now (without making one).
    static bool IsOpen();

    void Setup();

protected:
    void OnDestroy() override;
};
