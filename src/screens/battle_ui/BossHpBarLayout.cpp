/*
 * Builds the boss bar in code as a template and hands out instances of it. BuildBossHpBar makes
 * sure the template is registered, instantiates it under the parent and returns the bar component
 * found below the root.
 */
#include "screens/battle_ui/BossHpBarLayout.h"

#include "screens/battle_ui/QV_BossHpBar.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace boss_hp_bar_layout {

namespace {

eng::Image* Fill(eng::RectTransform* rect, eng::Color color) {
    eng::Image* image = popup_layout::AddImage(rect, color);
    // A filled image is cut rather than resized: a fill amount of 0.5 shows the left half.
    image->SetType(eng::ImageType::Filled);
    image->SetFillMethod(eng::FillMethod::Horizontal);
    image->SetFillOrigin(eng::FillOrigin::Left);
    image->SetRaycastTarget(false);
    return image;
}

void Build(eng::GameObject& root) {
    auto* frame = root.UseTransform<eng::RectTransform>();
    frame->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    frame->SetPivot({0.5f, 0.5f});
    // Eight units more than the bar each way, 448 by 34 around 440 by 26, leave a border of 4 on
    // every side.
    frame->SetSizeDelta(kSize + eng::Vector2{8, 8});
    frame->SetAnchoredPosition({0, kTopOffset});
    popup_layout::AddImage(frame, {0.05f, 0.05f, 0.05f, 0.85f})->SetRaycastTarget(false);

    eng::RectTransform* barRect = popup_layout::Place("Bar", frame, {0.5f, 0.5f}, {0, 0}, kSize);
    // Created before the front fill, so that the fill covers it and the trail shows only where it
    // is longer.
    eng::RectTransform* trail = popup_layout::Stretch("BuffBar", barRect);
    eng::RectTransform* fill = popup_layout::Stretch("FrontBar", barRect);
    eng::RectTransform* number = popup_layout::Place("DamageText", barRect, {1.0f, 0.5f}, {70, 0}, {120, 40});
    auto* bar = barRect->gameObject()->AddComponent<QV_BossHpBar>();
    bar->onScreen = true;
    bar->display = &root;
    bar->buffBar = Fill(trail, {1.0f, 0.85f, 0.35f, 1});
    bar->bar = Fill(fill, {0.85f, 0.1f, 0.1f, 1});
    bar->damageText = popup_layout::AddText(number, 26, eng::TextAnchor::MiddleLeft, {1.0f, 0.9f, 0.3f, 1});
}

}  // namespace

void RegisterTemplate() {
    if (!eng::Resources::Exists(kTemplate)) eng::Resources::RegisterTemplate(kTemplate, Build);
}

}  // namespace boss_hp_bar_layout

QV_BossHpBar* BuildBossHpBar(eng::Transform* parent) {
    boss_hp_bar_layout::RegisterTemplate();
    eng::GameObject* root = eng::Resources::LoadTemplate(boss_hp_bar_layout::kTemplate).Instantiate(parent);
    if (root == nullptr) return nullptr;
    root->set_name("BossHpBar");
    // The component sits on the child "Bar", not on the root.
    return root->GetComponentInChildren<QV_BossHpBar>(true);
}
