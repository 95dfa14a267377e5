/*
 * Reports quoted includes that reach from a lower layer up to a higher one, a file's layer being
 * the first folder of its path below the checked root. Run calls Check, which collects the source
 * files, scans each with QuotedIncludes and ranks each target with TargetLayer. The scanner keeps
 * comments and raw strings out of the line that MatchInclude reads. Run then prints the Report and
 * returns 0 for a pass, 1 for faults and 2 when there was nothing to check.
 */
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace include_check {

namespace fs = std::filesystem;

namespace {

// Plain ASCII comparisons, so the locale has no say and a negative char is simply no match.
bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The target of `#include "..."` when `code` (a line with its comments blanked) is one.
bool MatchInclude(std::string_view code, std::string& target) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < code.size() && IsBlank(code[i])) ++i;
    };
    skipBlanks();
    if (i >= code.size() || code[i] != '#') return false;
    ++i;
    skipBlanks();
    constexpr std::string_view kInclude = "include";
    if (code.substr(i, kInclude.size()) != kInclude) return false;
    i += kInclude.size();
    skipBlanks();
    // Angle brackets, macros and include_next stop here, as no quote follows. The blank before the
    // quote is optional.
    if (i >= code.size() || code[i] != '"') return false;
    size_t close = code.find('"', i + 1);
    // An unclosed or empty name is no include.
    if (close == std::string_view::npos || close == i + 1) return false;
    target = std::string(code.substr(i + 1, close - i - 1));
    return true;
}

// Whether the identifier just before a quote makes it a raw string (R"x(...)x", u8R"(...)"...).
bool EndsWithRawPrefix(const std::string& code) {
    // Steps back over the whole identifier, so a name such as FOOR before a quote is not taken for
    // the prefix R.
    size_t start = code.size();
    while (start > 0 && IsIdentifierChar(code[start - 1])) --start;
    std::string_view word = std::string_view(code).substr(start);
    return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

bool IsSource(const fs::path& path) {
    // Extensions are compared with their case, so .H does not count as a source.
    static constexpr std::string_view kExtensions[] = {".h", ".hh", ".hpp", ".inl", ".ipp", ".cpp", ".cc", ".cxx"};
    std::string ext = path.extension().string();
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// The layer of a path relative to the checked folder: its first folder, when it has one.
int LayerOf(const fs::path& relative) {
    // data/rules/Rules.h gives the rank of data, while a lone data gives -1: a single component is
    // taken for a file name, not a folder.
    auto it = relative.begin();
    if (it == relative.end()) return -1;
    std::string first = it->string();
    if (++it == relative.end()) return -1;  // a file straight in the checked folder
    return LayerRank(first);
}

// lexically_relative gives an empty path when there is no relation and a leading .. when the file
// lies outside the root.
bool Inside(const fs::path& relative) {
    return !relative.empty() && *relative.begin() != "..";
}

// Ranks an include's target, or gives -1 when no layer can be told. The order matters: a real file
// beside the includer wins over a layer folder of the same name.
int TargetLayer(const fs::path& root, const fs::path& includerDir, const std::string& target) {
    // the compiler looks beside the including file first
    fs::path near = (includerDir / target).lexically_normal();
    fs::path nearRelative = near.lexically_relative(root);
    std::error_code ec;
    if (Inside(nearRelative) && fs::is_regular_file(near, ec)) return LayerOf(nearRelative);
    // The path alone decides here, so boot/Gone.h ranks as boot even if no such file exists.
    if (int rank = LayerOf(fs::path(target).lexically_normal()); rank >= 0) return rank;
    // Last, a missing file named relative to the includer: Generated.h included from data/rules
    // counts as data.
    return Inside(nearRelative) ? LayerOf(nearRelative) : -1;
}

bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // Inserting an empty file sets the fail bit of s, not of in, so an empty file still reads as
    // empty text.
    s << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(s).str();
    return true;
}

}  // namespace

int LayerRank(std::string_view folder) {
    for (size_t i = 0; i < std::size(kLayers); ++i)
        if (kLayers[i] == folder) return static_cast<int>(i);
    return -1;
}

