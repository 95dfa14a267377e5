#pragma once
// What the fight tells whoever shows it: the hero was hit, an enemy or the boss fell, the run's
// coins and experience changed, the run ended on a result page, and the battle's interface group
// is to be shown or hidden. The battle hub owns the events and provides them to the world while
// it lives; the screens subscribe, and tests subscribe recorders.
#include "platform/core/World.h"
#include "platform/ui/UiEvent.h"

class DamageInfo;
class DetectorHandler;

// Which result page a run ended on.
enum class BattleResultPage { None, Result, TimeAttack, Maze, FishGame, UnlimitedTower };

struct BattleEvents {
    eng::UiEvent<const DetectorHandler&, const DamageInfo&> heroHit;
    eng::UiEvent<const DetectorHandler&> enemyKilled;
    eng::UiEvent<const DetectorHandler&> bossDefeated;
    // The run's coins after a change (a pick-up, a reward, the reset of a new battle).
    eng::UiEvent<float> coinsCollected;
    // The run's battle experience after a change.
    eng::UiEvent<int> experienceGained;
    eng::UiEvent<BattleResultPage> runEnded;
    // The battle's interface group, kept across scenes, is shown (true) or hidden.
    eng::UiEvent<bool> battleUIGroupShown;

    // The events of the running battle; null while no hub provides them, when there is no one to
    // tell.
    static BattleEvents* Current() {
        eng::World* world = eng::World::Current();
        return world ? world->Service<BattleEvents>() : nullptr;
    }
};
