#pragma once
// The maze set's JSON text as the store entry holds it: int-keyed maps as objects whose member
// names are the decimal keys, vectors as objects of two decimal strings, room weights as decimal
// strings. The reader finds members by name and leaves an absent member at its constructed value;
// the text is outside input, so its size, depth and counts are bounded and every fault is an
// error message, never a crash.
#include <optional>
#include <string>
#include <string_view>

#include "data/maze/MazeSet.h"
#include "platform/json/Json.h"

inline constexpr eng::JsonLimits kMazeSetJsonLimits{.maxBytes = 4u * 1024u * 1024u, .maxDepth = 8};
// A floor has at most this many cells, a set at most this many floors and templates.
inline constexpr int kMazeMaxCells = 4096;
inline constexpr int kMazeMaxRecords = 1000;

struct MazeSetReadResult {
    std::optional<AllMazeData> set;  // empty when the text cannot be read
    std::string error;
};

eng::Json MazeSetToJson(const AllMazeData& set);
std::string MazeSetToText(const AllMazeData& set);
MazeSetReadResult MazeSetFromText(std::string_view text);
// The same from a parsed node.
MazeSetReadResult MazeSetFromJson(const eng::Json& root);

// The float's shortest decimal text, as the set writes it ("4", "1.5").
std::string MazeFloatText(float value);
