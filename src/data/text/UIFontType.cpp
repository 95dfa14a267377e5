/*
 * On start, maps the current language number to a font path and puts that font on the object's
 * label. An empty path ends the work before anything is registered.
 */
#include "data/text/UIFontType.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/LanguageFonts.h"

const char* UIFontType::FontPathFor(int language) {
    switch (static_cast<LanguageType>(language)) {
        case LanguageType::ChineseTraditional: return "Font/chinesetr";
        case LanguageType::ChineseSimplified: return "Font/chinesesc";
        // This path has no row among the language fonts, so FaceFor registers DejaVu Sans under
        // it.
        case LanguageType::Russian: return "Font/russian";
        default: return "";
    }
}

void UIFontType::Start() {
    const char* path = FontPathFor(GameData::localGameLanguage());
    if (!*path) return;
    LanguageFonts::FaceFor(path);  // so the renderer draws the name with its file
    if (auto* label = GetComponent<eng::Text>()) label->SetFont(path);
}
