/*
 * Builds the flat quads of a hit-point bar and redraws two of them each frame from the fills held
 * by the HpBarHandler on the same object. The build functions leave handles to the fill and the
 * trail in the look, and LateUpdate stretches and colours through those handles. Data runs one
 * way: the look reads the handler and writes nothing back to it.
 */
#include "battle/effects/HpBarLook.h"

#include <algorithm>

#include "battle/effects/HpBarHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "data/text/FontPro.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace {

eng::Transform* Quad(eng::GameObject& root, const char* name, eng::Color color, float depth) {
    auto* go = eng::GameObject::Create(name, root.transform());
    go->AddComponent<eng::MeshFilter>()->set_sharedMesh(eng::Mesh::Primitive(eng::PrimitiveType::Quad));
    // Every quad gets its own material, so recolouring one bar's fill leaves the other quads and
    // bars alone.
    auto material = std::make_shared<eng::Material>("Unlit/Color");
    material->set_color(color);
    go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
    go->transform()->SetLocalPosition({0, 0, depth});
    go->transform()->SetLocalScale({HpBarLook::kWidth, HpBarLook::kHeight, 1});
    return go->transform();
}

// A fill of `amount` shrinks toward the bar's left end.
void Place(eng::Transform* t, float amount, float depth) {
    // Scaling shrinks a quad about its centre, so it is also shifted by half the lost width to pin
    // the left end. At 0.25 the width is 0.3 and the centre -0.45, which keeps the left edge at
    // -0.6, as with a full bar.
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

void HpBarLook::BuildTemplate(eng::GameObject& root, eng::Color color, bool hero) {
    auto* handler = root.AddComponent<HpBarHandler>();
    auto* group = eng::GameObject::Create("HpBarGroup", root.transform());
    handler->hpbarGroup = group;
    // the fill and its trail are drawn by the look on the bar's own object, inside the group's
    // place; the marks tell the normal look from the purple one
    auto* look = root.AddComponent<HpBarLook>();
    look->fillColor = color;
    Quad(*group, "Back", look->backColor, 0.0f);
    look->trail = Quad(*group, "Trail", look->trailColor, -0.005f);
    look->fill = Quad(*group, "Fill", color, -0.01f);
    // Both marks are 0.06 larger than the bar and lie behind the back quad, so they show as a rim
    // 0.03 wide on each side.
    eng::Transform* normal = Quad(*group, "NormalHpBar", color, 0.002f);
    normal->SetLocalScale({kWidth + 0.06f, kHeight + 0.06f, 1});
    handler->normalHpBar = normal->gameObject();
    eng::Transform* purple = Quad(*group, "PurpleHpBar", look->purpleColor, 0.002f);
    purple->SetLocalScale({kWidth + 0.06f, kHeight + 0.06f, 1});
    purple->gameObject()->SetActive(false);
    handler->purpleHpBar = purple->gameObject();
    eng::Transform* icon = Quad(*group, "DarkIcon", look->purpleColor, -0.01f);
    icon->SetLocalScale({0.22f, 0.22f, 1});
    icon->SetLocalPosition({-kWidth * 0.5f - 0.18f, 0, -0.01f});
    icon->SetLocalRotation(eng::Quaternion::Euler(0, 0, 45));
    icon->gameObject()->SetActive(false);
    handler->darkIcon = icon->gameObject();
    auto* number = eng::GameObject::Create("HpValue", group->transform());
    number->transform()->SetLocalPosition({0, kHeight + 0.12f, -0.01f});
    handler->hpValue = number->AddComponent<FontPro>();
    if (!hero) return;
    // The timer hangs on the root beside the group, not inside it, so hiding the hit points does
    // not hide the clock.
    auto* timer = eng::GameObject::Create("TimerGroup", root.transform());
    timer->SetActive(false);
    handler->timerGroup = timer;
    auto* timerValue = eng::GameObject::Create("TimerValue", timer->transform());
    handler->timerValue = timerValue->AddComponent<FontPro>();
}

void HpBarLook::LateUpdate() {
    auto* bar = gameObject()->GetComponent<HpBarHandler>();
    if (bar == nullptr) return;
    if (trail) Place(trail.get(), bar->trailFillAmount, -0.005f);
    if (!fill) return;
    Place(fill.get(), bar->fillAmount, -0.01f);
    // The colour is chosen anew each frame, so a switch to or from the purple look needs no call
    // to this class.
    if (auto* renderer = fill->gameObject()->GetComponent<eng::MeshRenderer>())
        if (auto material = renderer->sharedMaterial()) material->set_color(bar->purpleBarShown ? purpleColor : fillColor);
}
