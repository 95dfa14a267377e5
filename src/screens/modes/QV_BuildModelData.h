#pragma once
// One placeable model of build mode: a damageable unit on the player's side that keeps every
// rule of a unit as it stands. When it first runs it has 100 hit points and joins the battle's
// protected units, so the zombies of its lane can be sent at it.
#include <string>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"

class QV_BuildModelData final : public DetectorHandler {
public:
    static constexpr float kHitPoints = 100.0f;

    std::string modelName;       // the name shown on its card
    int modelNameStringId = 0;   // not read: the card shows `modelName`
    std::string showSprite;      // the card's icon, by asset path
    eng::Handle<DetectorNode> detectNode;  // not read

protected:
    void Start() override;
};
