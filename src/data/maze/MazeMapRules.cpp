/*
 * Reads and writes the text form of a maze floor and does the index arithmetic on its grid. Text
 * becomes a flat list of cells plus a row width, and neighbours are then found by position in that
 * list. The parser and RowWidth both depend on each cell being followed by a comma, which is how
 * CellsToMapText writes it.
 */
#include "data/maze/MazeMapRules.h"

#include <charconv>

#include "platform/core/Log.h"

namespace {

// Gives at least one part, even for empty text, and keeps empty ones: "7,0," yields "7", "0" and
// "". RowWidth relies on both.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    while (true) {
        const std::string::size_type to = text.find(at, from);
        if (to == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, to - from));
        from = to + 1;
    }
}

// Removing "\r" lets text with Windows line ends parse the same way.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

// None and Must have no opposite side and give None.
DirectionType OppositeDirection(DirectionType dir) {
    switch (dir) {
        case DirectionType::Up: return DirectionType::Down;
        case DirectionType::Down: return DirectionType::Up;
        case DirectionType::Left: return DirectionType::Right;
        case DirectionType::Right: return DirectionType::Left;
        default: return DirectionType::None;
    }
}

const char* DirectionName(DirectionType dir) {
    switch (dir) {
        case DirectionType::Up: return "up";
        case DirectionType::Down: return "down";
        case DirectionType::Left: return "left";
        case DirectionType::Right: return "right";
        case DirectionType::Must: return "must";
        default: return "none";
    }
}

std::vector<int> MazeMapRules::GetAllNumWithMapString(const std::string& mapText) {
    std::vector<int> cells;
    for (const std::string& row : Split(mapText, '\n')) {
        for (const std::string& raw : Split(row, ',')) {
            const std::string part = Trimmed(raw);
            // The part after a row's last comma is empty and must not count as a cell, or every
            // row would grow by one.
            if (part.empty()) continue;
            int value = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // from_chars stops at the first character it cannot use, so "12a" succeeds with 12;
            // comparing the end pointer catches that. A number too large for int sets the error.
            if (error != std::errc() || end != part.data() + part.size()) {
                eng::Log::ErrorF("a maze map cell '{0}' is no template id; it is read as an empty cell",
                                 part.substr(0, 16));
                // Keeps the cell in the list, so later cells hold their indices.
                value = 0;
            }
            cells.push_back(value);
        }
    }
    return cells;
}

// "3,0," splits into three parts and gives 2; empty text gives 0. A first row lacking its final
// comma would come out one too narrow.
int MazeMapRules::RowWidth(const std::string& mapText) {
    const std::vector<std::string> rows = Split(mapText, '\n');
    return static_cast<int>(Split(rows.front(), ',').size()) - 1;
}

// Left and right also check the column, since index neighbours may lie in different rows. At width
// 3, room 2 has no right neighbour although room 3 exists.
int MazeMapRules::FoundDirIndex(int i, DirectionType dir, const std::vector<int>& cells, int width) {
    const int count = static_cast<int>(cells.size());
    if (i < 0 || width <= 0) return -1;
    switch (dir) {
        case DirectionType::Up: return (count > 0 && i - width >= 0) ? i - width : -1;
        case DirectionType::Down: return i + width < count ? i + width : -1;
        case DirectionType::Left: return (i - 1 >= 0 && i % width != 0) ? i - 1 : -1;
        case DirectionType::Right: return (i + 1 < count && (i + 1) % width != 0) ? i + 1 : -1;
        default: return -1;
    }
}

int MazeMapRules::ReturnIDByDoor(MazeDoorType up, MazeDoorType down, MazeDoorType left, MazeDoorType right) {
    const bool u = up != MazeDoorType::None, d = down != MazeDoorType::None, l = left != MazeDoorType::None,
               r = right != MazeDoorType::None;
    // Up and left, for instance, make 1 + 4 = 5, which selects code 24.
    const int mask = (u ? 1 : 0) | (d ? 2 : 0) | (l ? 4 : 0) | (r ? 8 : 0);
    // indexed by up 1, down 2, left 4, right 8
    static constexpr int kCodes[16] = {41, 11, 13, 25, 14, 24, 23, 33, 12, 21, 22, 31, 26, 34, 32, 41};
    return kCodes[mask];
}

// Cells 1, 0, 2 at width 2 become "1,0,", a line break and "2,". A width of 0 or less writes a
// single row.
std::string MazeMapRules::CellsToMapText(const std::vector<int>& cells, int width) {
    std::string text;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        text += std::to_string(cells[k]);
        text += ',';
        if (width > 0 && (static_cast<int>(k) + 1) % width == 0) text += '\n';
    }
    return text;
}
