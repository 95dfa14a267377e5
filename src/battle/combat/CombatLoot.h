#pragma once
// The loot rules of a dead enemy: who may leave loot, the heart and gear chances, the coin table
// by role and how a coin total is split into pickups. The pickups themselves are made by the
// battle hub's drop operations, reached through CombatDropSink.
#include <memory>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/core/Math.h"
#include "data/rules/CombatTypes.h"

// The battle hub's drop operations as the loot rules call them.
class CombatDropSink {
public:
    virtual ~CombatDropSink() = default;
    virtual void DropCoin(float total, eng::Vector3 position, float range, int n) = 0;
    virtual void DropHeart(float total, eng::Vector3 position, float range, int n) = 0;
    virtual void RandomDropGear(eng::Vector3 position) = 0;
    virtual void DropUpgradeGear(eng::Vector3 position) = 0;
    virtual void DropWasteRune(eng::Vector3 position) = 0;
    virtual void DropUpgradeRune(eng::Vector3 position) = 0;
    virtual void DropRune(eng::Vector3 position) = 0;
    virtual void DropHeroPiece(eng::Vector3 position) = 0;
    // One item pickup of that item (a chest's own item); nothing by default.
    virtual void DropNewItem(std::shared_ptr<GameItem> item, eng::Vector3 position) {
        (void)item;
        (void)position;
    }
};

struct CoinDrop {
    float total = 0;
    float spread = 1;
    int pieces = 1;
};

// The mission state the loot reads of the battle hub, the mode handler and the profile.
struct LootContext {
    int missionFloorNumber = 1;
    int missionSessionId = 0;
    // the mode drops items (every mode but time attack, hit box, unlimited tower and fish game)
    bool dropsItems = true;
    // the guided first battle is running
    bool introBattle = false;
    bool hasModeHandler = true;
    int missionDataCount = 0;
};

class CombatLoot {
public:
    static LootContext context;
    // The installed drop operations, or null (nothing drops).
    static std::shared_ptr<CombatDropSink> sink;

    // The coins of one dead enemy by its role; draws from the shared random source.
    static CoinDrop CoinDropByRole(RoleType role, float coins, bool introBattle);
    // The worth of each coin pickup made for a total asked as n pieces: at least four pickups,
    // each worth at least 1, and together worth the rounded total whenever that allows it. A
    // request of 0 pieces or fewer counts as one.
    static std::vector<int> DropCoinValues(float total, int n);
    // Hearts dropped (0: none) by a dead enemy on that floor; draws r from 0 to N - 1 first.
    static int HeartPieces(int floorNumber, RoleType role, float heartRune);
    // One chance in x: a real draw from 0 to x raised to 0 and truncated is 0; certain at x <= 1.
    static bool OneIn(float x);
};
