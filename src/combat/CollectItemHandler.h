#pragma once
// A pickup on the ground; here only what the start coins' flight moves. The combat layer
// completes it with landing, waiting and being applied.
#include <vector>

#include "content/GameItem.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class CollectItemHandler : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> trailEffect;
    bool _startGoToCharacter = false;
    eng::Handle<eng::GameObject> coinObject;
    float moveSpeed = 10;
    float addY = 0;

    // What the battle hub's drops set and call until the pickups are completed.
    int coin = 0;
    GameItemPtr item;
    bool _hasCollect = false;
    float dropDelay = -1;
    static inline std::vector<eng::Handle<CollectItemHandler>> listOfItemOnGround;
    void PlayDropAnimation(float delay) {
        dropDelay = delay;
        listOfItemOnGround.push_back(this);
    }
    void SetUpItem(GameItemPtr carried) { item = std::move(carried); }
    static void CollectAllItem() {
        for (auto& pickup : listOfItemOnGround)
            if (pickup) pickup->_hasCollect = true;
        listOfItemOnGround.clear();
    }
    static void AllItemGoPlayer() {
        for (auto& pickup : listOfItemOnGround)
            if (pickup) pickup->_startGoToCharacter = true;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { listOfItemOnGround.clear(); });
};
