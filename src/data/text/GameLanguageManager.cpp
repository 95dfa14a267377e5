/*
 * Loads the text table of the stored language and answers text lookups by id. A change of setting
 * goes through GameData, which stores the number, then has InitText rebuild the table and raises
 * the refresh event, so handlers find the new texts in place. The table, the current language and
 * the event are static and work without the manager object, which is made on demand and survives
 * scene loads. The rest picks a first language from the system locale and compares the tables for
 * developers.
 */
#include "data/text/GameLanguageManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "platform/core/DurableFile.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticReset.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/text/LanguageFonts.h"

GameLanguageManager::TextMap GameLanguageManager::languageMap;
LanguageType GameLanguageManager::CurrentLanguage = LanguageType::English;
OnRefreshLanguageText GameLanguageManager::OnRefreshLanguage;
std::optional<std::string> GameLanguageManager::systemLocaleOverride;
GameLanguageManager* GameLanguageManager::instance_ = nullptr;

namespace {

// Returns the static state to its starting values. The instance pointer is not among them;
// OnDestroy clears that.
const bool kReset = eng::StaticReset::Add([] {
    GameLanguageManager::languageMap = {};
    GameLanguageManager::CurrentLanguage = LanguageType::English;
    GameLanguageManager::OnRefreshLanguage.Clear();
    GameLanguageManager::systemLocaleOverride.reset();
});

bool IsNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A whole signed 32-bit decimal number, blanks allowed around it.
std::optional<int32_t> ParseId(std::string_view piece) {
    while (!piece.empty() && IsNumberBlank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsNumberBlank(piece.back())) piece.remove_suffix(1);
    // One sign is allowed, and a sign with no digits after it is refused below.
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    if (piece.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the piece is.
        // The extra 1 lets 2147483648 through for the sake of -2147483648; without a minus sign it
        // is refused after the loop.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Well-formed UTF-8 without NUL bytes: what a text table is. Anything else is a file that is
// not a table (a picture, a truncated download) and is refused whole.
bool IsTextTable(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) return false;
        // The number of continuation bytes the lead byte calls for, or -1 for a byte that cannot
        // start a character, such as a stray continuation byte.
        const int extra = c < 0x80 ? 0 : (c >= 0xC2 && c <= 0xDF) ? 1 : (c >> 4) == 0xE ? 2 : (c >= 0xF0 && c <= 0xF4) ? 3 : -1;
        // A character cut off by the end of the file fails here: a three-byte one starting at 8 of
        // 10 bytes needs index 10. The check also keeps the loop below within the text.
        if (extra < 0 || (extra > 0 && i + extra >= bytes.size())) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

void RegisterManagerTemplate() {
    // A template already found at the path is kept; the bare one made here fills in when there is
    // none.
    if (eng::Resources::LoadTemplate(GameLanguageManager::kTemplatePath).valid()) return;
    eng::Resources::RegisterTemplate(GameLanguageManager::kTemplatePath,
                                     [](eng::GameObject& root) { root.AddComponent<GameLanguageManager>(); });
}

}  // namespace

// ---- the change event

void OnRefreshLanguageText::Add(const void* key, std::function<void()> handler) {
    // Empty handlers are dropped, so Raise can call each entry unchecked. The same key may be
    // added several times and then runs as often.
    if (handler) handlers_.emplace_back(key, std::move(handler));
}

bool OnRefreshLanguageText::Remove(const void* key) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (it->first == key) {
            // Takes away the newest entry of the key, one per call. A reverse iterator's base lies
            // one element further on, hence the step before converting it.
            handlers_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

int OnRefreshLanguageText::Count(const void* key) const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [key](auto& h) { return h.first == key; }));
}

void OnRefreshLanguageText::Raise() const {
    // Handlers may add or remove entries while they run, so the loop walks a copy. A handler
    // removed during the round is still called in it, and one added waits for the next.
    const auto snapshot = handlers_;
    for (const auto& [key, handler] : snapshot) handler();
}

// ---- the manager

