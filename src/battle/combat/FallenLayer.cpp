#include "battle/combat/FallenLayer.h"

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

void FallenLayer::Ensure() {
    eng::LayerTable& layers = eng::World::Get().layers();
    if (layers.LayerToName(kLayer).empty()) layers.Define(kLayer, kName);
    // the floor and the walls still hold the body up; only the units go through it
    eng::Physics::IgnoreLayerCollision(kLayer, kLayer);
    for (const char* unit : {"Player", "Enemy"})
        if (const int layer = layers.NameToLayer(unit); layer >= 0) eng::Physics::IgnoreLayerCollision(kLayer, layer);
}
