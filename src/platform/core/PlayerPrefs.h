#pragma once
// Device preferences: a small key-value file in the data folder, written durably soon after a
// change, not only at quit, so that a crash loses at most the last second of changes.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class PlayerPrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    PlayerPrefsStore() = default;
    explicit PlayerPrefsStore(std::filesystem::path file) { Open(std::move(file)); }

    // Reads the file; a file that cannot be read, or is not of the form written here, is kept aside
    // and the store starts empty. A value of the wrong type or outside its type's range is left
    // out with an error line, and a copy of the file is kept aside.
    void Open(std::filesystem::path file);
    // Writes to a temporary file and renames it over the old one. False (and logged) on failure.
    bool Save();
    // Saves unsaved changes unless the last save was less than a second before `now` (seconds on
    // any steady clock); true when it wrote. The world calls it at the end of every frame.
    bool SaveIfDue(double now);
    bool dirty() const { return dirty_; }

    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // A key stored as another kind reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    std::optional<double> lastSave_;
    bool saveFailing_ = false;
};

// The world's preferences, as the game calls them.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void Save();
};

}  // namespace eng
