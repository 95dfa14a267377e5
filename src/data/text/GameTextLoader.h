#pragma once
// A fixed interface text: the label on its object shows the text of one id and follows every
// change of language without being touched by code. A missing id leaves the label as it is.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace eng {
class Text;
class TextMesh;
}  // namespace eng
class FontPro;

class GameTextLoader final : public eng::Behaviour {
public:
    int languageIndex = 0;
    eng::Handle<eng::Text> _text;
    eng::Handle<eng::TextMesh> _textMesh;
    eng::Handle<FontPro> _fontPro;
    std::string beforeWords;
    std::string afterWords;
    bool isTextMesh = false;
    bool isUpperCase = false;

    void OnRefreshLanguage();
    eng::Text* GetText();
    // Upper case of Latin, Greek and Cyrillic letters; other characters stay as they are.
    static std::string ToUpperText(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
};

// Shows one text picked at random from a list of ids each time it is enabled (the regional
// edition has a list of its own).
class SuperRandomText final : public eng::Behaviour {
public:
    eng::Handle<FontPro> textHere;
    std::vector<int> textNumber;
    std::vector<int> textNumberChina;

protected:
    void OnEnable() override;
};

// Lists the texts of some ids, one per line, for checking a table on screen.
class SuperTextTest final : public eng::Behaviour {
public:
    eng::Handle<eng::Text> textHere;
    std::vector<int> textNumber;
    std::string a;

protected:
    void OnEnable() override;
};
