/*
 * Chooses the font and material for a label. The font follows the language of the loaded table,
 * while the material follows the name of the font the label was designed with. GetFontMat leads
 * either to a shared preset that takes over the given material's texture data, or to a named copy
 * of that material. Both are cached and handed out as shared pointers, so a change to a returned
 * material shows wherever it is used.
 */
#include <map>

#include "platform/core/StaticReset.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/GetTextUtils.h"

namespace {

struct MaterialCaches {
    std::map<int, std::shared_ptr<eng::Material>> CHT_Material;
    std::map<std::string, std::shared_ptr<eng::Material>> TEMP_Material;
};

MaterialCaches& Caches() {
    static MaterialCaches caches;
    // Runs once, on first use. The reset empties both maps, but materials held elsewhere live on.
    static const bool registered = eng::StaticReset::Add([] { caches = {}; });
    (void)registered;
    return caches;
}

// Tried in order, the first match wins: "..._ChooseSkill2" must come before "..._ChooseSkill".
struct PresetRow {
    int key;
    const char* contains;
    const char* preset;
};
constexpr PresetRow kPresetRows[] = {
    {1, "PassionOne-Regular SDF_ChooseSkill2", "ChooseSkill2"},
    {2, "PassionOne-Regular SDF_ChooseSkill", "ChooseSkill"},
    {3, "PassionOne-Regular SDF_Home_Bottom", "Home_Bottom"},
    {4, "PassionOne-Regular SDF_LV", "LV"},
    {5, "PassionOne-Regular SDF_Orange", "Orange"},
    {6, "PassionOne-Regular SDF_ReachStage", "ReachStage"},
    {7, "PassionOne-Regular SDF_Shop", "Shop"},
    {8, "PassionOne-Regular SDF_Stat", "Stat"},
    {9, "PassionOne-Regular SDF2", "SDF2"},
    {11, "PassionOne-Regular SDF_NO", "NO"},
};
// No row has this key, so PresetName falls through to "SDF" and getMatPath loads "FontRes/SDF".
constexpr int kPlainPresetKey = 10;

}  // namespace

std::string GetTextUtils::getlangPath() {
    // Languages without a case of their own share the ALL font.
    switch (GameLanguageManager::CurrentLanguage) {
        case LanguageType::ChineseTraditional: return "FontRes/CHT/GenCNT";
        case LanguageType::ChineseSimplified: return "FontRes/CHS/GenCHS";
        case LanguageType::Russian: return "FontRes/RUS/GenRUS";
        case LanguageType::Thai: return "FontRes/THI/GenTHI";
        case LanguageType::Japanese: return "FontRes/JPN/GenJPN";
        case LanguageType::Korean: return "FontRes/KOR/GenKOR";
        case LanguageType::Vietnamese: return "FontRes/VIT/GenVIT";
        default: return "FontRes/ALL/GenALL";
    }
}

std::shared_ptr<FontAsset> GetTextUtils::GetFontAssets() { return FontAsset::Load(getlangPath()); }

int GetTextUtils::PresetKey(const std::string& designedFontName) {
    for (const auto& row : kPresetRows)
        if (designedFontName.find(row.contains) != std::string::npos) return row.key;
    return kPlainPresetKey;
}

std::string GetTextUtils::PresetName(int key) {
    for (const auto& row : kPresetRows)
        if (row.key == key) return row.preset;
    return "SDF";
}

std::shared_ptr<eng::Material> GetTextUtils::GetFontMat(int language, const std::shared_ptr<eng::Material>& material,
                                                        const std::string& designedFontName) {
    // A value outside 1 to 12, such as the -1 of a language never chosen, gets a copy instead of a
    // preset.
    if (language >= 1 && language <= 12) return getMatPath(material, designedFontName);
    return genMatPath(material, designedFontName, language);
}

std::shared_ptr<eng::Material> GetTextUtils::getMatPath(const std::shared_ptr<eng::Material>& material,
                                                        const std::string& designedFontName) {
    const int key = PresetKey(designedFontName);
    auto& slot = Caches().CHT_Material[key];
    // If the load gives null, refreshMat does nothing, null is returned and the next call tries
    // again.
    if (!slot) {
        slot = FontAsset::LoadMaterial("FontRes/" + PresetName(key));
        if (material) refreshMat(material, slot);
    }
    return slot;
}

std::shared_ptr<eng::Material> GetTextUtils::genMatPath(const std::shared_ptr<eng::Material>& material,
                                                        const std::string& designedFontName, int language) {
    const std::string key = designedFontName + "_" + std::to_string(language);
    auto& slot = Caches().TEMP_Material[key];
    if (!slot) {
        // A copy keeps later changes away from the given material. "Title" with language 0 is
        // stored and named "Title_0".
        slot = material ? std::make_shared<eng::Material>(*material) : std::make_shared<eng::Material>();
        slot->name = key;
    }
    return slot;
}

// Copies only the texture, its size and the gradient scale; the target's other properties stay.
// The result refers to the target argument itself, so it must not be used after that pointer is
// gone.
const std::shared_ptr<eng::Material>& GetTextUtils::refreshMat(const std::shared_ptr<eng::Material>& source,
                                                               const std::shared_ptr<eng::Material>& target) {
    if (source && target) {
        target->SetTexture("_MainTex", source->GetTexture("_MainTex"));
        for (const char* name : {"_TextureWidth", "_TextureHeight", "_GradientScale"})
            target->SetFloat(name, source->GetFloat(name));
    }
    return target;
}
