#pragma once
// The localised plain label: it keeps its font and only scales its designed sizes for the
// current language, at the next text set after the language changed.
#include <functional>
#include <string>

#include "platform/ui/Text.h"
#include "data/text/LanguageType.h"

// What both localised label kinds keep: their designed sizes (captured at the first language
// switch), the language they are dressed for and the action run on every text set.
struct LocalisedLabelState {
    std::function<void()> callbackWhenSetText;
    bool isLocalized = false;
    float _orgSize = 50.0f;
    float _orgMaxSize = 50.0f;
    float _orgMinSize = 10.0f;
    LanguageType langType = LanguageType::English;
};

class FontUI : public eng::Text, public LocalisedLabelState {
public:
    const std::string& text() const { return eng::Text::text(); }
    void set_text(const std::string& value) { SetText(value); }
    void SetText(const std::string& value);
    void changeLanguage();
    static float GetLangSizeScale(int language);
    static std::string GlobalTextHandling(const std::string& text) { return text; }
};
