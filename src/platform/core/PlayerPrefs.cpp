#include "platform/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "platform/core/DurableFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {
constexpr std::size_t kMaxPrefsBytes = 4u * 1024u * 1024u;
}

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
        for (auto& [key, value] : doc.at("values").items()) {
            if (value.contains("i")) {
                values_[key] = value["i"].get<int>();
            } else if (value.contains("f")) {
                values_[key] = value["f"].get<float>();
            } else if (value.contains("s")) {
                values_[key] = value["s"].get<std::string>();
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
