#pragma once
// The enemy spawner of a room. So far it only enlists the units the room template already
// carries; wave spawning comes with the enemy spawning work.
#include <vector>

#include "platform/Engine.h"

class BattleEnemySpawningHandler final : public eng::Behaviour {
public:
    static BattleEnemySpawningHandler* instance;
    std::vector<eng::Handle<eng::Transform>> spawningPoints;

    // Adds every living unit under the room to the hub's enemies.
    eng::Routine InitEnemy(bool isBoss);

protected:
    void OnDestroy() override;
};