// Goes through the text once, one character at a time, and carries the state across lines. Text in
// code and ordinary strings is gathered in code, because an include's target is itself in quotes;
// each line is matched when it ends.
std::vector<Include> QuotedIncludes(std::string_view text) {
    enum class State { Code, BlockComment, String, Char, RawString };
    State state = State::Code;
    std::string rawEnd;  // ")delimiter\"" that closes the raw string
    std::string code;    // the current line outside comments and raw strings
    std::vector<Include> out;
    int line = 1;
    std::string target;

    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\n') {
            if (MatchInclude(code, target)) out.push_back({line, target});
            code.clear();
            ++line;
            // an unclosed quote ends with its line; comments and raw strings go on
            if (state == State::String || state == State::Char) state = State::Code;
            continue;
        }
        switch (state) {
            case State::Code:
                // Stops just before the newline, so the branch above still ends and counts the
                // line.
                if (c == '/' && next == '/') {
                    while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
                } else if (c == '/' && next == '*') {
                    state = State::BlockComment;
                    // The blank keeps the words on both sides apart: a comment between #include
                    // and its quote still matches, one inside the word include does not.
                    code += ' ';
                    ++i;
                } else if (c == '"' && EndsWithRawPrefix(code)) {
                    size_t open = text.find('(', i + 1);
                    // Without a parenthesis this cannot be a raw string, so the quote is kept as a
                    // plain character and scanning goes on as code.
                    if (open == std::string_view::npos) {
                        code += c;
                        break;
                    }
                    // R"x( gives )x" as the end to look for.
                    rawEnd = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
                    state = State::RawString;
                    i = open;
                } else if (c == '"') {
                    state = State::String;
                    code += c;
                } else if (c == '\'' && !(code.size() && IsIdentifierChar(code.back()))) {
                    // after a digit or a letter a quote separates digits (1'000) or ends a prefix
                    state = State::Char;
                    code += c;
                } else {
                    code += c;
                }
                break;
            case State::BlockComment:
                if (c == '*' && next == '/') {
                    state = State::Code;
                    ++i;
                }
                break;
            case State::String:
            case State::Char:
                code += c;
                // Takes the escaped character along, so \" does not close the string. A newline is
                // left for the branch above, or the line count would fall behind.
                if (c == '\\' && next != '\n' && next != '\0') {
                    code += next;
                    ++i;
                } else if ((state == State::String && c == '"') || (state == State::Char && c == '\'')) {
                    state = State::Code;
                }
                break;
            case State::RawString:
                // The whole end mark must match, so quotes, comment signs and )" alone pass as
                // content.
                if (text.substr(i, rawEnd.size()) == rawEnd) {
                    state = State::Code;
                    // One less than the mark's length, as the loop adds one itself.
                    i += rawEnd.size() - 1;
                }
                break;
        }
    }
    // The last line may have no newline to trigger its match.
    if (MatchInclude(code, target)) out.push_back({line, target});
    return out;
}

Report Check(const fs::path& rootIn) {
    fs::path root = fs::absolute(rootIn).lexically_normal();
    // A root given as src/ has an empty file name after normalizing. Dropping the slash makes
    // parent_path the folder above, so reported paths begin with src/.
    if (!root.has_filename()) root = root.parent_path();
    const fs::path shownFrom = root.parent_path();

    std::vector<fs::path> files;
    std::error_code ec;
    // A root that cannot be opened sets ec and leaves files empty, which Run turns into status 2.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsSource(it->path())) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());

    Report report;
    for (const fs::path& file : files) {
        // Counted before any check, so 0 means that no source was found, not that none could be
        // read.
        ++report.files;
        const std::string shown = file.lexically_relative(shownFrom).generic_string();
        const int own = LayerOf(file.lexically_relative(root));
        // Without a rank of its own the file has nothing to compare with, so its includes are not
        // looked at.
        if (own < 0) {
            report.unlayered.push_back(shown);
            continue;
        }
        std::string text;
        if (!ReadText(file, text)) {
            report.unreadable.push_back(shown);
            continue;
        }
        for (const Include& include : QuotedIncludes(text)) {
            int layer = TargetLayer(root, file.parent_path(), include.target);
            // Targets in no layer, such as another library's headers in quotes, are passed over.
            // Past this line both ranks are valid indexes into kLayers.
            if (layer < 0 || layer == own) continue;
            // battle (2) including data (1) is counted; data including battle is reported as
            // upward.
            if (layer < own) {
                ++report.betweenLayers;
            } else {
                report.upward.push_back({shown, include.line, include.target, kLayers[layer], kLayers[own]});
            }
        }
    }
    return report;
}

std::string Describe(const UpwardInclude& include) {
    std::ostringstream s;
    s << include.file << ':' << include.line << ": includes \"" << include.target << "\" of layer "
      << include.targetLayer << " above its own layer " << include.ownLayer;
    return s.str();
}

int Run(const fs::path& root, std::ostream& out, std::ostream& err) {
    const Report report = Check(root);
    // Tested before the faults, so that a mistyped folder cannot end in a pass.
    if (report.files == 0) {
        err << root.string() << ": no source files to check\n";
        return 2;
    }
    std::string order;
    for (std::string_view layer : kLayers) order += (order.empty() ? "" : " < ") + std::string(layer);

    // Faults and their summary go to err; out gets only the line of a pass.
    for (const UpwardInclude& include : report.upward) err << Describe(include) << '\n';
    for (const std::string& file : report.unlayered) err << file << ": lies in no layer folder (" << order << ")\n";
    for (const std::string& file : report.unreadable) err << file << ": cannot be read\n";
    if (!report.ok()) {
        err << "Layer check failed: " << report.upward.size() << " upward, " << report.unlayered.size()
            << " outside the layers, " << report.unreadable.size() << " unreadable (layers, lowest first: " << order
            << ")\n";
        return 1;
    }
    out << "Layers link only downward: " << report.files << " files, " << report.betweenLayers
        << " includes between layers\n";
    return 0;
}

}  // namespace include_check