GameLanguageManager* GameLanguageManager::instance() {
    // Returns the manager, making one from the template when there is none. The result can still
    // be null if the template yields no object, so callers check it.
    if (instance_) return instance_;
    RegisterManagerTemplate();
    eng::GameObject* made = eng::Resources::LoadTemplate(kTemplatePath).Instantiate();
    // Awake may already have filled the pointer while the object was being made; the component is
    // looked up when it has not.
    if (!instance_ && made) instance_ = made->GetComponent<GameLanguageManager>();
    return instance_;
}

GameLanguageManager* GameLanguageManager::existingInstance() { return instance_; }

void GameLanguageManager::Awake() {
    // The first manager keeps the place; a second one does not replace it.
    if (!instance_) instance_ = this;
}

void GameLanguageManager::Start() {
    eng::Object::DontDestroyOnLoad(gameObject());
    ChangeLanguage();
}

void GameLanguageManager::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::L)) LoopCompareText();
}

void GameLanguageManager::OnDestroy() {
    // A second manager's end must not clear the pointer to the first.
    if (instance_ == this) instance_ = nullptr;
}

void GameLanguageManager::ChangeLanguage() {
    // The table comes before the event, because handlers read their texts and the current language
    // from the static state.
    InitText();
    if (!OnRefreshLanguage.empty()) OnRefreshLanguage.Raise();
}

// Returns the whole text of one language's table, or none, with an error logged, when the file is
// missing, unreadable, above the size limit or not text. Callers treat none as a table without
// lines.
std::optional<std::string> GameLanguageManager::ReadTable(const std::string& fileCode) {
    const std::string path = std::string(ProjectTextAsset) + "/GameText_" + fileCode;
    const auto file = eng::Resources::FindFile(path, {".txt", ".bytes", ""});
    if (!file) {
        eng::Log::ErrorF("The language table {0} is missing", path);
        return std::nullopt;
    }
    auto read = eng::ReadFileBounded(*file, kMaxTableBytes);
    if (read.status != eng::FileReadResult::Status::Ok) {
        eng::Log::ErrorF("The language table {0} cannot be read: {1}", path,
                         read.status == eng::FileReadResult::Status::TooLarge ? std::string("too large") : read.error);
        return std::nullopt;
    }
    std::string text(read.bytes.begin(), read.bytes.end());
    if (!IsTextTable(text)) {
        eng::Log::ErrorF("The language table {0} is not UTF-8 text; it is left unread", path);
        return std::nullopt;
    }
    return text;
}

void GameLanguageManager::InitText() {
    // Built aside and moved in at the end, so lookups never see a half-filled table. If neither
    // file can be read the table ends up empty, and lookups give their error marks.
    TextMap map;
    const int stored = QV_PlayerPref::GetLanguage();
    // An unknown number is stored as it is and merely warned about.
    CurrentLanguage = static_cast<LanguageType>(stored);
    if (!FindLanguageRow(stored)) eng::Log::WarningF("The language setting {0} is not a language; English texts are shown", stored);
    const std::string code = LanguageFileCode(stored);
    // The language's own table goes in first: AddIntoTextMap keeps the first text of an id, so the
    // English pass fills the gaps and overwrites nothing.
    if (auto own = ReadTable(code)) AddIntoTextMap(map, *own);
    // a language's table may lack ids (or be unreadable): those read in English
    if (code != "EN") {
        if (auto english = ReadTable("EN")) AddIntoTextMap(map, *english);
    }
    languageMap = std::move(map);
    LanguageFonts::UseFallbacksFor(CurrentLanguage);
}

// The argument is ignored; the path follows the stored setting.
std::string GameLanguageManager::GetLanguagePath(int) {
    return std::string(ProjectTextAsset) + "/" + "GameText_" + GetLanguagePostFix();
}

std::string GameLanguageManager::GetLanguagePostFix() { return LanguageFileCode(QV_PlayerPref::GetLanguage()); }

std::string GameLanguageManager::GetLanguagePostFixForInGameDisplay() {
    return LanguageInGamePostFix(QV_PlayerPref::GetLanguage());
}

std::string GameLanguageManager::getLanuageName(LanguageType language) {
    return LanguageDisplayName(static_cast<int>(language));
}

