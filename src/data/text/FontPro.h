#pragma once
// The localised rich label: at each text set it dresses itself for the current language,
// swapping to a font asset that holds the language's glyphs (with a material made from its
// designed one) and scaling its designed sizes; texts of English characters only may keep the
// designed font. The font assets here are ours: each language's draws with a font file that
// holds its letters (LanguageFonts.h), the designed ones with DejaVu Sans.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/ui/Text.h"
#include "data/text/FontUI.h"
#include "data/text/LanguageType.h"

// A font asset: its name, the path it loads by, the font file (and face of a collection) it
// draws with and its own
// material (the atlas texture "_MainTex" and the floats "_TextureWidth", "_TextureHeight" and
// "_GradientScale").
struct FontAsset {
    std::string name;
    std::string path;
    std::string fontFile;
    int faceIndex = 0;
    std::shared_ptr<eng::Material> material;

    // A font asset of the given name with a material of its own; fonts loaded by path are made
    // this way once and shared.
    static std::shared_ptr<FontAsset> Make(const std::string& name, const std::string& path = {});
    // The font asset at a path ("FontRes/ALL/GenALL"), made on first use and kept for the run.
    static std::shared_ptr<FontAsset> Load(const std::string& path);
    // A material asset at a path ("FontRes/SDF"), made on first use and kept for the run.
    static std::shared_ptr<eng::Material> LoadMaterial(const std::string& path);
};

class FontPro : public eng::Text, public LocalisedLabelState {
public:
    std::shared_ptr<eng::Texture> org_Text;
    std::shared_ptr<FontAsset> org_Assets;
    std::shared_ptr<eng::Material> org_Mat;
    std::shared_ptr<eng::Material> targetedMat;
    bool needcheck = true;
    bool mustTrue = false;

    // The label's font asset and font material (what the renderer is told by path and name).
    const std::shared_ptr<FontAsset>& fontAsset() const { return fontAsset_; }
    // Setting the font also takes the font's own material, as the renderer's labels do.
    void SetFontAsset(std::shared_ptr<FontAsset> asset);
    const std::shared_ptr<eng::Material>& fontSharedMaterial() const { return fontSharedMaterial_; }
    void SetFontSharedMaterial(std::shared_ptr<eng::Material> material);

    const std::string& text() const { return eng::Text::text(); }
    void set_text(const std::string& value) { SetText(value); }
    // Dresses the label for the text's language, then shows the text.
    void SetText(const std::string& value);

    static bool IsEnglish(const std::string& value);
    void changeLanguage();
    void resumeLanguage();
    void SetNeedCheck(bool value) { needcheck = value; }
    void SetMustTrue(bool value) { mustTrue = value; }
    static float GetLangSizeScale(int language);
    static std::string GlobalTextHandling(const std::string& text) { return text; }

private:
    void SetSizes(float scale);
    std::shared_ptr<FontAsset> fontAsset_;
    std::shared_ptr<eng::Material> fontSharedMaterial_;
};
