#pragma once
// Two battle props: a body whose mesh (and an extra material) is swapped while it is enabled,
// and a tower-defence coin stack that lifts its pickups and pulls them in.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"

class CollectItemHandler;

class SquidSkin final : public eng::Behaviour {
public:
    eng::Handle<eng::SkinnedMeshRenderer> modelHere;
    std::shared_ptr<eng::Mesh> changeModelHere;
    std::shared_ptr<eng::Material> addMaterialHere;
    std::vector<std::shared_ptr<eng::Material>> tempMaterial;
    std::vector<std::shared_ptr<eng::Material>> tempMaterialWithSkin;
    std::shared_ptr<eng::Mesh> tempMesh;
    int tempMaterialNumber = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class AD_TowerDefence_Coin final : public eng::Behaviour {
public:
    static constexpr float kLiftStep = 0.2f;  // per frame, not per second
    std::vector<eng::Handle<CollectItemHandler>> coinsHere;

protected:
    void Update() override;
};
