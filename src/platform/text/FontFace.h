#pragma once
// A face of a font file by path: a collection file (.ttc) holds several faces, chosen by index
// (the Chinese, Japanese and Korean faces of one file differ in their Han shapes). Fonts are
// known to the renderer by the name labels give (`Text::font()`): the game registers each
// name with the face it draws with.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct FontFace {
    std::filesystem::path regular;
    std::filesystem::path bold;  // may be empty: bold text then uses the regular face made bold
    int index = 0;               // the face within a collection file; 0 for a single-face file

    bool operator==(const FontFace&) const = default;
};

// Names are kept for the whole run (cleared with the other statics between tests).
void RegisterFont(const std::string& name, FontFace face);
std::optional<FontFace> RegisteredFont(const std::string& name);

// The faces every glyph atlas asks, in turn, for a code point its own face lacks (a label of a
// Latin font showing a Japanese name, say). Each change raises the generation, by which the
// atlases notice it.
void SetFallbackFaces(std::vector<FontFace> faces);
std::vector<FontFace> FallbackFaces();
unsigned FallbackGeneration();

}  // namespace eng
