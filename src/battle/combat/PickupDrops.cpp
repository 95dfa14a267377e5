/*
 * Notes each request and then makes its pickups from the templates. The request is stored first,
 * so it is kept even when no pickup can be made, while coinsMade and coinWorth grow only with
 * coins that were really made.
 */
#include "battle/combat/PickupDrops.h"

#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/TrapTemplates.h"
#include "platform/Engine.h"

namespace {

constexpr float kStagger = 0.1f;

CollectItemHandler* MakePickup(const char* path, eng::Vector3 at) {
    // Only x and z come from the drop position; the height is fixed at 0.2.
    eng::GameObject* go = eng::Resources::Instantiate(path, {at.x, 0.2f, at.z}, eng::Quaternion::identity());
    return go ? go->GetComponent<CollectItemHandler>() : nullptr;
}

}  // namespace

void PickupDrops::DropCoin(float total, eng::Vector3 position, float, int n) {
    coinRequests.push_back(n);
    lastCoinTotal = total;
    int i = 0;
    for (int value : CombatLoot::DropCoinValues(total, n)) {
        CollectItemHandler* coin = MakePickup(trap_templates::kCoins, position);
        // The remaining coins would use the same template, so one failure ends the drop.
        if (coin == nullptr) return;
        coin->coin = value;
        // The first three coins are given 0, 0.1 and 0.2, so they do not all start together.
        coin->PlayDropAnimation(kStagger * static_cast<float>(i++));
        ++coinsMade;
        coinWorth += value;
    }
}

void PickupDrops::DropHeart(float, eng::Vector3 position, float, int n) {
    heartRequests.push_back(n);
    for (int i = 0; i < n; ++i) {
        CollectItemHandler* heart = MakePickup(trap_templates::kHearts, position);
        if (heart == nullptr) return;
        heart->PlayDropAnimation(kStagger * static_cast<float>(i));
    }
}

void PickupDrops::DropNewItem(GameItemPtr item, eng::Vector3 position) {
    items.push_back(item);
    CollectItemHandler* pickup = MakePickup(trap_templates::kItems, position);
    if (pickup == nullptr) return;
    pickup->SetUpItem(item);
    pickup->PlayDropAnimation(kStagger);
}
