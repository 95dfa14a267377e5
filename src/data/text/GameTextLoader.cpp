/*
 * Keeps a label showing one id's text in the loaded language. Awake finds the component to write
 * to, Start and OnEnable register a handler and draw at once, and from then on the manager's event
 * calls OnRefreshLanguage, which reads the table and writes the label. The two smaller components
 * below look up their texts only when enabled, so they keep the old language until enabled again.
 */
#include "data/text/GameTextLoader.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"
#include "data/settings/GameSettings.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/TextInputHelper.h"

std::string GameTextLoader::ToUpperText(const std::string& text) {
    // Decoded first, because the offsets below are for code points and would corrupt multi-byte
    // UTF-8. Each letter maps to one letter, so "ß" stays. 0xF7 (the division sign) and 0x3C2
    // (final sigma) are skipped; "é" 0xE9 becomes 0xC9.
    std::u32string chars = eng::DecodeUtf8(text);
    for (char32_t& c : chars) {
        if (c >= 'a' && c <= 'z') c -= 0x20;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
        else if (c >= 0x100 && c <= 0x17F && (c & 1) && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) c -= 1;
        else if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c -= 0x20;
        else if (c >= 0x430 && c <= 0x44F) c -= 0x20;
        else if (c >= 0x450 && c <= 0x45F) c -= 0x50;
    }
    return eng::EncodeUtf8(chars);
}

void GameTextLoader::Awake() {
    if (auto* pro = GetComponent<FontPro>()) {
        _fontPro = pro;
    } else if (isTextMesh) {
        _textMesh = GetComponent<eng::TextMesh>();
    } else if (!_text) {
        _text = GetComponent<eng::Text>();
    }
}

// Each start and each enable adds a registration and each disable and the destroy take one
// away, so a label holds two while enabled after its start; the count returns to zero when it
// is destroyed, and every registration only refreshes the label.
void GameTextLoader::Register() {
    try {
        // The handler is added before the first refresh, so if that refresh throws, the error is
        // logged and the registration stays.
        if (GameLanguageManager::instance()) {
            GameLanguageManager::OnRefreshLanguage.Add(this, [this] { OnRefreshLanguage(); });
            OnRefreshLanguage();
        }
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
}

void GameTextLoader::Unregister() {
    try {
        GameLanguageManager::OnRefreshLanguage.Remove(this);
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
    }
}

void GameTextLoader::Start() { Register(); }
void GameTextLoader::OnEnable() { Register(); }
void GameTextLoader::OnDisable() { Unregister(); }

void GameTextLoader::OnDestroy() {
    Unregister();
    // no handler may outlive the label, whatever order its hooks ran in
    while (GameLanguageManager::OnRefreshLanguage.Remove(this)) {
    }
}

void GameTextLoader::OnRefreshLanguage() {
    const auto& table = GameLanguageManager::languageMap;
    const auto found = table.find(languageIndex);
    if (found == table.end()) return;
    auto dressed = [this](std::string text) {
        text = beforeWords + text + afterWords;
        return isUpperCase ? ToUpperText(text) : text;
    };
    if (FontPro* pro = _fontPro.get()) {
        std::string text = found->second;
        // The map is read directly, so the swap GetStringById would make is done here, before the
        // words around the text are joined on; a '^' in those stays.
        std::replace(text.begin(), text.end(), '^', '#');
        pro->SetText(dressed(text));
    } else if (isTextMesh) {
        if (!_textMesh) _textMesh = GetComponent<eng::TextMesh>();
        if (eng::TextMesh* mesh = _textMesh.get()) mesh->set_text(dressed(found->second));
    } else if (eng::Text* label = _text.get()) {
        TextInputHelper::InputText(label, dressed(found->second));
    }
}

eng::Text* GameTextLoader::GetText() {
    if (!_text) _text = GetComponent<eng::Text>();
    return _text.get();
}

void SuperRandomText::OnEnable() {
    // If the chosen list is empty, the other one is not tried and the label keeps its text.
    const auto& ids = GameSettings::isCHOS ? textNumberChina : textNumber;
    if (ids.empty() || !textHere) return;  // nothing to pick from
    textHere->SetText(GameLanguageManager::GetStringById(ids[eng::Random::Range(0, static_cast<int>(ids.size()))]));
}

void SuperTextTest::OnEnable() {
    std::string shown;
    for (int id : textNumber) {
        a = GameLanguageManager::GetStringById(id);
        shown += "\n" + a;
    }
    if (textHere) textHere->SetText(shown);
}
