#pragma once
// The stage boss's bar at the top of the battle screen: a boss bar (fill, trailing fill and the
// damage of the current burst of hits) that the mode handlers bind to the boss they spawn, and
// its frame `display`, shown on boss stages. It keeps its place on the screen.
#include "battle/combat/DetectorHandler.h"
#include "battle/effects/HpBarHandler.h"
#include "platform/Engine.h"

class QV_BossHpBar final : public BossHpBarHandler {
public:
    static QV_BossHpBar* instance;
    eng::Handle<eng::GameObject> display;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A second boss bar of the same kind; only its live instance is known.
class QV_BossHpBar2 final : public BossHpBarHandler {
public:
    static QV_BossHpBar2* instance;
    eng::Handle<eng::GameObject> display;

protected:
    void Awake() override;
    void OnDestroy() override;
};
