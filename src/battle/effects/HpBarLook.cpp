#include "battle/effects/HpBarLook.h"

#include <algorithm>

#include "battle/effects/HpBarHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace {

eng::Transform* Quad(eng::GameObject& root, const char* name, eng::Color color, float depth) {
    auto* go = eng::GameObject::Create(name, root.transform());
    go->AddComponent<eng::MeshFilter>()->set_sharedMesh(eng::Mesh::Primitive(eng::PrimitiveType::Quad));
    auto material = std::make_shared<eng::Material>("Unlit/Color");
    material->set_color(color);
    go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
    go->transform()->SetLocalPosition({0, 0, depth});
    go->transform()->SetLocalScale({HpBarLook::kWidth, HpBarLook::kHeight, 1});
    return go->transform();
}

// A fill of `amount` shrinks toward the bar's left end.
void Place(eng::Transform* t, float amount, float depth) {
    const float share = std::clamp(amount, 0.0f, 1.0f);
    t->SetLocalScale({HpBarLook::kWidth * share, HpBarLook::kHeight, 1});
    t->SetLocalPosition({-(1.0f - share) * HpBarLook::kWidth * 0.5f, 0, depth});
}

}  // namespace

void HpBarLook::Build(eng::GameObject& root, eng::Color color) {
    auto* look = root.AddComponent<HpBarLook>();
    look->fillColor = color;
    Quad(root, "Back", look->backColor, 0.0f);
    look->trail = Quad(root, "Trail", look->trailColor, -0.005f);
    look->fill = Quad(root, "Fill", color, -0.01f);
}

void HpBarLook::LateUpdate() {
    auto* bar = gameObject()->GetComponent<HpBarHandler>();
    if (bar == nullptr) return;
    if (trail) Place(trail.get(), bar->trailFillAmount, -0.005f);
    if (!fill) return;
    Place(fill.get(), bar->fillAmount, -0.01f);
    if (auto* renderer = fill->gameObject()->GetComponent<eng::MeshRenderer>())
        if (auto material = renderer->sharedMaterial()) material->set_color(bar->purpleBarShown ? purpleColor : fillColor);
}
