/*
 * Reads and writes small JSON state files on top of the durable file helpers. A load passes
 * through a bounded read, a parse under the same limits and a check for an object; each failure on
 * the way ends in nullopt, so a caller learns the reason from the log alone. A save prints the
 * value and hands the text to one replacing write.
 */
#include "platform/storage/JsonFile.h"

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/core/DurableFile.h"

namespace eng {

std::optional<Json> LoadJsonFile(const std::filesystem::path& path, std::string_view what,
                                 const JsonLimits& limits) {
    FileReadResult read = ReadFileBounded(path, limits.maxBytes);
    if (read.status == FileReadResult::Status::Missing) return std::nullopt;
    // A file that could not be read stays where it is, since its content was never judged.
    if (read.status == FileReadResult::Status::Failed) {
        Log::ErrorF("{}: cannot read '{}': {}", what, path.filename().string(), read.error);
        return std::nullopt;
    }
    // This reason stands when the status is none of Missing, Failed or Ok: the parse is then
    // skipped and the file goes straight to being kept aside.
    std::string reason = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    if (read.status == FileReadResult::Status::Ok) {
        JsonParseResult parsed = Json::Parse(BytesToString(read.bytes), limits);
        // every state file is an object of named members; any other JSON was not written by us,
        // and its readers would treat it as one
        if (parsed.Ok() && parsed.value->IsObject()) return std::move(parsed.value);
        reason = parsed.Ok() ? "it holds no JSON object" : parsed.error;
    }
    std::string error;
    auto kept = KeepFileAside(path, false, error);
    if (kept) {
        Log::WarningF("{}: '{}' is unreadable ({}); it is kept as '{}'", what, path.filename().string(),
                      reason, kept->filename().string());
    } else {
        Log::ErrorF("{}: '{}' is unreadable ({}) and cannot be kept aside: {}", what,
                    path.filename().string(), reason, error);
    }
    return std::nullopt;
}

bool SaveJsonFile(const std::filesystem::path& path, const Json& value, std::string_view what) {
    return SaveJsonText(path, value.Print(), what);
}

bool SaveJsonText(const std::filesystem::path& path, std::string_view text, std::string_view what) {
    std::string error;
    if (!ReplaceFileDurably(path, AsBytes(text), error)) {
        Log::ErrorF("{}: cannot write '{}': {}", what, path.filename().string(), error);
        return false;
    }
    return true;
}

}  // namespace eng
