// The shipped translated tables against the English one: a translation that drops or renames a
// placeholder shows the raw marker or loses the value, an id English lacks is never asked for
// (a mistyped id), and a repeated id hides its later text, since the first one read wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/text/GameLanguageManager.h"
#include "platform/core/Resources.h"
#include "support/TestWorld.h"

namespace {

using TextMap = GameLanguageManager::TextMap;

TextMap LoadTable(const std::string& code) {
    const std::optional<std::string> content =
        eng::Resources::LoadText(std::string(GameLanguageManager::ProjectTextAsset) + "/GameText_" + code);
    TextMap map;
    if (content) GameLanguageManager::AddIntoTextMap(map, *content);
    return map;
}

// The placeholders of a text, sorted: a translation may put them in another order.
std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex marker("<[A-Z0-9_]+>");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

// The ids the lines of a table begin with, in order, repeats kept.
std::vector<std::string> LineIds(const std::string& content) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view line(content.data() + start, end - start);
        const std::size_t quote = line.find('`');
        if (quote != std::string_view::npos && quote > 0) ids.emplace_back(line.substr(0, quote));
        start = end + 1;
    }
    return ids;
}

class GameTextTables : public testing::TestWithParam<const char*> {
protected:
    testing_support::TestWorld world_;
};

TEST_P(GameTextTables, EveryTextIsAnEnglishIdWithTheSamePlaceholders) {
    const TextMap english = LoadTable("EN");
    const TextMap table = LoadTable(GetParam());
    ASSERT_GT(english.size(), 800u);
    ASSERT_GT(table.size(), 800u) << "the shipped table reads";
    for (const auto& [id, text] : table) {
        SCOPED_TRACE(testing::Message() << "id " << id << ": " << text);
        const auto original = english.find(id);
        ASSERT_NE(original, english.end()) << "an id the English table lacks";
        EXPECT_EQ(Placeholders(text), Placeholders(original->second));
    }
}

TEST_P(GameTextTables, HoldsEveryIdOnce) {
    const std::optional<std::string> content =
        eng::Resources::LoadText(std::string(GameLanguageManager::ProjectTextAsset) + "/GameText_" + GetParam());
    ASSERT_TRUE(content);
    std::map<std::string, int> seen;
    for (const std::string& id : LineIds(*content)) ++seen[id];
    for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << "id " << id;
}

// The missions page's door captions and the plain pages' lines came to the English table
// after the others were translated; each translated table has them in its own words.
TEST_P(GameTextTables, HoldsTheMissionsPageAndPlainPageTexts) {
    const TextMap english = LoadTable("EN");
    const TextMap table = LoadTable(GetParam());
    int checked = 0;
    for (int id = 240001; id <= 240025; ++id) {
        SCOPED_TRACE(testing::Message() << "id " << id);
        if (english.count(id) == 0) continue;
        ++checked;
        const auto text = table.find(id);
        ASSERT_NE(text, table.end());
        EXPECT_FALSE(text->second.empty());
    }
    EXPECT_EQ(checked, 25);
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameTextTables,
                         testing::Values("FR", "GE", "IT", "SP", "PT", "RU", "VI", "PE", "TH", "CN", "HK", "JP", "KR"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Persian is kept in its own letters (the Arabic yeh and kaf take other shapes at a word's end)
// with Western digits, like the numbers put into its texts; words part with blanks, never with
// zero-width joiners.
TEST(PersianTextTable, UsesPersianLettersAndWesternDigits) {
    testing_support::TestWorld world;
    const std::optional<std::string> content =
        eng::Resources::LoadText(std::string(GameLanguageManager::ProjectTextAsset) + "/GameText_PE");
    ASSERT_TRUE(content);
    const struct {
        const char* what;
        std::string bytes;
    } kForbidden[] = {
        {"Arabic yeh", "\xD9\x8A"}, {"Arabic kaf", "\xD9\x83"}, {"zero-width non-joiner", "\xE2\x80\x8C"},
        {"zero-width joiner", "\xE2\x80\x8D"},
    };
    for (const auto& f : kForbidden) EXPECT_EQ(content->find(f.bytes), std::string::npos) << f.what;
    for (unsigned char low = 0xB0; low <= 0xB9; ++low) {
        const std::string digit{'\xDB', static_cast<char>(low)};
        EXPECT_EQ(content->find(digit), std::string::npos) << "Eastern digit " << int(low - 0xB0);
    }
}

}  // namespace
