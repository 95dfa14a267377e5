/*
 * Checks helpers that turn ids, numbers and time spans into display strings. Where a text is
 * needed, the test writes a small language map first and expects the helper to add its own base to
 * the game id and look up the sum. The map is static, so it must be filled before the first
 * lookup. The tests for id bands, time forms and character removal call the helpers directly and
 * need neither a map nor a TestWorld.
 */
#include "data/text/GetTextUtils.h"

#include <gtest/gtest.h>

#include "data/rules/QV_Formula.h"
#include "support/TestWorld.h"
#include "data/text/GameLanguageManager.h"

using testing_support::TestWorld;
using Manager = GameLanguageManager;

namespace {
// Adds the parts up in ticks, the unit the time helpers take: Span(0, 0, 0, 59) is one second
// short of a minute.
int64_t Span(int days, int hours, int minutes, int seconds) {
    return days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * eng::kTicksPerSecond;
}
}  // namespace

TEST(GetTextUtils, ItemDescriptionsShareOneIdPerPieceBand) {
    // The result is 88800000 plus an item id, where a band shares the id of its first item. The
    // rows stand at the band edges: 10060 still gives 88810050, while 10061 moves on to 88810061.
    const std::pair<int, int> cases[] = {{10049, 88810049}, {10050, 88810050}, {10055, 88810050}, {10060, 88810050},
                                         {10061, 88810061}, {10100, 88810100}, {10101, 88810101}, {10120, 88810101},
                                         {10121, 88810121}};
    for (const auto& [item, id] : cases) {
        SCOPED_TRACE(item);
        EXPECT_EQ(GetTextUtils::ItemDescId(item), id);
    }
}

TEST(GetTextUtils, IdFamiliesLookUpTheirBasePlusTheGameId) {
    TestWorld tw;
    // Keys are a family's base plus the id asked for below: 5000 + 3 is a skill's name, 6000 + 3
    // its description, 920000 + 7 an achievement. Item names have no base, so 11001 is looked up
    // as it is.
    Manager::languageMap = {{11001, "Sword"},  {5003, "Big attack"}, {6003, "Hits harder"}, {830002, "Power"},
                            {900004, "Status"}, {911002, "Melee"},   {920007, "Win 7"},      {930005, "Pack"},
                            {10000003, "Quest"}, {10000101, "Default mission"}, {10000205, "Floor 2 mission 5"},
                            {99999, "Blueprint"}, {500105, "Skeleton King"}};
    EXPECT_EQ(GetTextUtils::GetItemName(11001), "Sword");
    EXPECT_EQ(GetTextUtils::GetSkillName(3), "Big attack");
    EXPECT_EQ(GetTextUtils::GetSkillDesc(3), "Hits harder");
    // The enumerator must lead to the same entry as the plain number 3, which is 5003.
    EXPECT_EQ(GetTextUtils::GetSkillName(MainSkillType::ATK_UP_BIG), "Big attack");
    EXPECT_EQ(GetTextUtils::GetMainPower(2), "Power");
    EXPECT_EQ(GetTextUtils::GetStatus(4), "Status");
    EXPECT_EQ(GetTextUtils::GetPassiveName(2), "Melee");
    EXPECT_EQ(GetTextUtils::GetAchievementDesc(7), "Win 7");
    EXPECT_EQ(GetTextUtils::GetIapPackName(5), "Pack");
    EXPECT_EQ(Manager::GetMissionTypeDesc(3), "Quest");
    // Floor and mission make 10000000 + 2 * 100 + 5 = 10000205. The next call would need 10000309,
    // which the map lacks, and gets the default text instead.
    EXPECT_EQ(Manager::GetMissionDesc(2, 5), "Floor 2 mission 5");
    EXPECT_EQ(Manager::GetMissionDesc(3, 9), "Default mission");
    // A blueprint's id is its item's id plus 100000, so 111001 names item 11001 in the brackets,
    // after the common word stored under 99999.
    EXPECT_EQ(Manager::GetBlueprintName(111001), "Blueprint (Sword)");
    EXPECT_EQ(Manager::GetNPCBossName(40001), "Skeleton King");
    // An NPC without a boss name gives an empty string, unlike the pack below, whose unknown id
    // comes back inside a marker.
    EXPECT_EQ(Manager::GetNPCBossName(40006), "");
    EXPECT_EQ(GetTextUtils::GetIapPackName(6), "<Er:930006>");
}

