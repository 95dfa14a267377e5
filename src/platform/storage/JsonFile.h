#pragma once
// Small state files in JSON (service records, consent, reminders): read with a clear log line
// for a bad file, which is moved aside rather than lost, and written atomically.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/json/Json.h"

namespace eng {

// The file's JSON object, or nullopt when it is missing (silently) or unreadable (logged, and a
// file that does not parse, or holds JSON other than an object, is kept as "<name>.bad-<time>").
// `what` names the file in the log.
std::optional<Json> LoadJsonFile(const std::filesystem::path& path, std::string_view what,
                                 const JsonLimits& limits = {});

// Writes compact JSON atomically; a failure is logged and returns false.
bool SaveJsonFile(const std::filesystem::path& path, const Json& value, std::string_view what);
// The same for text already printed.
bool SaveJsonText(const std::filesystem::path& path, std::string_view text, std::string_view what);

}  // namespace eng
