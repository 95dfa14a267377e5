/*
 * Keeps preferences in a map in memory and mirrors them to a JSON file. Open replaces the map with
 * what the file holds, passing each value through ReadValue. Setters and deletions touch only the
 * map and mark it dirty; SaveIfDue, called again and again with the current time, writes once
 * something is dirty and the interval has passed. Save writes the whole map, not just the changes.
 * The static PlayerPrefs calls forward to the store of the current world.
 */
#include "platform/core/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DurableFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {
constexpr std::size_t kMaxPrefsBytes = 4u * 1024u * 1024u;
// Changes are written at the end of the frame that made them, at most once a second while they
// keep coming (a dragged slider changes a value every frame).
constexpr double kSaveInterval = 1.0;

// A value read from the file, or the reason it is refused. Numbers are checked before they are
// converted: a float outside int's range converted to int is undefined.
std::optional<PlayerPrefsStore::Value> ReadValue(const nlohmann::json& value, std::string& why) {
    // One member exactly, so that the kind is not ambiguous: {"i":3,"f":0.5} is refused whole
    // rather than read as either.
    if (!value.is_object() || value.size() != 1) {
        why = "not an object with one of \"i\", \"f\" or \"s\"";
        return std::nullopt;
    }
    // named apart rather than as a structured binding, which a lambda cannot capture in clang 14
    const std::string& kind = value.begin().key();
    const nlohmann::json& held = value.begin().value();
    // Cuts the value to 40 bytes, so that a long string of the wrong kind does not flood the log
    // line.
    auto shown = [&] {
        std::string text = held.dump();
        return text.size() > 40 ? text.substr(0, 40) + "..." : text;
    };
    if (kind == "i") {
        // The parser holds a whole number without a minus sign as unsigned and a negative one as
        // signed, and is_number_integer is true for both. So -3 takes this branch and 3 the next
        // one, while 3000000000 exceeds 2147483647 and falls through to the refusal. 3.0 is a real
        // number and is refused too.
        if (held.is_number_integer() && !held.is_number_unsigned()) {
            const auto n = held.get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
        } else if (held.is_number_unsigned() && held.get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
            return static_cast<int>(held.get<std::uint64_t>());
        }
        why = "\"i\" is " + shown() + ", not a whole number within int's range";
        return std::nullopt;
    }
    if (kind == "f") {
        // Whole numbers pass here as well, so {"f":2} reads as 2.0. The range is tested on the
        // double: 1e39 is finite there but beyond the largest float, about 3.4e38.
        if (held.is_number()) {
            const double d = held.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        }
        why = "\"f\" is " + shown() + ", not a finite number within float's range";
        return std::nullopt;
    }
    if (kind == "s") {
        if (held.is_string()) return held.get<std::string>();
        why = "\"s\" is " + shown() + ", not a string";
        return std::nullopt;
    }
    why = "unknown kind \"" + kind + "\"";
    return std::nullopt;
}
}  // namespace

// File form: {"version":1,"values":{"key":{"i":3}|{"f":0.5}|{"s":"text"}}}
void PlayerPrefsStore::Open(std::filesystem::path file) {
    // All state is reset, so a store can be opened again on another file; changes not yet saved to
    // the former one are dropped.
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    lastSave_.reset();
    saveFailing_ = false;
    const std::string name = file_.filename().string();  // messages name files within the data folder
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    auto read = ReadFileBounded(file_, kMaxPrefsBytes);
    if (read.status == FileReadResult::Status::Missing) return;
    std::string refused;
    if (read.status != FileReadResult::Status::Ok) {
        // A failed read that carries no error text is taken to mean that the size limit was
        // passed.
        refused = read.error.empty() ? "larger than " + std::to_string(kMaxPrefsBytes) + " bytes" : read.error;
    } else {
        // The last argument turns exceptions off; bad text gives a discarded value instead.
        auto doc = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
        if (doc.is_discarded()) {
            refused = "damaged: not JSON";
        } else if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
            refused = "damaged: not an object with an object of \"values\"";
        } else if (doc.contains("version") && doc["version"] != 1) {
            // Reached only when a version is present and differs from 1; a file without one is
            // read as usual.
            refused = "damaged: version " + doc["version"].dump() + " is not 1";
        } else {
            std::vector<std::string> left;
            for (const auto& [key, value] : doc["values"].items()) {
                std::string why;
                if (auto v = ReadValue(value, why)) {
                    values_[key] = std::move(*v);
                } else {
                    left.push_back(key);
                    Log::ErrorF("Preferences {0}: the value of '{1}' is refused ({2}); it reads as its default", name,
                                key, why);
                }
            }
            // The store is not dirty after a load, so the file stays as it is until a value is
            // changed or Save is called directly.
            if (left.empty()) return;
            // the good values stay; the file as it was is kept, since the next save drops the rest
            std::string why;
            auto kept = KeepFileAside(file_, true, why);
            Log::ErrorF("Preferences {0}: {1} value(s) refused; the file is kept as {2}", name, left.size(),
                        kept ? kept->filename().string() : "nothing (" + why + ")");
            return;
        }
    }
    // never written over: a later Save would replace what we could not read
    values_.clear();
    std::string why;
    auto kept = KeepFileAside(file_, false, why);
    Log::ErrorF("Preferences {0} cannot be read ({1}); kept aside as {2}, starting with defaults", name, refused,
                kept ? kept->filename().string() : "nothing (" + why + ")");
}

