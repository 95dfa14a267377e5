#pragma once
// The localised plain label: it keeps its font and only scales its designed sizes for the
// current language, at the next text set after the language changed.
#include <functional>
#include <string>

#include "platform/ui/Text.h"
#include "ui/LanguageType.h"

class FontUI : public eng::Text {
public:
    std::function<void()> callbackWhenSetText;
    bool isLocalized = false;
    float _orgSize = 50.0f;
    float _orgMaxSize = 50.0f;
    float _orgMinSize = 10.0f;
    LanguageType langType = LanguageType::English;

    const std::string& text() const { return eng::Text::text(); }
    void set_text(const std::string& value) { SetText(value); }
    void SetText(const std::string& value);
    void changeLanguage();
    static float GetLangSizeScale(int language);
    static std::string GlobalTextHandling(const std::string& text) { return text; }
};
