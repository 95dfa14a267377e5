#pragma once
// The profile's JSON text: written into the save entry, and read back from it or from a copy
// that comes from outside (cloud and server restores). Reading bounds the text's size and
// nesting and turns every fault of the text into an error message, never a crash.
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "data/profile/UserProfile.h"

// A profile with a thousand items is a few hundred kilobytes; the deepest saved record nests
// about eight levels.
inline constexpr eng::JsonLimits kProfileJsonLimits{.maxBytes = 16u * 1024u * 1024u, .maxDepth = 32};

// Throws JsonConvertError when the profile holds a value that has no saved form.
std::string ProfileToJsonText(const UserProfile& profile);

struct ProfileReadResult {
    std::shared_ptr<UserProfile> profile;  // null when the text cannot be read
    std::string error;                     // why, for the log; never any of the text's content beyond a short quote
};

// A fresh profile filled from the text: members it lacks keep the new profile's values. A text
// that is not shaped as a profile (CheckProfileShape) is refused, never read as a blank one.
// Read straight from the text into the records when the text is plainly good; any text that
// reader gives up on is judged by the tree reader below, so the result is the same either way.
ProfileReadResult ProfileFromJsonText(std::string_view text);

// The two readers behind it. The streaming one gives null for any text it does not take, without
// a word; the tree one parses the whole text into nodes, checks their shape, then fills the
// profile, and says why it refuses a text.
std::shared_ptr<UserProfile> ProfileFromJsonStream(std::string_view text);
ProfileReadResult ProfileFromJsonTree(std::string_view text);
