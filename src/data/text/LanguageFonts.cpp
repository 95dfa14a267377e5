/*
 * Turns the asset path a label names into font files on disk and registers the result with the
 * renderer. FaceFor goes through Resolve, which finds the table row and then probes the folders;
 * an unknown path or a missing regular file ends in the DejaVu Sans face. UseFallbacksFor runs the
 * same path for each language font to build the fallback list. No lookup is cached, so a changed
 * folder list affects later calls only. The folder list and the set of reported paths are the
 * shared state, and a static reset restores both.
 */
#include "data/text/LanguageFonts.h"

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "platform/text/TtfMetrics.h"

namespace {

// The file names are bare: FindFontFile joins them to each folder in turn. The one index serves
// both weights, so the regular and bold collections must hold their faces in the same order.
struct LanguageFont {
    const char* assetPath;
    const char* regular;
    const char* bold;
    int index;  // the face within the collection file
    const char* package;
};

// Noto Sans CJK's collection holds the proportional faces in the order Japanese 0, Korean 1, simplified
// Chinese 2, traditional Chinese 3 and Hong Kong 4; the traditional table is written the
// Hong Kong way, so it draws with that face.
constexpr LanguageFont kFonts[] = {
    {"FontRes/CHT/GenCNT", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 4, "fonts-noto-cjk"},
    {"FontRes/CHS/GenCHS", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, "fonts-noto-cjk"},
    {"FontRes/JPN/GenJPN", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, "fonts-noto-cjk"},
    {"FontRes/KOR/GenKOR", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, "fonts-noto-cjk"},
    {"FontRes/THI/GenTHI", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0, "fonts-noto-core"},
    // the plain labels' one-shot fonts
    {"Font/chinesetr", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 4, "fonts-noto-cjk"},
    {"Font/chinesesc", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, "fonts-noto-cjk"},
};

const std::vector<std::string> kSystemFolders = {
    "/usr/share/fonts/opentype/noto",  // fonts-noto-cjk
    "/usr/share/fonts/truetype/noto",  // fonts-noto-core
};

// The live list starts as a copy of the defaults. The reset hook is registered once, on the first
// call, and undoes what SetSystemFontFolders put in.
std::vector<std::string>& SystemFolders() {
    static std::vector<std::string> folders = kSystemFolders;
    static const bool registered = eng::StaticReset::Add([] { folders = kSystemFolders; });
    (void)registered;
    return folders;
}

// Holds asset paths, not file names, so "Font/chinesesc" and "FontRes/CHS/GenCHS" are each
// reported once although they need the same file.
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    static const bool registered = eng::StaticReset::Add([] { warned.clear(); });
    (void)registered;
    return warned;
}

// The first hit wins: the shipped copy, then the system folders in list order. An empty result
// means that no place has the file, and the caller picks the substitute.
std::optional<std::string> FindFontFile(const std::string& file) {
    if (auto shipped = eng::Resources::FindFile("Fonts/" + file)) return shipped->string();
    for (const std::string& folder : SystemFolders()) {
        // With an error code passed in, an unreadable or absent folder counts as a miss instead of
        // throwing.
        std::error_code ec;
        const auto path = std::filesystem::path(folder) / file;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return std::nullopt;
}

// The system path is returned without checking that it exists, so this gives a name in every case.
std::string DefaultBoldFile() {
    if (auto shipped = eng::Resources::FindFile("Fonts/DejaVuSans-Bold.ttf")) return shipped->string();
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

eng::FontFace DefaultFace() { return {LanguageFonts::DefaultFontFile(), DefaultBoldFile(), 0}; }

// The match is exact and case-sensitive. "Font/russian" has no row, for example, so Resolve gives
// it DejaVu Sans without logging anything.
const LanguageFont* RowFor(const std::string& assetPath) {
    for (const auto& row : kFonts)
        if (assetPath == row.assetPath) return &row;
    return nullptr;
}

// The regular file decides: without it the whole face becomes the default one, even if the bold
// file is there. A missing bold file alone only leaves the bold name empty and is not logged.
eng::FontFace Resolve(const std::string& assetPath) {
    const LanguageFont* row = RowFor(assetPath);
    if (!row) return DefaultFace();
    const auto regular = FindFontFile(row->regular);
    if (!regular) {
        // insert reports true only for a path not yet in the set, which limits the message to one
        // per path until the set is cleared.
        if (Warned().insert(assetPath).second)
            eng::Log::ErrorF("The font {0} for {1} is missing (Debian package {2}); its labels draw with DejaVu Sans, "
                             "which lacks their letters",
                             row->regular, assetPath, row->package);
        return DefaultFace();
    }
    return {*regular, FindFontFile(row->bold).value_or(std::string()), row->index};
}

// These strings must equal asset paths in kFonts. One that matched no row would resolve to the
// default face and be dropped from the fallbacks. Null stands for a language without a font of its
// own here, such as English or Russian.
const char* LanguageFontPath(LanguageType language) {
    switch (language) {
        case LanguageType::ChineseTraditional: return "FontRes/CHT/GenCNT";
        case LanguageType::ChineseSimplified: return "FontRes/CHS/GenCHS";
        case LanguageType::Japanese: return "FontRes/JPN/GenJPN";
        case LanguageType::Korean: return "FontRes/KOR/GenKOR";
        case LanguageType::Thai: return "FontRes/THI/GenTHI";
        default: return nullptr;
    }
}

}  // namespace

namespace LanguageFonts {

std::string DefaultFontFile() {
    if (auto shipped = eng::Resources::FindFile("Fonts/DejaVuSans.ttf")) return shipped->string();
    return eng::kDejaVuSansPath;
}

// Registers the default face too, so a path whose font is missing is still known to the renderer.
// Each call resolves and registers again.
eng::FontFace FaceFor(const std::string& assetPath) {
    eng::FontFace face = Resolve(assetPath);
    eng::RegisterFont(assetPath, face);
    return face;
}

// Replaces the whole list. Faces already registered keep their old files until FaceFor runs again
// for their path.
void SetSystemFontFolders(std::vector<std::string> folders) { SystemFolders() = std::move(folders); }

// For Korean the order becomes Korean, Japanese, simplified Chinese, traditional Chinese, Thai:
// the loop meets Korean a second time and the duplicate check drops it. For English the first add
// gets null and the list is just the loop's order. As a side effect each language path is
// registered, and a missing font is logged.
void UseFallbacksFor(LanguageType language) {
    std::vector<eng::FontFace> faces;
    auto add = [&](const char* path) {
        if (!path) return;
        eng::FontFace face = FaceFor(path);
        // Resolve marks failure only by returning the default face, so comparing the regular file
        // is how a missing font is recognised.
        if (face.regular == DefaultFace().regular) return;  // missing: nothing to fall back to
        for (const auto& f : faces)
            if (f == face) return;
        faces.push_back(std::move(face));
    };
    add(LanguageFontPath(language));
    // then the others, so a name in another script still shows
    for (LanguageType other : {LanguageType::Japanese, LanguageType::ChineseSimplified, LanguageType::ChineseTraditional,
                               LanguageType::Korean, LanguageType::Thai})
        add(LanguageFontPath(other));
    eng::SetFallbackFaces(std::move(faces));
}

}  // namespace LanguageFonts
