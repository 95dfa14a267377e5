#pragma once
// A treasure chest: breaking it shows its stages one by one, then opens it and drops its loot
// once; in the main mode coins, hearts and items by its drop flags, in every mode its own item.
// A reusable chest is armed again when it is enabled after a disable.
#include <string>
#include <vector>

#include "battle/combat/ProtectedUnits.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

class QV_TreasureBox : public eng::Behaviour, public BreakableTarget {
public:
    static constexpr float kRemoveSeconds = 5.5f;

    bool canShootBomb = false;
    eng::Handle<eng::GameObject> OpenObj;
    eng::Handle<eng::GameObject> CloseObj;
    eng::Handle<eng::Collider> solidCollider;
    bool _isBroken = false;
    // the open model shows (the chest has broken since it was last armed)
    bool opened = false;
    bool isReusable = false;
    bool isDropHeart = false;
    bool isDropHeartSmaller = false;
    bool isDropHeartSmallerSmaller = false;
    // the coin total handed to each coin drop
    int dropDoins = 1;
    bool isDropCoins = false;
    bool isDropCoinsSmaller = false;
    bool isDropCoinsSmallerSmaller = false;
    bool isDropGear = false;
    bool isDropUpgradeGear = false;
    bool isDropUpgradeCharacter = false;
    // an item always dropped when the catalogue knows it
    int dropItemId = 0;
    std::string breakSound;
    bool keepNoDestroy = false;
    bool cantBreakByEnemy = false;
    // stages shown one after the other before the chest opens
    std::vector<eng::Handle<eng::GameObject>> subObj;
    int subNum = 0;
    // 1 once the chest has been disabled
    int enableNum = 0;

    bool isBroken() const { return _isBroken; }
    // The full break: the next stage, or the opening with its loot.
    void BreakItem(RoleType breaker) override;
    // The visual break only: sound, the next stage, or the open model and the removal.
    void BreakItem();
    void Init();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // True when this call opened the chest; false when it only showed a stage or did nothing.
    bool ShowNextStageOrOpen();
    void DropLoot();
    void DropMainModeLoot(eng::Vector3 at);
    void CollectAllWhenNotOnMission();
    void ConfirmStartBoxes();

    bool started_ = false;
};
