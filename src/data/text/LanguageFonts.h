#pragma once
// The font files the languages draw with, by the asset path a label names ("FontRes/JPN/GenJPN",
// "Font/chinesesc"): Noto Sans CJK (one collection file, a face per Chinese variant, Japanese
// and Korean) and Noto Sans Thai from the system's fonts, DejaVu Sans for Latin, Cyrillic,
// Vietnamese and the Arabic-script letters of Persian. A file is looked for in the assets'
// Fonts folder first, then where its Debian package puts it; a missing one is logged once and
// its labels draw with DejaVu Sans.
#include <string>
#include <vector>

#include "platform/text/FontFace.h"
#include "data/text/LanguageType.h"

namespace LanguageFonts {

// The face for an asset path, registered with the renderer under that path. Paths of no
// language font (the designed fonts of the templates) get DejaVu Sans.
eng::FontFace FaceFor(const std::string& assetPath);

// The language font faces, the given language's first, asked for glyphs a label's own font
// lacks (plain labels keep their designed font whatever the language).
void UseFallbacksFor(LanguageType language);

// DejaVu Sans, the shipped copy first.
std::string DefaultFontFile();

// The folders looked in after the assets' Fonts folder (the Debian packages' by default;
// tests point them at a folder of their own).
void SetSystemFontFolders(std::vector<std::string> folders);

}  // namespace LanguageFonts
