#pragma once
// The store gateway as the pages see it: the store ids of the products, the grant of a product
// bought, the queue of purchases waiting to be restored, and the random scroll bundles that packs
// and offers hand out. No pack is sold, so the only product the store knows is the battle pass.
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/core/StaticReset.h"

struct IAPProduct {
    // The store id of the battle pass (a name of our own).
    static inline const std::string BATTLE_PASS = "brivane.battle_pass";
};

class QV_PurchaseCenter {
public:
    // The scrolls a bundle draws its kinds from, in this order.
    static constexpr int kScrollIds[] = {10002, 10005, 10004, 10003, 10006, 10008};

    static QV_PurchaseCenter& instance();

    // `_kinds` different scrolls, the `_amount` spread over them. Every kind drawn gets one unit
    // before the rest is spread at random one unit at a time, so a kind that is listed is never
    // an empty stack; with fewer units than kinds only that many kinds are drawn. More kinds than
    // there are scrolls gives every scroll (logged); nothing is drawn for an amount or a number
    // of kinds below 1.
    static std::vector<GameItemPtr> ToRandomScroll(int _amount, int _kinds);

    // Grants what the product buys: the battle pass makes the player VIP and saves at once (a
    // second completion of it changes nothing); any other product sells nothing and is logged.
    // Whether the product was granted.
    bool PurchaseComplete(const std::string& product);
};

class QV_NiceRestore {
public:
    // The store products waiting to be restored, each at most once.
    static std::vector<std::string> WaitRestore;
    // Whether the store currently allows restoring.
    static bool canRestoreNow;

    static void ClearList() { WaitRestore.clear(); }
    // Queues the product for restoring while restoring is allowed and the product is the battle
    // pass; anything else, or a product already waiting, changes nothing.
    static void AddWait(const std::string& product);

private:
    static inline const bool reset_ = eng::StaticReset::Add([] {
        WaitRestore.clear();
        canRestoreNow = false;
    });
};
