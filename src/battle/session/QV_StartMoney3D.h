#pragma once
// The start area's three coin chests: they share one coin reward; breaking one opens all three,
// a group of decorative coins flies to the hero and the set-up removes itself.
#include <vector>

#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/QV_TreasureBox.h"
#include "platform/Engine.h"

class QV_StartMoney3D final : public eng::Behaviour {
public:
    // The live set-up, made from its template on first use.
    static QV_StartMoney3D* instance();
    static QV_StartMoney3D* instance_;

    eng::Handle<eng::GameObject> blockPlane;
    eng::Handle<eng::GameObject> suckCoinGroup;
    std::vector<eng::Handle<QV_TreasureBox>> skillbox3D;

    void Setup();
    void ConfirmSkill();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Lifts each decorative coin, then flies it to the hero.
class QV_StartMoney3D_SuckCoin final : public eng::Behaviour {
public:
    std::vector<eng::Handle<CollectItemHandler>> coinsHere;

protected:
    void Update() override;
};