bool PlayerPrefsStore::SaveIfDue(double now) {
    // Before any timed save the first change is written at once. After an attempt at 10.0, a
    // change at 10.4 waits until `now` reaches 11.0.
    if (!dirty_ || (lastSave_ && now - *lastSave_ < kSaveInterval)) return false;
    // Set before the outcome is known, so that a failing save is tried again once per interval and
    // not on every frame. A direct call to Save leaves this time alone.
    lastSave_ = now;
    return Save();
}

bool PlayerPrefsStore::Save() {
    // A store without a file works in memory only; its changes stay dirty.
    if (file_.empty()) return false;
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) {
            // A braced list of pairs that begin with a string becomes a JSON object, here {"i":3}
            // for the value 3.
            values[key] = {{"i", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            // JSON has no infinity or NaN; such a value would come back as null
            if (!std::isfinite(*f)) {
                // The value stays in memory and can still be read in this run; only the file lacks
                // it.
                Log::WarningF("Preferences: the value of '{0}' is not a finite number and is not saved", key);
                continue;
            }
            values[key] = {{"f", *f}};
        } else {
            values[key] = {{"s", std::get<std::string>(value)}};
        }
    }
    nlohmann::json doc = {{"version", 1}, {"values", values}};
    std::string error;
    std::string text = doc.dump(1);
    // A view of `text`, which therefore has to outlive the write.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!ReplaceFileDurably(file_, bytes, error)) {
        // once while it keeps failing: the frame loop retries every second
        if (!saveFailing_) Log::ErrorF("Preferences not saved: {0}", error);
        saveFailing_ = true;
        // dirty_ stays set, so the next due SaveIfDue tries again.
        return false;
    }
    if (saveFailing_) Log::InfoF("Preferences {0} saved again", file_.filename().string());
    saveFailing_ = false;
    dirty_ = false;
    return true;
}

// Removing a key that is not there leaves the flag as it was and so causes no write.
void PlayerPrefsStore::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }

void PlayerPrefsStore::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

int PlayerPrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Numbers are not converted between kinds: a key set to 3 with SetInt gives the default here,
    // not 3.0.
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PlayerPrefsStore::SetInt(const std::string& key, int value) {
    // Replaces a value of whatever kind was held. Setting an equal value also marks the store
    // dirty.
    values_[key] = value;
    dirty_ = true;
}

void PlayerPrefsStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

bool PlayerPrefs::HasKey(const std::string& key) { return World::Get().prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { World::Get().prefs().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { World::Get().prefs().DeleteAll(); }
int PlayerPrefs::GetInt(const std::string& key, int d) { return World::Get().prefs().GetInt(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return World::Get().prefs().GetFloat(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return World::Get().prefs().GetString(key, d);
}
void PlayerPrefs::SetInt(const std::string& key, int v) { World::Get().prefs().SetInt(key, v); }
void PlayerPrefs::SetFloat(const std::string& key, float v) { World::Get().prefs().SetFloat(key, v); }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { World::Get().prefs().SetString(key, v); }
// Writes at once, whatever the interval or the dirty flag says. The result is dropped, so a
// failure shows only in the log.
void PlayerPrefs::Save() { World::Get().prefs().Save(); }

}  // namespace eng
