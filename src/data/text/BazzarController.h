#pragma once
// Switches the regional right-to-left mode of plain labels on for the scene that holds it.
#include "platform/core/Component.h"

class BazzarController final : public eng::Behaviour {
public:
    bool isBazzarTime = false;
    static BazzarController* instance;
    static BazzarController* GetInstance() { return instance; }
    // Whether the right-to-left mode is on: a controller exists and says so.
    static bool GetBazzerTime();

protected:
    void Awake() override;
    void OnDestroy() override;
};
