/*
 * Builds a rune cell in code and fills it for one rune at a time. The template connects a button
 * on the root to OnClickIcon(), and SetupData() stores the rune and the action that the click
 * passes it to, so calling SetupData() again reuses the cell for another rune.
 */
#include "screens/pages/RuneBagIcon.h"

#include <string>

#include "battle/effects/QV_StaticImage.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/RarityColor.h"

namespace {

template <class T>
T* Part(eng::GameObject& root, const char* name, eng::Vector2 size, eng::Vector2 at) {
    eng::GameObject* go = eng::GameObject::Create(name, root.transform());
    auto* rect = go->UseTransform<eng::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go->AddComponent<T>();
}

}  // namespace

void RuneBagIcon::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        root.UseTransform<eng::RectTransform>()->SetSizeDelta({120, 120});
        auto* cell = root.AddComponent<RuneBagIcon>();
        cell->frame = Part<eng::Image>(root, "Frame", {120, 120}, {0, 0});
        cell->icon = Part<eng::Image>(root, "Icon", {90, 90}, {0, 6});
        // The picture and the level label let rays through, which leaves the frame as the graphic
        // that takes the tap.
        cell->icon->SetRaycastTarget(false);
        cell->level = Part<FontPro>(root, "Level", {110, 30}, {0, -42});
        cell->level->SetAlignment(eng::TextAnchor::MiddleCenter);
        cell->level->SetRaycastTarget(false);
        auto* button = root.AddComponent<eng::Button>();
        button->SetTargetGraphic(cell->frame);
        // The listener keeps a raw pointer: button and cell are components of the same object and
        // go together.
        button->onClick.AddListener([cell] { cell->OnClickIcon(); });
    });
}

void RuneBagIcon::SetupData(const RuneData& rune, std::function<void(const RuneData&)> action) {
    data = rune;
    onClick = std::move(action);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    const eng::Vector3 at = transform()->localPosition();
    // Only z is reset; x and y keep the place the cell already had.
    transform()->SetLocalPosition({at.x, at.y, 0.0f});
    QV_StaticImage* images = QV_StaticImage::instance();
    if (frame) {
        frame->SetSprite(images->GetRuneRarityBgByID(static_cast<int>(rune.Rarity)));
        // the tint tells the rarity apart where the frame has no picture
        frame->SetColor(RarityColor::ConvertRarityToColor(rune.Rarity));
    }
    if (icon) icon->SetSprite(images->GetRuneIconByID(rune.Id));
    if (level) level->SetText(GameLanguageManager::GetStringById(kLevelText) + std::to_string(rune.Lv));
}

void RuneBagIcon::OnClickIcon() {
    // A cell given an empty action ignores the tap.
    if (onClick) onClick(data);
}
