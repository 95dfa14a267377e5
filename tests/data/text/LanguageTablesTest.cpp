// Every shipped language table against the English one: each id the English table holds is
// there, no id is there that English lacks, and each text carries the same placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/text/GameLanguageManager.h"

namespace {

// Reads straight from the source tree, not through the engine's resources. A file that cannot be
// opened gives an empty string, which the test asserts against. Binary mode keeps the line ends as
// they are stored.
std::string ReadTable(const std::string& code) {
    std::ifstream in(std::string(BRIVANE_SOURCE_DIR) + "/assets/QVProjectText/GameText_" + code + ".txt",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// the ids of a table with their texts
std::vector<std::pair<int, std::string>> Rows(const std::string& content) {
    // Uses the game's own parser, so the rows are what a player would get, with one text per id.
    GameLanguageManager::TextMap map;
    GameLanguageManager::AddIntoTextMap(map, content);
    return {map.begin(), map.end()};
}

// <VALUE>, <AREA>, <NL>, {0} and the written line break \n
std::vector<std::string> Placeholders(const std::string& text) {
    // The last alternative matches a backslash followed by the letter n, as written in the table,
    // and not a real line feed. A marker has to start with a capital and be closed, so "<b" is no
    // match.
    static const std::regex pattern(R"(<[A-Z][A-Z0-9]*>|\{[0-9]+\}|\\n)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    // Order is ignored because a translation may need another one. Repeats are kept, so a marker
    // used twice must appear twice.
    std::sort(found.begin(), found.end());
    return found;
}

// Makes one string of the list so that a failure prints readably. A blank follows each part, the
// last one too.
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += p + " ";
    return out;
}

class LanguageTable : public testing::TestWithParam<const char*> {};

TEST_P(LanguageTable, HoldsEveryEnglishIdWithTheSamePlaceholders) {
    const std::string code = GetParam();
    const std::string content = ReadTable(code);
    ASSERT_FALSE(content.empty()) << "GameText_" << code << ".txt is missing or empty";

    const auto english = Rows(ReadTable("EN"));
    // Guards the loop below: with an empty English table it would compare nothing and pass.
    ASSERT_GT(english.size(), 500u);
    GameLanguageManager::TextMap table;
    GameLanguageManager::AddIntoTextMap(table, content);

    // Missing ids are gathered and reported in one failure at the end instead of one for each id.
    std::vector<int> missing;
    for (const auto& [id, text] : english) {
        const auto found = table.find(id);
        if (found == table.end()) {
            missing.push_back(id);
            continue;
        }
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(Joined(Placeholders(found->second)), Joined(Placeholders(text)))
            << "English: " << text << "\n" << code << ": " << found->second;
        // A text that is empty in English may stay empty, but one with words must not be
        // translated to nothing.
        if (!text.empty()) {
            EXPECT_FALSE(found->second.empty());
        }
    }
    std::string missingIds;
    for (int id : missing) missingIds += std::to_string(id) + " ";
    EXPECT_TRUE(missing.empty()) << missing.size() << " ids missing: " << missingIds;

    // The opposite direction: an id that stands in the translation alone, such as a mistyped one,
    // is found here.
    std::map<int, std::string> englishIds(english.begin(), english.end());
    for (const auto& [id, text] : table) EXPECT_TRUE(englishIds.count(id)) << "id " << id << " is not an English id: " << text;
}

// The table code becomes the end of the test's name, so a failing language can be seen and run by
// itself.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageTable,
                         testing::Values("HK", "CN", "PT", "RU", "FR", "SP", "TH", "JP", "KR", "GE", "IT", "VI", "PE"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The check itself: a table that drops a placeholder or an id is caught.
TEST(LanguageTablePlaceholders, AreFoundWhereverTheyStand) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Clear Area <AREA> to unlock", "<AREA> "},
        {"<MIN> to <MAX> coins", "<MAX> <MIN> "},
        {"Reach level <VALUE><NL>to upgrade", "<NL> <VALUE> "},
        {"{1} and {0}\\n", "\\n {0} {1} "},
        {"No placeholder, 50% <b", ""},
    };
    // Expected strings are in byte order with a blank after each part. That puts "\n" before
    // "{0}", since a backslash sorts before a brace.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Joined(Placeholders(c.text)), c.expected);
    }
}

}  // namespace
