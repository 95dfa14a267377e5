/*
 * Rescales a plain label when a text is set after the language has changed, leaving its font
 * alone. Sizes are computed from the designed ones saved at the first switch, so going back to
 * English restores them, cut to whole numbers.
 */
#include "data/text/FontUI.h"

#include "data/text/GameLanguageManager.h"

void FontUI::SetText(const std::string& value) {
    if (langType != GameLanguageManager::CurrentLanguage) changeLanguage();
    // Runs after the resizing but before the new text is stored.
    if (callbackWhenSetText) callbackWhenSetText();
    eng::Text::SetText(value);
}

void FontUI::changeLanguage() {
    // Later calls would read sizes that are already scaled, so the capture happens once.
    if (!isLocalized) {
        _orgSize = fontSize();
        _orgMaxSize = resizeTextMaxSize();
        _orgMinSize = resizeTextMinSize();
        isLocalized = true;
    }
    langType = GameLanguageManager::CurrentLanguage;
    const float scale = GetLangSizeScale(static_cast<int>(langType));
    // plain labels take whole sizes: 25 at 0.9 is 22
    SetFontSize(static_cast<float>(static_cast<int>(_orgSize * scale)));
    SetResizeTextMaxSize(static_cast<float>(static_cast<int>(_orgMaxSize * scale)));
    SetResizeTextMinSize(static_cast<float>(static_cast<int>(_orgMinSize * scale)));
}

float FontUI::GetLangSizeScale(int language) {
    switch (static_cast<LanguageType>(language)) {
        case LanguageType::ChineseTraditional:
        case LanguageType::ChineseSimplified:
        case LanguageType::Japanese:
        case LanguageType::Korean: return 0.9f;
        default: return 1.0f;  // Thai keeps its full size on plain labels
    }
}
