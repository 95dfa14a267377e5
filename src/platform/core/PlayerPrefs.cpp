#include "platform/core/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/DurableFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {
constexpr std::size_t kMaxPrefsBytes = 4u * 1024u * 1024u;

// One stored value, or none when it is not of its kind or beyond what its kind holds. A float
// beyond the float range would be kept as infinity, which JSON cannot hold: written back as null,
// it used to cost every preference on the next start.
std::optional<PlayerPrefsStore::Value> ReadValue(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    if (auto i = value.find("i"); i != value.end()) {
        if (i->is_number_unsigned()) {
            if (i->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(i->get<std::uint64_t>());
        }
        if (!i->is_number_integer()) return std::nullopt;
        const std::int64_t n = i->get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    if (auto f = value.find("f"); f != value.end()) {
        if (!f->is_number()) return std::nullopt;
        const double d = f->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (auto text = value.find("s"); text != value.end()) {
        if (!text->is_string()) return std::nullopt;
        return text->get<std::string>();
    }
    return std::nullopt;
}
}  // namespace

// File form: {"version":1,"values":{"key":{"i":3}|{"f":0.5}|{"s":"text"}}}
void PlayerPrefsStore::Open(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    auto read = ReadFileBounded(file_, kMaxPrefsBytes);
    if (read.status != FileReadResult::Status::Ok) {
        // never written over: a later Save would replace what we could not read
        std::string why;
        auto kept = KeepFileAside(file_, false, why);
        Log::ErrorF("Preferences {0} cannot be read ({1}); kept aside as {2}, starting with defaults",
                    file_.string(), read.error.empty() ? "too large" : read.error,
                    kept ? kept->string() : "nothing (" + why + ")");
        return;
    }
    std::string text(read.bytes.begin(), read.bytes.end());
    try {
        auto doc = nlohmann::json::parse(text);
        const nlohmann::json& values = doc.at("values");
        if (!values.is_object()) throw std::runtime_error("\"values\" is no object");
        // a value that cannot be read costs only its own key
        for (const auto& [key, value] : values.items()) {
            if (auto read = ReadValue(value)) {
                values_[key] = std::move(*read);
            } else {
                Log::WarningF("Preferences {0}: the value of '{1}' is unreadable and is dropped", file_.string(), key);
            }
        }
    } catch (const std::exception& e) {
        values_.clear();
        std::string why;
        auto kept = KeepFileAside(file_, false, why);
        Log::ErrorF("Preferences {0} are damaged ({1}); kept aside as {2}, starting with defaults", file_.string(),
                    e.what(), kept ? kept->string() : "nothing (" + why + ")");
    }
}

bool PlayerPrefsStore::Save() {
    if (file_.empty()) return false;
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) {
            values[key] = {{"i", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            // JSON has no infinity or NaN; such a value would come back as null
            if (!std::isfinite(*f)) {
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
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!ReplaceFileDurably(file_, bytes, error)) {
        Log::ErrorF("Preferences not saved: {0}", error);
        return false;
    }
    dirty_ = false;
    return true;
}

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
void PlayerPrefs::Save() { World::Get().prefs().Save(); }

}  // namespace eng