// Adds the lines of a table to the map without replacing ids already there. A line "500001`Name"
// gives id 500001 and the text "Name"; empty lines and lines whose first piece is not a number are
// passed over.
void GameLanguageManager::AddIntoTextMap(TextMap& map, std::string_view content) {
    std::size_t lineStart = 0;
    // The last line needs no line break: its end is then the end of the content, and the next
    // start lies beyond it, which stops the loop.
    while (lineStart <= content.size()) {
        std::size_t lineEnd = content.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = content.size();
        const std::string_view line = content.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty()) continue;
        // the pieces between backquotes, empty ones dropped; only the first two count
        std::string_view pieces[2];
        int found = 0;
        std::size_t p = 0;
        while (p <= line.size() && found < 2) {
            std::size_t q = line.find('`', p);
            if (q == std::string_view::npos) q = line.size();
            if (q > p) pieces[found++] = line.substr(p, q - p);
            p = q + 1;
        }
        if (found == 0) continue;
        const auto id = ParseId(pieces[0]);
        if (!id) continue;
        // An id without a second piece is stored with an empty text. It counts as present, so a
        // later English pass does not fill it.
        map.try_emplace(*id, found > 1 ? std::string(pieces[1]) : std::string());
    }
}

bool GameLanguageManager::HasThisLine(int id) { return languageMap.count(id) > 0; }

std::string GameLanguageManager::GetStringById(int id) {
    const auto it = languageMap.find(id);
    // A missing id shows on screen as "<Er:123>" instead of failing.
    if (it == languageMap.end()) return "<Er:" + std::to_string(id) + ">";
    std::string text = it->second;
    // Tables write '^' where '#' is meant, so ^FF0000 comes out as #FF0000. The change is made on
    // a copy.
    std::replace(text.begin(), text.end(), '^', '#');
    return text;
}

std::string GameLanguageManager::GetMissionTypeDesc(int questType) { return GetStringById(10000000 + questType); }

std::string GameLanguageManager::GetMissionDesc(int floorId, int missionId) {
    // Floor 3, mission 5 is id 10000305. Missions above 99 would run into the next floor's ids. A
    // floor and mission without a line get the text of floor 1, mission 1.
    const int id = 10000000 + floorId * 100 + missionId;
    return GetStringById(HasThisLine(id) ? id : 10000101);
}

std::string GameLanguageManager::GetBlueprintName(int itemId) {
    // A blueprint's id is its item's id plus 100000, so the subtraction finds the item's name;
    // text 99999 goes before it.
    return GetStringById(99999) + " (" + GetStringById(itemId - 100000) + ")";
}

std::string GameLanguageManager::GetNPCBossName(int enemyId) {
    switch (enemyId) {
        case 40001: return GetStringById(500105);
        case 40002: return GetStringById(500103);
        case 40003: return GetStringById(500111);
        case 40004: return GetStringById(2401401);
        case 40005: return GetStringById(500001);
        // Other enemies get an empty name, not an error mark.
        default: return std::string();
    }
}

// ---- the first run

std::string GameLanguageManager::SystemLocale() {
    // The override wins over the environment. Otherwise the first variable that is set and not
    // empty counts, in the order POSIX gives them, with English as the last resort.
    if (systemLocaleOverride) return *systemLocaleOverride;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return "en";
}

int GameLanguageManager::LanguageForLocale(std::string_view locale) {
    std::string lower;
    // Lower case with '_' for '-' makes "pt-BR" and "pt_BR.UTF-8" start alike; the language is
    // what stands before the first '_', '.' or '@', here "pt".
    for (char c : locale) lower += (c == '-') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string language = lower.substr(0, lower.find_first_of("_.@"));
    if (language == "zh") {
        // only a named variant picks a Chinese table; plain Chinese starts in English
        if (lower.find("hant") != std::string::npos || lower.rfind("zh_tw", 0) == 0 || lower.rfind("zh_hk", 0) == 0 ||
            lower.rfind("zh_mo", 0) == 0)
            return static_cast<int>(LanguageType::ChineseTraditional);
        // Tested after the traditional variants. "zh_Hans_HK" still arrives here, since the script
        // name keeps it from starting with "zh_hk".
        if (lower.find("hans") != std::string::npos || lower.rfind("zh_cn", 0) == 0 || lower.rfind("zh_sg", 0) == 0)
            return static_cast<int>(LanguageType::ChineseSimplified);
        return static_cast<int>(LanguageType::English);
    }
    static const std::map<std::string, LanguageType> kByCode = {
        {"en", LanguageType::English},   {"pt", LanguageType::Portuguese}, {"ru", LanguageType::Russian},
        {"es", LanguageType::Spanish},   {"fr", LanguageType::French},     {"de", LanguageType::German},
        {"it", LanguageType::Italian},   {"ja", LanguageType::Japanese},   {"ko", LanguageType::Korean},
        {"vi", LanguageType::Vietnamese}, {"th", LanguageType::Thai},
    };
    const auto it = kByCode.find(language);
    // Codes without a table, among them the plain "C" locale, start in English.
    return static_cast<int>(it == kByCode.end() ? LanguageType::English : it->second);
}

