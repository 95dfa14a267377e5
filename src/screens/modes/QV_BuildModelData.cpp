#include "screens/modes/QV_BuildModelData.h"

#include <algorithm>

#include "battle/session/BattleManager.h"

void QV_BuildModelData::Start() {
    // a model stands on the player's side; its bar reads full at its 100 points
    teamIndex = -1;
    SetMaxHp(std::max(MaxHp(), kHitPoints));
    currentHp = kHitPoints;
    if (BattleManager* hub = BattleManager::instance) {
        const bool listed = std::any_of(hub->protectedObjects.begin(), hub->protectedObjects.end(),
                                        [this](const eng::Handle<DetectorHandler>& unit) { return unit.get() == this; });
        if (!listed) hub->protectedObjects.emplace_back(this);
    }
}
