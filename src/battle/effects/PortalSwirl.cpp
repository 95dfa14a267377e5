/*
 * Builds the portal's swirl once as a named child of the portal and afterwards only switches that
 * child on and off. Open and Close both find it through Of, so the child's name is the one link
 * between portal and swirl and no pointer is kept. Build leaves a fixed glow, a pivot holding the
 * spiral arms and a spark emitter; Update then turns only the pivot.
 */
#include "battle/effects/PortalSwirl.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace {

std::shared_ptr<eng::Material> Glowing(eng::Color color) {
    auto material = std::make_shared<eng::Material>("Unlit/Color");
    material->set_color(color);
    return material;
}

}  // namespace

PortalSwirl* PortalSwirl::Of(eng::GameObject& portal) {
    eng::Transform* found = portal.transform()->Find(kName);
    return found ? found->gameObject()->GetComponent<PortalSwirl>() : nullptr;
}

PortalSwirl* PortalSwirl::Open(eng::GameObject& portal) {
    PortalSwirl* swirl = Of(portal);
    if (swirl == nullptr) {
        eng::GameObject* go = eng::GameObject::Create(kName, portal.transform());
        go->transform()->SetLocalPosition({0, kCentreHeight, kFrontOffset});
        swirl = go->AddComponent<PortalSwirl>();
        swirl->Build();
    }
    // A swirl that was closed is inactive, so it is switched on before its sparks are started
    // again.
    swirl->gameObject()->SetActive(true);
    if (auto* sparks = swirl->gameObject()->GetComponent<eng::ParticleSystem>()) sparks->Play();
    return swirl;
}

void PortalSwirl::Close(eng::GameObject& portal) {
    if (PortalSwirl* swirl = Of(portal)) swirl->gameObject()->SetActive(false);
}

void PortalSwirl::Build() {
    eng::GameObject* glow = eng::GameObject::Create("Glow", transform());
    glow->AddComponent<eng::MeshFilter>()->set_sharedMesh(eng::Mesh::Primitive(eng::PrimitiveType::Quad));
    glow->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(Glowing(glowColor));
    // The room's side is negative z, so this small positive step puts the glow behind the arms.
    // The quad is 2.3 wide and 2.4 high, a little more than the arms' circle of 2.1.
    glow->transform()->SetLocalPosition({0, 0, 0.05f});
    glow->transform()->SetLocalScale({2 * kRadius + 0.2f, 2 * kRadius + 0.3f, 1});

    eng::GameObject* armsObject = eng::GameObject::Create("Arms", transform());
    arms_ = armsObject->transform();
    auto white = Glowing(eng::Color::white());
    for (int arm = 0; arm < kArms; ++arm) {
        eng::GameObject* go = eng::GameObject::Create("Arm", armsObject->transform());
        auto* line = go->AddComponent<eng::LineRenderer>();
        line->set_sharedMaterial(white);
        // The points are in the arm's own space, so turning the parent turns the line without
        // setting its points again.
        line->useWorldSpace = false;
        line->startWidth = 0.05f;
        line->endWidth = 0.2f;
        line->startColor = armColor;
        line->endColor = tipColor;
        // a spiral from the centre out to the rim, each arm a third of a turn on
        std::vector<eng::Vector3> points;
        const float start = 360.0f * arm / kArms;
        for (int i = 0; i < kArmPoints; ++i) {
            // Dividing by kArmPoints - 1 makes the last point land exactly on the rim: i = 19
            // gives t = 1. Arm 1 starts at 120 degrees and ends at 420, which is 60 degrees, at
            // radius 1.05.
            const float t = static_cast<float>(i) / (kArmPoints - 1);
            const float angle = (start + t * kWindDegrees) * eng::Mathf::Deg2Rad;
            points.emplace_back(std::cos(angle) * kRadius * t, std::sin(angle) * kRadius * t, 0.0f);
        }
        line->SetPositions(points);
    }

    auto* sparks = gameObject()->AddComponent<eng::ParticleSystem>();
    sparks->main.loop = true;
    sparks->main.duration = 1.0f;
    sparks->main.startLifetime = 0.8f;
    sparks->main.startSpeed = 0.6f;
    sparks->main.startSize = 0.08f;
    sparks->main.startColor = armColor;
    sparks->main.gravityModifier = -0.15f;
    // 18 sparks a second living 0.8 s make about 14 at a time, so this cap is not reached in
    // steady running.
    sparks->main.maxParticles = 24;
    sparks->shape.shape = eng::ParticleShape::Sphere;
    sparks->shape.radius = kRadius;
    sparks->emission.rateOverTime = 18.0f;
}

void PortalSwirl::Update() {
    // Wrapping at 360 keeps the angle small however long the portal stays open; one turn takes 2.4
    // s.
    turned_ = std::fmod(turned_ + kTurnDegreesPerSecond * eng::Time::deltaTime(), 360.0f);
    if (arms_) arms_->SetLocalEulerAngles({0, 0, -turned_});
}
