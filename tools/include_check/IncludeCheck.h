#pragma once
// The layer check of src/: a file may include headers of its own layer or of a lower one,
// never of a higher one, and the engine layer includes nothing of the game. Built apart from
// the game (it links none of it), so that a broken layer never hides behind a broken build.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace include_check {

// The layers, lowest first: the first folder under src/ names a file's layer, and a layer may
// include only its own headers and those of the layers before it in this table.
inline constexpr std::string_view kLayers[] = {"platform", "data", "battle", "screens", "boot"};

// The place of `folder` in kLayers, or -1 when it is no layer.
int LayerRank(std::string_view folder);

// A quoted include as written, with its 1-based line.
struct Include {
    int line = 0;
    std::string target;
    bool operator==(const Include&) const = default;
};

// The `#include "..."` directives of a source text. Includes inside comments do not count, and
// string literals (raw ones too) cannot open a comment that would hide the includes after them.
std::vector<Include> QuotedIncludes(std::string_view text);

struct UpwardInclude {
    std::string file;  // as printed: relative to the parent of the checked folder
    int line = 0;
    std::string target;
    std::string_view targetLayer;
    std::string_view ownLayer;
};

struct Report {
    int files = 0;
    int betweenLayers = 0;               // includes of a lower layer's header
    std::vector<UpwardInclude> upward;   // includes of a higher layer's header
    std::vector<std::string> unlayered;  // source files in no layer folder, as printed
    std::vector<std::string> unreadable;
    bool ok() const { return upward.empty() && unlayered.empty() && unreadable.empty(); }
};

// Reads every source file under `root` (the src folder). An include is judged by the layer of
// the file it names: the includer's own folder is searched first, as the compiler does, then
// `root`. An include of a missing file under a layer folder is judged by its path alone (the
// compiler reports it missing); one that names no layer is a system or library header.
Report Check(const std::filesystem::path& root);

// "src/battle/x/File.cpp:12: includes "screens/y.h" of layer screens above its own layer battle"
std::string Describe(const UpwardInclude& include);

// Checks `root`, prints each fault to `err` or one line of counts to `out`; returns the exit
// status: 0 when every include points down or stays in its layer, 1 on a fault, 2 when `root`
// holds no source file.
int Run(const std::filesystem::path& root, std::ostream& out, std::ostream& err);

}  // namespace include_check
