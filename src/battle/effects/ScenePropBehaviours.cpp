/*
 * Dresses a skinned model in another mesh while enabled, and moves coin pickups towards a
 * collecting point. SquidSkin saves the old look in OnEnable and restores it in OnDisable, so
 * modelHere and addMaterialHere must not change in between. AD_TowerDefence_Coin keeps its
 * progress in the pickups themselves, which first rise and then fly in.
 */
#include "battle/effects/ScenePropBehaviours.h"

#include "battle/combat/CollectItemHandler.h"

void SquidSkin::OnEnable() {
    if (!modelHere) return;
    // Saved before the swap; read afterwards, it would be the new mesh and OnDisable could not
    // bring the old one back.
    tempMesh = modelHere->sharedMesh();
    if (addMaterialHere) {
        tempMaterialNumber = static_cast<int>(modelHere->sharedMaterials().size());
        eng::Log::Error(std::to_string(tempMaterialNumber) + "+++");
        tempMaterial = modelHere->sharedMaterials();
        tempMaterialWithSkin = tempMaterial;
        tempMaterialWithSkin.push_back(addMaterialHere);
        modelHere->set_sharedMaterials(tempMaterialWithSkin);
    }
    modelHere->set_sharedMesh(changeModelHere);
}

void SquidSkin::OnDisable() {
    if (!modelHere) return;
    if (addMaterialHere) modelHere->set_sharedMaterials(tempMaterial);
    modelHere->set_sharedMesh(tempMesh);
}

void AD_TowerDefence_Coin::Update() {
    const eng::Vector3 home = transform()->position();
    for (const auto& pickup : coinsHere) {
        if (!pickup) continue;
        if (pickup->trailEffect) pickup->trailEffect->SetActive(true);
        if (!pickup->_startGoToCharacter) {
            // addY counts the height gained. Once it passes kRiseHeight the flag is set, and the
            // flight starts on the next frame.
            pickup->addY += kLiftStep;
            eng::Transform* t = pickup->transform();
            t->SetPosition(t->position() + eng::Vector3{0, kLiftStep, 0});
            if (pickup->addY > CollectItemHandler::kRiseHeight) pickup->_startGoToCharacter = true;
            continue;
        }
        if (!pickup->coinObject) continue;
        eng::Transform* coin = pickup->coinObject->transform();
        // MoveTowards stops at home instead of overshooting, and deltaTime makes the flight
        // independent of the frame rate, unlike the lift.
        coin->SetPosition(eng::Vector3::MoveTowards(coin->position(), home, pickup->moveSpeed * eng::Time::deltaTime()));
        const eng::Vector3 gap = coin->position() - home;
        // Compares squares and ignores height: gaps of 0.3 and 0.4 give 0.25, which is a distance
        // of 0.5.
        if (gap.x * gap.x + gap.z * gap.z < CollectItemHandler::kArrivalDistance * CollectItemHandler::kArrivalDistance)
            pickup->gameObject()->SetActive(false);
    }
}
