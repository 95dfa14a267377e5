/*
 * Dresses a rich label for the language of the text it is about to show. SetText decides between
 * the designed look and the current language's look, calls resumeLanguage or changeLanguage when
 * the label wears the wrong one, then cleans, shapes and shows the text. The first changeLanguage
 * saves the designed font, material, atlas and sizes in the org fields, and later switches start
 * from those, so that call must come before a resumeLanguage. Font assets and materials loaded by
 * path come from one shared store, so labels with the same path share the same objects.
 */
#include "data/text/FontPro.h"

#include <filesystem>
#include <map>

#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "platform/text/TtfMetrics.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"
#include "data/text/LanguageFonts.h"
#include "data/text/TextInputHelper.h"

namespace {

struct FontStore {
    std::map<std::string, std::shared_ptr<FontAsset>> fonts;
    std::map<std::string, std::shared_ptr<eng::Material>> materials;
};

// The store is built on first use, and the static flag registers its reset once, however often
// Store is called. After a reset the next Load makes new assets, while labels keep the old ones
// alive through their shared pointers.
FontStore& Store() {
    static FontStore store;
    static const bool registered = eng::StaticReset::Add([] { store = {}; });
    (void)registered;
    return store;
}

// "FontRes/ALL/GenALL" gives "GenALL"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// An empty path falls back to the name, so the face lookup and the renderer have something to go
// by. The white 1x1 texture stands as the atlas, while the three floats give the material atlas
// figures that CopyAtlasFloats can later pass on.
std::shared_ptr<FontAsset> FontAsset::Make(const std::string& name, const std::string& path) {
    auto asset = std::make_shared<FontAsset>();
    asset->name = name;
    asset->path = path.empty() ? name : path;
    const eng::FontFace face = LanguageFonts::FaceFor(asset->path);
    asset->fontFile = face.regular.string();
    asset->faceIndex = face.index;
    asset->material = std::make_shared<eng::Material>("TextMeshPro/Distance Field");
    asset->material->name = name + " Material";
    auto atlas = std::make_shared<eng::Texture>(1, 1, eng::Color32(255, 255, 255, 255));
    atlas->name = name + " Atlas";
    asset->material->SetTexture("_MainTex", atlas);
    asset->material->SetFloat("_TextureWidth", 1024.0f);
    asset->material->SetFloat("_TextureHeight", 1024.0f);
    asset->material->SetFloat("_GradientScale", 5.0f);
    return asset;
}

std::shared_ptr<FontAsset> FontAsset::Load(const std::string& path) {
    // Indexing creates an empty slot for a new path, and the reference lets the line below fill it
    // in place.
    auto& slot = Store().fonts[path];
    if (!slot) slot = Make(LastPart(path), path);
    return slot;
}

std::shared_ptr<eng::Material> FontAsset::LoadMaterial(const std::string& path) {
    auto& slot = Store().materials[path];
    if (!slot) {
        slot = std::make_shared<eng::Material>("TextMeshPro/Distance Field");
        slot->name = LastPart(path);
    }
    return slot;
}

// ---- the label

void FontPro::SetFontAsset(std::shared_ptr<FontAsset> asset) {
    // Setting a font replaces the label's material with the font's own. A caller that wants
    // another material must therefore set it after this call, as both language switches do.
    fontAsset_ = std::move(asset);
    SetFont(fontAsset_ ? fontAsset_->path : std::string());
    SetFontSharedMaterial(fontAsset_ ? fontAsset_->material : nullptr);
}

void FontPro::SetFontSharedMaterial(std::shared_ptr<eng::Material> material) {
    fontSharedMaterial_ = std::move(material);
    SetFontMaterial(fontSharedMaterial_ ? fontSharedMaterial_->name : std::string());
}

void FontPro::SetText(const std::string& value) {
    // English dress is used when mustTrue is set, or when needcheck is on and the text passes
    // IsEnglish. With Japanese in force, "Lv 5" keeps the designed font, and a following Japanese
    // text makes changeLanguage run. Comparing langType first avoids dressing again on each text.
    if (mustTrue || (needcheck && IsEnglish(value))) {
        if (langType != LanguageType::English) resumeLanguage();
    } else if (langType != GameLanguageManager::CurrentLanguage) {
        changeLanguage();
    }
    std::string shown = GetTextUtils::RemoveControlCharacters(value);
    // a label dressed for Persian draws its letters joined and in display order
    if (langType == LanguageType::Persian) shown = TextInputHelper::ShapedForReading(shown);
    // Applied after the dressing, since both switches clear targetedMat: one set before a language
    // switch is dropped, one set afterwards is put on again at every text.
    if (targetedMat) SetFontSharedMaterial(targetedMat);
    if (callbackWhenSetText) callbackWhenSetText();
    eng::Text::SetText(std::move(shown));
    ForceMeshUpdate();
}

// An empty text counts as English. Common signs such as '!', '?', the apostrophe, '>' and the line
// break are not in the set, so "Go!" is dressed for the current language.
bool FontPro::IsEnglish(const std::string& value) {
    for (unsigned char c : value) {
        const bool english = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
                             (c >= ',' && c <= '=') ||  // the comma to the equals sign: digits, / : ; < included
                             c == '+' || c == '%' || c == '(' || c == ')' || c == '{' || c == '}' || c == '[' ||
                             c == ']' || c == '\\';
        if (!english) return false;  // every byte of a non-ASCII character fails here
    }
    return true;
}

float FontPro::GetLangSizeScale(int language) {
    switch (static_cast<LanguageType>(language)) {
        case LanguageType::ChineseTraditional:
        case LanguageType::ChineseSimplified:
        case LanguageType::Thai:
        case LanguageType::Japanese:
        case LanguageType::Korean: return 0.9f;
        default: return 1.0f;
    }
}

// Scales the saved designed sizes and not the present ones, so repeated switches do not shrink the
// label further: 50 at 0.9 is 45 each time.
void FontPro::SetSizes(float scale) {
    SetFontSize(_orgSize * scale);
    SetResizeTextMaxSize(_orgMaxSize * scale);
    SetResizeTextMinSize(_orgMinSize * scale);
}

namespace {
void CopyAtlasFloats(const eng::Material& from, eng::Material& to) {
    for (const char* name : {"_TextureWidth", "_TextureHeight", "_GradientScale"}) to.SetFloat(name, from.GetFloat(name));
}
}  // namespace

void FontPro::changeLanguage() {
    // Captured once, while the label still wears its designed look. A second capture would take a
    // language's font and scaled sizes for the designed ones.
    if (!isLocalized) {
        _orgSize = fontSize();
        _orgMaxSize = resizeTextMaxSize();
        _orgMinSize = resizeTextMinSize();
        org_Assets = fontAsset_;
        org_Text = org_Assets && org_Assets->material ? org_Assets->material->GetTexture("_MainTex") : nullptr;
        org_Mat = fontSharedMaterial_;
        isLocalized = true;
    }
    const LanguageType current = GameLanguageManager::CurrentLanguage;
    if (current != LanguageType::English) {
        langType = current;
        const std::string designedName = org_Assets ? org_Assets->name : std::string();
        SetFontAsset(GetTextUtils::GetFontAssets());
        auto material = GetTextUtils::GetFontMat(static_cast<int>(langType), fontSharedMaterial_, designedName);
        if (material && fontAsset_ && fontAsset_->material) GetTextUtils::refreshMat(fontAsset_->material, material);
        // SetFontAsset has just put the new font's own material on the label, so the chosen
        // material has to follow it.
        SetFontSharedMaterial(material);
        SetSizes(GetLangSizeScale(static_cast<int>(langType)));
    } else {
        langType = LanguageType::English;
        SetFontAsset(org_Assets);
        SetFontSharedMaterial(org_Mat);
        if (fontSharedMaterial_ && fontAsset_ && fontAsset_->material) {
            // The designed material may be a different object from the font's own. It takes over
            // the font's atlas and atlas floats so that the glyphs are looked up in the right
            // texture.
            fontSharedMaterial_->SetTexture("_MainTex", fontAsset_->material->GetTexture("_MainTex"));
            CopyAtlasFloats(*fontAsset_->material, *fontSharedMaterial_);
        }
        SetSizes(1.0f);
    }
    targetedMat = nullptr;
}

// Returns to the designed look while another language stays in force. It relies on the org fields:
// SetText gets here when langType is not English, which changeLanguage brings about after its
// capture. Unlike the English branch there, it restores the atlas saved in org_Text.
void FontPro::resumeLanguage() {
    langType = LanguageType::English;
    SetFontAsset(org_Assets);
    SetFontSharedMaterial(org_Mat);
    if (fontSharedMaterial_) {
        fontSharedMaterial_->SetTexture("_MainTex", org_Text);
        if (fontAsset_ && fontAsset_->material) CopyAtlasFloats(*fontAsset_->material, *fontSharedMaterial_);
    }
    SetSizes(1.0f);
    targetedMat = nullptr;
}
