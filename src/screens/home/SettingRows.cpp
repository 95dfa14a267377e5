/*
 * Builds both pictures of an on/off switch in one pass, each with its own colour and caption, and
 * returns them through the two handles. Neither is hidden here, so the caller has to pick the
 * visible one.
 */
#include "screens/home/SettingRows.h"

#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace setting_rows {

void OnOffPictures(eng::Button* button, eng::Vector2 size, float fontSize, eng::Handle<eng::GameObject>& on,
                   eng::Handle<eng::GameObject>& off, std::vector<std::pair<FontPro*, int>>* texts) {
    namespace pl = popup_layout;
    const std::pair<const char*, int> pictures[] = {{"On", kOnText}, {"Off", kOffText}};
    for (const auto& [name, textId] : pictures) {
        eng::RectTransform* picture = pl::Stretch(name, eng::RectTransform::Of(button->transform()));
        const bool isOn = textId == kOnText;
        // The picture lies over the button, so it takes no raycasts and leaves presses to what is
        // beneath.
        pl::AddImage(picture, isOn ? eng::Color(0.28f, 0.72f, 0.35f, 1) : eng::Color(0.45f, 0.45f, 0.5f, 1))
            ->SetRaycastTarget(false);
        FontPro* caption = pl::CentredLabel(picture, "Caption", {0, 0}, size, fontSize);
        caption->SetText(GameLanguageManager::GetStringById(textId));
        if (texts) texts->emplace_back(caption, textId);
        (isOn ? on : off) = picture->gameObject();
    }
}

}  // namespace setting_rows
