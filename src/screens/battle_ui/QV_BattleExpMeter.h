#pragma once
// The battle experience meter of the battle screen: the parts the stage flow switches and the
// level-up that waits for the skill choice.
#include <functional>

#include "platform/Engine.h"

class QV_BattleExpMeter final : public eng::Behaviour {
public:
    static QV_BattleExpMeter* instance;
    eng::Handle<eng::GameObject> block;
    eng::Handle<eng::GameObject> display;
    eng::Handle<eng::GameObject> enemyLabel;
    eng::Handle<eng::GameObject> timerLabel;
    int currentBattleLv = 1;
    int currentNextEXP = 0;
    bool paused = false;
    // A level-up waiting for the skill choice; called with what to do once the choice is made.
    std::function<void(std::function<void()>)> levelUpAction;

    void SetupBar(int level) { currentBattleLv = level; }

protected:
    void Awake() override;
    void OnDestroy() override;
};
