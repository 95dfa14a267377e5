/*
 * Checks how the game's text tables are parsed, chosen, loaded and looked up. The stored language
 * preference decides which table InitText loads; ids that table lacks are answered from English,
 * and an id found nowhere gives an error form. Setting the language stores the preference, reloads
 * the table and then raises OnRefreshLanguage, so handlers can read the new texts. The table and
 * the event are shared through the manager's static members, so tests load or assign what they
 * need before reading. TableFolder supplies small tables written for a single test.
 */
#include "data/text/GameLanguageManager.h"

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "data/content/CatalogueRows.h"
#include "data/types/MainSkillType.h"
#include "data/rules/RuneHelperRows.h"
#include "data/profile/QV_PlayerPref.h"
#include "support/TestWorld.h"

using language_test::TableFolder;
using testing_support::TestWorld;
using Manager = GameLanguageManager;

TEST(GameLanguageManager, ParsesTablesByTheirLineRules) {
    Manager::TextMap map;
    // The first line for an id wins, so 5 stays Hello. An id that is not a number or does not fit
    // an int drops its line, as 2147483648 does, one above the largest int. Spaces and a sign
    // around the id are accepted. A line without a separator gives an empty text, empty pieces
    // between separators are skipped, and whatever follows the first text is ignored. A carriage
    // return stays in the text, and the last line needs no newline.
    Manager::AddIntoTextMap(map, "5`Hello\n5`World\nabc`x\n6\n7`A`B\n\n8``Text\n9`Hi\r\n -12 `Minus\n+13`Plus\n"
                                 "2147483648`TooBig\n14`Last");
    const Manager::TextMap expected = {{5, "Hello"}, {6, ""},       {7, "A"},     {8, "Text"},
                                       {9, "Hi\r"},  {-12, "Minus"}, {13, "Plus"}, {14, "Last"}};
    EXPECT_EQ(map, expected);
}

TEST(GameLanguageManager, LookupShowsCaretsAsHashesAndMissingIdsAsAnErrorForm) {
    TestWorld tw;
    Manager::languageMap = {{1, "A^B^C"}, {2, "plain"}};
    EXPECT_EQ(Manager::GetStringById(1), "A#B#C");
    // The swap is made on the returned text; the stored entry keeps its carets.
    EXPECT_EQ(Manager::languageMap.at(1), "A^B^C");
    EXPECT_EQ(Manager::GetStringById(2), "plain");
    EXPECT_EQ(Manager::GetStringById(123), "<Er:123>");
    // A missing id is visible in the returned text alone and writes nothing to the log.
    EXPECT_FALSE(tw.log().Contains("123"));
}

TEST(GameLanguageManager, NamesAndPathsFollowTheStoredPreference) {
    struct Case {
        int pref;
        const char* path;
        const char* postFix;
        // Path and postfix differ for 11 and 12: those languages have a table of their own but use
        // the English postfix. A number that is no language, such as 42, uses English for both and
        // shows the number as its name.
        const char* name;
    } cases[] = {
        {-1, "QVProjectText/GameText_EN", "_EN", "NoSetting"}, {0, "QVProjectText/GameText_EN", "_EN", "English"},
        {4, "QVProjectText/GameText_RU", "_RU", "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
        {11, "QVProjectText/GameText_IT", "_EN", "Italia"},   {12, "QVProjectText/GameText_VI", "_EN", "Tiếng Việt"},
        {99, "QVProjectText/GameText_PE", "_PE", "فارسی"},    {42, "QVProjectText/GameText_EN", "_EN", "42"},
    };
    TestWorld tw;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pref);
        QV_PlayerPref::SetLanguage(c.pref);
        // The argument stays 7 in all rows while the expected path changes, so it is the stored
        // preference that decides.
        EXPECT_EQ(Manager::GetLanguagePath(7), c.path);
        EXPECT_EQ(Manager::GetLanguagePostFixForInGameDisplay(), c.postFix);
        EXPECT_EQ(Manager::getLanuageName(static_cast<LanguageType>(c.pref)), c.name);
    }
}