void GameLanguageManager::DetectAndSetupLanguage() {
    // Each of the two calls stores the setting, reloads the table and raises the event, so
    // handlers run twice even when the locale is English.
    GameData::set_localGameLanguage(static_cast<int>(LanguageType::English));
    GameData::set_localGameLanguage(LanguageForLocale(SystemLocale()));
}

// ---- the developer dump

std::string GameLanguageManager::LoopCompareText() {
    // Compares the languages' tables with each other and logs which ids one has and the other
    // lacks. It returns the same text it logs.
    struct Table {
        int number;
        std::vector<std::pair<int32_t, std::string>> lines;  // ids in the order they first appear
    };
    std::vector<Table> tables;
    for (int number = 0; number <= static_cast<int>(LanguageType::Italian); ++number) {
        Table table{number, {}};
        // A table that cannot be read stays in the list without lines, so every id of the others
        // is reported as lacking in it.
        if (auto text = ReadTable(LanguageFileCode(number))) {
            // each line parsed on its own keeps the order in which ids first appear
            TextMap seen;
            std::size_t start = 0;
            while (start <= text->size()) {
                std::size_t end = text->find('\n', start);
                if (end == std::string::npos) end = text->size();
                // A fresh map per line holds at most one id. Parsing the whole file into one map
                // would sort the ids and lose the file's order.
                TextMap one;
                AddIntoTextMap(one, std::string_view(*text).substr(start, end - start));
                for (auto& [id, value] : one)
                    if (seen.try_emplace(id, value).second) table.lines.emplace_back(id, value);
                start = end + 1;
            }
        }
        tables.push_back(std::move(table));
    }
    // Lists the lines of a whose ids b lacks, in a's order; differing texts under the same id are
    // not reported.
    auto block = [](const Table& a, const Table& b) {
        std::string out;
        TextMap bIds;
        for (auto& [id, text] : b.lines) bIds.emplace(id, text);
        for (auto& [id, text] : a.lines)
            if (!bIds.count(id)) out += std::to_string(id) + "\u3000" + text + "\n";
        return out;
    };
    std::string message;
    for (const auto& a : tables) {
        // Both loops run over all tables and each pass writes both directions, so each difference
        // appears twice: three tables give 6 passes and 12 blocks.
        for (const auto& b : tables) {
            if (a.number == b.number) continue;
            message += LanguageMemberName(a.number) + "有，但" + LanguageMemberName(b.number) + "無\n";
            message += block(a, b) + "\n";
            message += LanguageMemberName(b.number) + "有，但" + LanguageMemberName(a.number) + "無\n";
            message += block(b, a) + "\n";
            message += "-----------------New Line------------------\n";
        }
    }
    eng::Log::Error(message);
    // the labels keep reading the language in force, not the last table compared
    InitText();
    return message;
}

// ---- the setting

int GameData::localGameLanguage() { return QV_PlayerPref::GetLanguage(); }

void GameData::set_localGameLanguage(int language) {
    // Stored first, because InitText reads the language back from the stored setting.
    QV_PlayerPref::SetLanguage(language);
    // Asking for the instance may create the manager, whose Start later loads the table and raises
    // the event once more.
    if (GameLanguageManager* manager = GameLanguageManager::instance()) {
        manager->ChangeLanguage();
    } else {
        // no manager could be made: the table still follows the setting
        GameLanguageManager::InitText();
        if (!GameLanguageManager::OnRefreshLanguage.empty()) GameLanguageManager::OnRefreshLanguage.Raise();
    }
}
