#include "data/text/UIFontType.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "data/text/GameLanguageManager.h"

const char* UIFontType::FontPathFor(int language) {
    switch (static_cast<LanguageType>(language)) {
        case LanguageType::ChineseTraditional: return "Font/chinesetr";
        case LanguageType::ChineseSimplified: return "Font/chinesesc";
        case LanguageType::Russian: return "Font/russian";
        default: return "";
    }
}

void UIFontType::Start() {
    const char* path = FontPathFor(GameData::localGameLanguage());
    if (!*path) return;
    if (auto* label = GetComponent<eng::Text>()) label->SetFont(path);
}
