#pragma once
// Whole-file writes that never leave a half-written file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes `data` to a temporary file beside `path`, flushes it to disk, then renames it over
// `path`. On failure the old file is untouched and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

// Renames a file that could not be read to "<name>.bad-<timestamp>" beside it, so that a
// new write never replaces it. Returns the new path (empty if the rename failed).
std::filesystem::path KeepAside(const std::filesystem::path& path);

}  // namespace eng
