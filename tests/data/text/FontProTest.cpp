/*
 * Checks how labels change font, size and material when text is set under different languages.
 * Most tests set the current language, call SetText() and read back what the label chose; a few
 * call the lookup functions for presets and paths directly. FontPro labels start from a font asset
 * whose name also decides the preset material, while FontUI labels have only sizes to adapt. The
 * language is global state, so each test that depends on it sets it before the text.
 */
#include "data/text/FontPro.h"

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "data/text/FontUI.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "data/text/UIFontType.h"
#include "data/profile/QV_PlayerPref.h"

using testing_support::TestWorld;
using Manager = GameLanguageManager;

namespace {

const char* kDesigned = "PassionOne-Regular SDF_Shop";

// Works for both label classes, as it uses only setters they share. The largest resize size equals
// the font size, so a label starts at the top of its range.
template <typename Label>
Label* MakeLabel(float size, const char* name = "Label") {
    auto* go = eng::GameObject::Create(name);
    go->UseTransform<eng::RectTransform>();
    auto* label = go->AddComponent<Label>();
    label->SetFontSize(size);
    label->SetResizeTextMaxSize(size);
    label->SetResizeTextMinSize(10.0f);
    return label;
}

// The asset name matters beyond the font itself: the default one ends in Shop, and that is the
// material name expected after a switch to Japanese.
FontPro* MakeFontPro(float size, const std::string& designed = kDesigned) {
    auto* label = MakeLabel<FontPro>(size);
    label->SetFontAsset(FontAsset::Make(designed));
    return label;
}

void Speak(LanguageType language) { Manager::CurrentLanguage = language; }

}  // namespace

// The expected sizes amount to a factor of 0.9 for Thai, Japanese, Korean and Chinese on FontPro
// labels. FontUI labels follow except in Thai, where they keep their full 50.
TEST(FontPro, SizesScaleByLanguageAndNeverCompound) {
    struct Case {
        LanguageType language;
        float pro;
        float ui;
    } cases[] = {
        {LanguageType::Thai, 45.0f, 50.0f},     {LanguageType::Japanese, 45.0f, 45.0f},
        {LanguageType::Korean, 45.0f, 45.0f},   {LanguageType::ChineseSimplified, 45.0f, 45.0f},
        {LanguageType::Russian, 50.0f, 50.0f},  {LanguageType::German, 50.0f, 50.0f},
        {LanguageType::Persian, 50.0f, 50.0f},  {LanguageType::NoSetting, 50.0f, 50.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TestWorld tw;
        auto* pro = MakeFontPro(50.0f);
        auto* ui = MakeLabel<FontUI>(50.0f);
        Speak(c.language);
        // Putting langType back to English makes the second pass a language change again. If sizes
        // compounded, 50 would go to 45 and then to 40.5.
        for (int i = 0; i < 2; ++i) {  // a second language switch starts again from the designed sizes
            pro->langType = LanguageType::English;
            pro->SetText("日本");
            ui->langType = LanguageType::English;
            ui->SetText("日本");
        }
        EXPECT_FLOAT_EQ(pro->fontSize(), c.pro);
        EXPECT_FLOAT_EQ(ui->fontSize(), c.ui);
    }
    TestWorld tw;
    auto* small = MakeLabel<FontUI>(25.0f);
    Speak(LanguageType::Japanese);
    small->SetText("x");
    // The factor gives 22.5 here, while a FontPro label would keep the fraction.
    EXPECT_FLOAT_EQ(small->fontSize(), 22.0f) << "plain labels take whole sizes";
}

// In ASCII the range from comma to equals holds the digits and - . / : ; < as well. The sign after
// it, >, is outside, so "a>b" is not English although "d=e" is. Letters, spaces, brackets, plus,
// percent and backslash are accepted in addition, and an empty text counts as English.
TEST(FontPro, EnglishCharactersFollowTheCommaToEqualsRange) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},          {"12:30", true},  {"a/b;c<d=e", true}, {"Lv.5 (x+2%) [y]{z}\\", true},
        {"Hello!", false},   {"a_b", false},   {"why?", false},     {"日本", false},
        {"Français", false}, {"a>b", false},
    };
    for (const auto& [text, english] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FontPro::IsEnglish(text), english);
    }
}

// The steps build on each other: one label goes from the designed font to the Japanese one and
// back, so each check also shows that the state left by the step before was undone.
TEST(FontPro, EnglishOnlyTextsKeepTheDesignedFontUnlessTheCheckIsOff) {
    TestWorld tw;
    auto* label = MakeFontPro(30.0f);
    const auto designed = label->fontAsset();
    Speak(LanguageType::Japanese);

    label->SetText("12:30");
    EXPECT_EQ(label->fontAsset(), designed);
    EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);

    label->SetText("日本語");
    EXPECT_EQ(label->fontAsset()->path, "FontRes/JPN/GenJPN");
    EXPECT_EQ(label->font(), "FontRes/JPN/GenJPN");
    EXPECT_FLOAT_EQ(label->fontSize(), 27.0f);
    EXPECT_EQ(label->fontSharedMaterial()->name, "Shop");

    label->SetText("OK");
    EXPECT_EQ(label->fontAsset(), designed) << "back to the designed font for an English text";
    EXPECT_FLOAT_EQ(label->fontSize(), 30.0f);

    // With the check off even "12:30" takes the language font, although the same text kept the
    // designed one at the start.
    label->SetNeedCheck(false);
    label->SetText("12:30");
    EXPECT_EQ(label->fontAsset()->path, "FontRes/JPN/GenJPN");

    auto* fixed = MakeFontPro(30.0f);
    fixed->SetMustTrue(true);
    fixed->SetText("日本語");
    EXPECT_EQ(fixed->fontAsset()->name, kDesigned);
    // This label never leaves English, even for a Japanese text under a Japanese setting.
    EXPECT_EQ(fixed->langType, LanguageType::English);
}