TEST(GameLanguageManager, AnUnsetPreferenceLoadsEnglishAndKeepsMinusOne) {
    TestWorld tw;
    ASSERT_EQ(QV_PlayerPref::GetLanguage(), -1);
    Manager::InitText();
    EXPECT_EQ(Manager::CurrentLanguage, LanguageType::NoSetting);
    EXPECT_EQ(Manager::GetStringById(1500), "Miss");
    // No preference yet is a normal state, so -1 loads English without the warning that an unknown
    // number such as 42 gets.
    EXPECT_FALSE(tw.log().Contains("not a language"));

    QV_PlayerPref::SetLanguage(42);
    Manager::InitText();
    EXPECT_TRUE(tw.log().Contains("The language setting 42 is not a language", eng::LogLevel::Warning));
    EXPECT_EQ(Manager::GetStringById(1500), "Miss");
    EXPECT_EQ(QV_PlayerPref::GetLanguage(), 42) << "the setting is left as it was";
}

TEST(GameLanguageManager, ALanguageTableFallsBackToEnglishForIdsItLacks) {
    TestWorld tw;
    TableFolder folder(tw);
    folder.Write("PE", "1500`Persian miss\n77`Only here\n");
    QV_PlayerPref::SetLanguage(99);
    Manager::InitText();
    EXPECT_EQ(Manager::CurrentLanguage, LanguageType::Persian);
    EXPECT_EQ(Manager::GetStringById(1500), "Persian miss");
    EXPECT_EQ(Manager::GetStringById(77), "Only here");
    // The Persian table has no 1501, so the English text shows through.
    EXPECT_EQ(Manager::GetStringById(1501), "Block");
}

TEST(GameLanguageManager, AMissingOrBrokenTableIsLoggedAndTheGameGoesOnInEnglish) {
    struct Case {
        const char* name;
        bool write;
        std::string content;
        const char* logged;
    } cases[] = {
        {"missing", false, "", "GameText_FR is missing"},
        {"binary", true, std::string("\x89PNG\r\n\x1a\n\0\0", 10), "GameText_FR is not UTF-8 text"},
        {"bad bytes", true, "1500`Rat\xE9\n", "GameText_FR is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, so a message logged by an earlier case cannot satisfy this
        // one.
        TestWorld tw;
        TableFolder folder(tw);
        if (c.write) folder.Write("FR", c.content);
        QV_PlayerPref::SetLanguage(5);
        Manager::InitText();
        EXPECT_TRUE(tw.log().Contains(c.logged, eng::LogLevel::Error));
        EXPECT_EQ(Manager::GetStringById(1500), "Miss");
        EXPECT_EQ(QV_PlayerPref::GetLanguage(), 5) << "the choice is kept for when the table is repaired";
    }
}

TEST(GameLanguageManager, EverySetReloadsAndRaisesTheEventAfterTheTableIsComplete) {
    TestWorld tw;
    TableFolder folder(tw);
    folder.Write("GE", "1500`Daneben\n");
    std::vector<std::string> seen;
    int key = 0;
    // The handler looks the text up while the event runs. Had the event come before the table was
    // loaded, it would not see Daneben.
    Manager::OnRefreshLanguage.Add(&key, [&] { seen.push_back(Manager::GetStringById(1500)); });
    GameData::set_localGameLanguage(10);
    // Setting the same language again still reloads and raises the event, giving two entries in
    // seen.
    GameData::set_localGameLanguage(10);
    EXPECT_EQ(seen, (std::vector<std::string>{"Daneben", "Daneben"}));
    EXPECT_EQ(GameData::localGameLanguage(), 10);
    ASSERT_NE(Manager::existingInstance(), nullptr);
    EXPECT_EQ(Manager::instance(), Manager::existingInstance()) << "one manager";
    // The handler captures locals by reference, so it has to leave the event before they go out of
    // scope.
    Manager::OnRefreshLanguage.Remove(&key);
}

TEST(GameLanguageManager, RemovingTakesAwayOneRegistrationOfItsKey) {
    OnRefreshLanguageText event;
    int a = 0, b = 0, calls = 0;
    event.Add(&a, [&] { ++calls; });
    event.Add(&a, [&] { ++calls; });
    event.Add(&b, [&] { event.Remove(&b); });  // a handler may leave while the event runs
    // Two handlers share key a and one Remove takes away one of them, so Raise counts a single
    // call. Handler b removes itself during Raise, which is why removing it again reports false.
    EXPECT_TRUE(event.Remove(&a));
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(&a), 1);
    EXPECT_EQ(event.Count(&b), 0);
    EXPECT_FALSE(event.Remove(&b));
}

