#pragma once
// The text of every id the player reads, in the chosen language. One table is loaded at a
// time, from "QVProjectText/GameText_" and the language's file code; ids the language's table
// lacks read from the English table, and a table missing or broken on disk is logged and the
// game goes on in English. Labels that follow the language register for OnRefreshLanguage,
// which is raised once the new table is complete.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "data/text/LanguageType.h"

// The language-change event: a list of parameterless handlers, each added under a key (its
// owner); removing takes away one registration of that key, the latest one.
class OnRefreshLanguageText {
public:
    void Add(const void* key, std::function<void()> handler);
    // False when the key held no registration.
    bool Remove(const void* key);
    bool empty() const { return handlers_.empty(); }
    int Count(const void* key) const;
    // Runs a snapshot of the handlers, so that a handler may add or remove registrations.
    void Raise() const;
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<const void*, std::function<void()>>> handlers_;
};

class GameLanguageManager final : public eng::Behaviour {
public:
    using TextMap = std::unordered_map<int32_t, std::string>;

    static constexpr const char* ProjectTextAsset = "QVProjectText";
    static constexpr const char* kTemplatePath = "Prefabs/UIShare/GameLanguageManager";
    // A table larger than this is refused as broken rather than read into memory.
    static constexpr std::size_t kMaxTableBytes = 16u << 20;

    // The table of the current language; replaced as a whole by every load.
    static TextMap languageMap;
    // The language whose table is loaded (a copy of the preference at the last load).
    static LanguageType CurrentLanguage;
    static OnRefreshLanguageText OnRefreshLanguage;

    // The manager, made from its template when none exists.
    static GameLanguageManager* instance();
    // The manager if one exists, without making one.
    static GameLanguageManager* existingInstance();

    // Loads the table of the stored language, then raises OnRefreshLanguage.
    void ChangeLanguage();
    static void InitText();

    static std::string GetLanguagePath(int unused = 0);
    static std::string GetLanguagePostFix();
    static std::string GetLanguagePostFixForInGameDisplay();
    static std::string getLanuageName(LanguageType language);

    // Parses a table's text into the map; ids already in the map keep their text.
    static void AddIntoTextMap(TextMap& map, std::string_view content);
    static bool HasThisLine(int id);
    // The text of an id, "^" shown as "#"; "<Er:id>" for an id the table lacks.
    static std::string GetStringById(int id);

    static std::string GetMissionTypeDesc(int questType);
    static std::string GetMissionDesc(int floorId, int missionId);
    static std::string GetBlueprintName(int itemId);
    static std::string GetNPCBossName(int enemyId);

    // First run: English, then the language of the device's system language.
    static void DetectAndSetupLanguage();
    // The language number a system locale ("zh_TW.UTF-8", "pt-BR") starts the game in.
    static int LanguageForLocale(std::string_view locale);
    // The device's system locale: the override when set (tests, the command line), else the
    // environment's LC_ALL, LC_MESSAGES or LANG.
    static std::optional<std::string> systemLocaleOverride;
    static std::string SystemLocale();

    // Developer dump of the ids each language has and another lacks; returns the message it
    // logs. The table of the current language is loaded again afterwards.
    static std::string LoopCompareText();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The text of a language's table file, or nothing (with the reason logged).
    static std::optional<std::string> ReadTable(const std::string& fileCode);
    static GameLanguageManager* instance_;
};

// The language setting as the rest of the game reads and writes it.
class GameData {
public:
    // The stored preference, -1 when never chosen.
    static int localGameLanguage();
    // Stores the value and reloads the table through the manager (made if needed), raising the
    // change event even when the value did not change.
    static void set_localGameLanguage(int language);
    static void LoadSave() {}
};