// The first name also contains ChooseSkill, the preset of the second, yet must give 1 and not 2.
// An empty name falls back to 10, the plain SDF preset.
TEST(FontPro, TheFirstMatchingPresetWins) {
    const std::pair<const char*, int> cases[] = {
        {"PassionOne-Regular SDF_ChooseSkill2", 1}, {"PassionOne-Regular SDF_ChooseSkill", 2},
        {"PassionOne-Regular SDF_LV Big", 4},       {"PassionOne-Regular SDF2", 9},
        {"PassionOne-Regular SDF_NO", 11},          {"PassionOne-Regular SDF", 10},
        {"", 10},
    };
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetTextUtils::PresetKey(name), key);
    }
    EXPECT_EQ(GetTextUtils::PresetName(1), "ChooseSkill2");
    EXPECT_EQ(GetTextUtils::PresetName(10), "SDF");
}

// Labels with the same language and designed font must end up with the very same material object,
// so changing it through one label would show on the others.
TEST(FontPro, MaterialsAreMadeOncePerKeyAndShared) {
    TestWorld tw;
    Speak(LanguageType::Korean);
    auto* a = MakeFontPro(30.0f);
    auto* b = MakeFontPro(30.0f);
    a->SetText("한국어");
    b->SetText("한국어");
    EXPECT_EQ(a->fontSharedMaterial(), b->fontSharedMaterial());
    EXPECT_EQ(a->fontSharedMaterial()->GetTexture("_MainTex"), a->fontAsset()->material->GetTexture("_MainTex"))
        << "the preset draws the language font's atlas";

    Speak(LanguageType::Persian);
    auto* p1 = MakeFontPro(30.0f, "Title");
    auto* p2 = MakeFontPro(30.0f, "Title");
    auto* p3 = MakeFontPro(30.0f, "Body");
    for (auto* label : {p1, p2, p3}) label->SetText("فارسی");
    EXPECT_EQ(p1->fontAsset()->path, "FontRes/ALL/GenALL");
    EXPECT_EQ(p1->fontSharedMaterial()->name, "Title_99");
    EXPECT_EQ(p1->fontSharedMaterial(), p2->fontSharedMaterial());
    // The language font is the same for both labels, so the designed name has to be part of what
    // tells the materials apart.
    EXPECT_NE(p1->fontSharedMaterial(), p3->fontSharedMaterial());
    EXPECT_NE(p1->fontSharedMaterial(), p1->fontAsset()->material) << "a private copy, not the font's own";
}

// No label is involved, as the path follows from the current language alone. English, German,
// Italian and Persian share one font.
TEST(FontPro, FontPathsByLanguage) {
    const std::pair<LanguageType, const char*> cases[] = {
        {LanguageType::ChineseTraditional, "FontRes/CHT/GenCNT"}, {LanguageType::ChineseSimplified, "FontRes/CHS/GenCHS"},
        {LanguageType::Russian, "FontRes/RUS/GenRUS"},            {LanguageType::Thai, "FontRes/THI/GenTHI"},
        {LanguageType::Vietnamese, "FontRes/VIT/GenVIT"},         {LanguageType::German, "FontRes/ALL/GenALL"},
        {LanguageType::Italian, "FontRes/ALL/GenALL"},            {LanguageType::Persian, "FontRes/ALL/GenALL"},
        {LanguageType::English, "FontRes/ALL/GenALL"},
    };
    TestWorld tw;
    for (const auto& [language, path] : cases) {
        SCOPED_TRACE(path);
        Speak(language);
        EXPECT_EQ(GetTextUtils::getlangPath(), path);
    }
}

// The zero-width space and the final newline go from the FontPro text, while the FontUI label
// keeps its text unchanged. One SetText() call must run the callback once.
TEST(FontPro, TextsLoseInvisibleCharactersOnlyOnRichLabels) {
    TestWorld tw;
    auto* pro = MakeFontPro(30.0f);
    auto* ui = MakeLabel<FontUI>(30.0f);
    int calls = 0;
    pro->callbackWhenSetText = [&] { ++calls; };
    pro->SetText("a\u200Bb c\n");
    ui->SetText("a\u200Bb c\n");
    EXPECT_EQ(pro->text(), "ab c");
    EXPECT_EQ(ui->text(), "a\u200Bb c\n");
    EXPECT_EQ(calls, 1);
}

TEST(UIFontType, OnlyChineseAndRussianGetAPlainLabelFont) {
    const std::pair<int, const char*> cases[] = {{1, "Font/chinesetr"}, {2, "Font/chinesesc"}, {4, "Font/russian"},
                                                 {7, "designed"},       {0, "designed"},       {-1, "designed"}};
    for (const auto& [language, font] : cases) {
        SCOPED_TRACE(language);
        TestWorld tw;
        // The language is stored before the component is added and a frame is run, so the choice
        // is already there when the component acts. A result of "designed" means the label's own
        // font was left alone.
        QV_PlayerPref::SetLanguage(language);
        auto* go = eng::GameObject::Create("Label");
        go->UseTransform<eng::RectTransform>();
        go->AddComponent<eng::Text>()->SetFont("designed");
        go->AddComponent<UIFontType>();
        tw.RunFrames(1);
        EXPECT_EQ(go->GetComponent<eng::Text>()->font(), font);
    }
}