TEST(GetTextUtils, RarityColoursWrapOnlyTheKnownRarities) {
    TestWorld tw;
    // 0 and 7 get a text as well, so the test can tell a plain result from a failed lookup.
    for (int r = 0; r <= 7; ++r) Manager::languageMap[820000 + r] = "R" + std::to_string(r);
    const std::pair<int, const char*> cases[] = {{0, "R0"},
                                                 {1, "<color=#CCCCCC>R1</color>"},
                                                 {2, "<color=#00FF00>R2</color>"},
                                                 {3, "<color=#00EEFF>R3</color>"},
                                                 {4, "<color=#ed52ff>R4</color>"},
                                                 {5, "<color=#FFCC00>R5</color>"},
                                                 {6, "<color=red>R6</color>"},
                                                 {7, "R7"}};
    for (const auto& [rarity, text] : cases) {
        SCOPED_TRACE(rarity);
        EXPECT_EQ(GetTextUtils::GetRarityText_WithColor(rarity), text);
    }
}

TEST(GetTextUtils, TalentDescriptionsCarryTheCurrentEffect) {
    TestWorld tw;
    Manager::languageMap = {{912001, "Hit points +<VALUE> and <VALUE> again"}};
    // The expected number comes from the formula itself, so the test checks where the value is put
    // and not how large it is. The marker stands twice in the text to prove that both places are
    // filled.
    const std::string value =
        GetTextUtils::FloatText(QV_Formula::GetCurrentPassiveEffect(static_cast<QV_PassiveType>(1), 0));
    EXPECT_EQ(GetTextUtils::GetPassiveDesc(1), "Hit points +" + value + " and " + value + " again");
    EXPECT_EQ(GetTextUtils::GetPassiveDesc_Pure(1), "Hit points +<VALUE> and <VALUE> again");
    // The shortest form is wanted: no stray digits from the float 0.1, no decimal point on a whole
    // number, and a two-digit exponent for very small ones.
    EXPECT_EQ(GetTextUtils::FloatText(0.1f), "0.1");
    EXPECT_EQ(GetTextUtils::FloatText(5.0f), "5");
    EXPECT_EQ(GetTextUtils::FloatText(1.5e-5f), "1.5E-05");
}

TEST(GetTextUtils, TimeLeftFormsShowTheirUnitsEachFollowedByABlank) {
    struct Case {
        int64_t span;
        const char* left;
        const char* left1H;
    } cases[] = {
        {0, "0m ", "0s "},
        {Span(0, 0, 0, 59), "0m ", "59s "},
        {Span(0, 1, 0, 0), "1h 0m ", "1h 0s "},
        {Span(0, 1, 30, 0), "1h 30m ", "1h 30m 0s "},
        {Span(2, 0, 0, 0), "2d 0m ", "0s "},
        {Span(1, 2, 3, 4), "1d 2h 3m ", "2h 3m 4s "},
    };
    // ToTimeLeft drops seconds and shows minutes even when they are zero, so 59 seconds read "0m
    // ". ToTimeLeft_1H drops days and shows seconds even when they are zero, so two full days read
    // "0s ".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(GetTextUtils::ToTimeLeft(c.span), c.left);
        EXPECT_EQ(GetTextUtils::ToTimeLeft_1H(c.span), c.left1H);
    }
    // Month, day, hour and minute are written without leading zeros.
    EXPECT_EQ(GetTextUtils::ToDateForm(DateTime::FromDate(2024, 5, 3, 9, 5)), "2024-5-3 (UTC+0)9:5");
}

TEST(GetTextUtils, AdjustTextDropsInvisibleCharactersAndBlanks) {
    const std::pair<std::string, std::string> cases[] = {
        {"Hello World", "HelloWorld"},
        {"a\tb\r\nc", "abc"},
        {"zero\u200Bwidth\uFEFF", "zerowidth"},
        {"private\uE000use", "privateuse"},
        {"日本 語", "日本語"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(GetTextUtils::adjustText(in), out);
    }
    // Unlike adjustText, this one leaves blanks alone, even two in a row.
    EXPECT_EQ(GetTextUtils::RemoveControlCharacters("keep  blanks\x01"), "keep  blanks");
}