TEST(GameLanguageManager, TheFirstRunPicksTheLanguageOfTheSystemLocale) {
    // Chinese needs a region or script to be recognised: zh_TW and zh-Hant give 1, zh_CN gives 2,
    // and plain zh falls to English. Persian is not picked from the locale either, although
    // preference 99 selects it.
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", 0}, {"zh_TW.UTF-8", 1}, {"zh-Hant", 1}, {"zh_CN", 2}, {"zh", 0},    {"ar_EG", 0},
        {"fa_IR", 0},       {"pt_BR", 3},       {"ru", 4},      {"fr_CA", 5}, {"es_ES", 6}, {"th", 7},
        {"ja_JP", 8},       {"ko", 9},          {"de_DE", 10},  {"it", 11},   {"vi_VN", 12}, {"C", 0},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(Manager::LanguageForLocale(locale), expected);
    }
    TestWorld tw;
    Manager::systemLocaleOverride = "ja_JP.UTF-8";
    std::vector<int> loaded;
    int key = 0;
    Manager::OnRefreshLanguage.Add(&key, [&] { loaded.push_back(static_cast<int>(Manager::CurrentLanguage)); });
    Manager::DetectAndSetupLanguage();
    // The event is raised twice, first with English loaded and then with the detected language, so
    // a handler must cope with both.
    EXPECT_EQ(loaded, (std::vector<int>{0, 8}));
    EXPECT_EQ(QV_PlayerPref::GetLanguage(), 8);
}

TEST(GameLanguageManager, TheDeveloperDumpListsMissingIdsAndPutsTheCurrentTableBack) {
    TestWorld tw;
    TableFolder folder(tw);
    folder.Write("HK", "1500`HK miss\n1`only HK\n");
    folder.Write("IT", "1500`Mancato\n");
    QV_PlayerPref::SetLanguage(1);
    Manager::InitText();
    const std::string dump = Manager::LoopCompareText();
    // The heading says that Traditional Chinese has the id but English does not. Below it come the
    // id, a full-width space and the text. Id 1500 exists in both tables, so it is no part of this
    // difference.
    EXPECT_NE(dump.find("ChineseTraditional有，但English無\n1\u3000only HK\n"), std::string::npos);
    EXPECT_NE(dump.find("-----------------New Line------------------\n"), std::string::npos);
    EXPECT_TRUE(tw.log().Contains("Italian有，但English無", eng::LogLevel::Error));
    // Comparing reads the other languages' tables, so the one for the stored preference has to be
    // back in place afterwards.
    EXPECT_EQ(Manager::GetStringById(1500), "HK miss") << "the table in force is loaded again";
}

TEST(GameLanguageManager, TheEnglishTableHoldsEveryIdTheGameAsksFor) {
    TestWorld tw;
    Manager::InitText();
    std::vector<int> ids = {1500, 1501, 2011, 2105, 7026, 99999, 210007, 210008, 210010, 210020, 10000101};
    for (const auto& row : kOrdinaryItemRows) ids.push_back(row.itemId);
    for (const auto& row : kWeaponRows) ids.push_back(row.itemId);
    for (const auto& row : kGearRows) ids.push_back(row.itemId);
    for (int skill : kMainSkillTypeIds) {
        // Ids of zero or below have no texts to ask for. For the others two ids are derived: skill
        // 7, for example, needs 5007 and 6007.
        if (skill <= 0) continue;
        ids.push_back(5000 + skill);
        ids.push_back(6000 + skill);
    }
    for (const auto& row : rune_rows::kSubRuneRows) ids.push_back(row.descId);
    for (const auto& row : rune_rows::kMainRuneRows) ids.push_back(row.descId);
    for (int rarity = 0; rarity <= 6; ++rarity) ids.push_back(820000 + rarity);
    // HasThisLine tells whether the id is present, which the text from GetStringById would hide
    // behind its error form. EXPECT lets one run report all the missing ids.
    for (int id : ids) EXPECT_TRUE(Manager::HasThisLine(id)) << id;
}
