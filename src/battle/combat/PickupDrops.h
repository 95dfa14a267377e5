#pragma once
// Coin, heart and item drops made as pickups from their templates, for rooms that have no battle
// hub drops of their own (the trap room, tests): one coin pickup per coin value, n hearts, one
// pickup per item; the other loot is only counted. Every request is kept.
#include <vector>

#include "battle/combat/CombatLoot.h"

class PickupDrops : public CombatDropSink {
public:
    std::vector<int> coinRequests;  // the n of each coin drop
    float lastCoinTotal = 0;
    int coinsMade = 0;
    int coinWorth = 0;
    std::vector<int> heartRequests;
    std::vector<GameItemPtr> items;
    int otherLoot = 0;

    void DropCoin(float total, eng::Vector3 position, float range, int n) override;
    void DropHeart(float total, eng::Vector3 position, float range, int n) override;
    void DropNewItem(GameItemPtr item, eng::Vector3 position) override;
    void RandomDropGear(eng::Vector3) override { ++otherLoot; }
    void DropUpgradeGear(eng::Vector3) override { ++otherLoot; }
    void DropWasteRune(eng::Vector3) override { ++otherLoot; }
    void DropUpgradeRune(eng::Vector3) override { ++otherLoot; }
    void DropRune(eng::Vector3) override { ++otherLoot; }
    void DropHeroPiece(eng::Vector3) override { ++otherLoot; }
};
