#pragma once
// The boss hp bar of the battle screen: the bar that follows the stage's boss and its display.
#include "battle/effects/HpBarHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/Engine.h"

class QV_BossHpBar final : public eng::Behaviour {
public:
    static QV_BossHpBar* instance;
    eng::Handle<HpBarHandler> handler;
    eng::Handle<eng::GameObject> display;

protected:
    void Awake() override;
    void OnDestroy() override;
};
