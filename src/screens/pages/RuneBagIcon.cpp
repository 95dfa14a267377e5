#include "screens/pages/RuneBagIcon.h"

#include "data/text/RarityColor.h"

void RuneBagIcon::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        root.UseTransform<eng::RectTransform>()->SetSizeDelta({120, 120});
        auto* icon = root.AddComponent<RuneBagIcon>();
        icon->frame = root.AddComponent<eng::Image>();
        root.AddComponent<eng::Button>()->onClick.AddListener([icon] { icon->OnClickIcon(); });
    });
}

void RuneBagIcon::SetupData(const RuneData& rune, std::function<void(const RuneData&)> action) {
    data = rune;
    onClick = std::move(action);
    if (frame) frame->SetColor(RarityColor::ConvertRarityToColor(rune.Rarity));
}

void RuneBagIcon::OnClickIcon() {
    if (onClick) onClick(data);
}
