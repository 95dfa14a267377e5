/*
 * Checks small lookups and constants that other code relies on: rarity ranks, deep copies of maps,
 * the resume entry's settings and the two word lists for names. Each test stands alone and needs
 * no world.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/storage/StoreSettings.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/SimNames.h"
#include "data/profile/SuperConstant.h"

TEST(CommonUtil, RarityRanks) {
    struct Case {
        RarityType rarity;
        int rank;
    };
    // The rank does not simply follow the enumeration: NoRank and Worn share 1, and Heroic_1 to
    // Heroic_3 give 1 although Heroic gives 6.
    const Case cases[] = {
        {RarityType::NoRank, 1},   {RarityType::Worn, 1},     {RarityType::Uncommon, 2}, {RarityType::Rare, 3},
        {RarityType::Superior, 4}, {RarityType::Legendary, 5}, {RarityType::Heroic, 6},  {RarityType::Heroic_1, 1},
        {RarityType::Heroic_2, 1}, {RarityType::Heroic_3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rarity));
        EXPECT_EQ(CommonUtil::ConvertRarityToInt(c.rarity), c.rank);
    }
}

TEST(CommonUtil, ClonedMapIsIndependentOfItsSource) {
    std::map<int, std::vector<int>> source{{1, {1, 2}}, {2, {3}}};
    auto copy = CommonUtil::CloneDictionaryCloningValues(source);
    // Changing a vector inside the copy shows that the values were cloned too, not only the map.
    copy[1].push_back(9);
    EXPECT_EQ(source[1].size(), 2u);
    EXPECT_EQ(copy.size(), 2u);
}

TEST(SuperConstant, ResumeEntryComesFromTheStoreSettings) {
    const eng::StoreSettings settings;
    EXPECT_EQ(SuperConstant::saveResumeFileName, settings.resume.name);
    EXPECT_EQ(SuperConstant::saveResumeFilePassword, settings.resume.password);
    // Pins the exact spelling. A rename in the settings would still pass the comparison above but
    // fail here.
    EXPECT_EQ(SuperConstant::saveResumeFileName, "ReseumeData");
}

TEST(SimNames, WordListsMatchTheirEnumerations) {
    // The enumerator is used as the array index, so words and enumerators must keep the same
    // order.
    EXPECT_STREQ(kSimNameOneWords[static_cast<int>(SimNameOne::Strange)], "Strange");
    EXPECT_STREQ(kSimNameOneWords[static_cast<int>(SimNameOne::Front)], "Front");
    EXPECT_EQ(static_cast<int>(SimNameOne::Front), 279);
    EXPECT_STREQ(kSimNameTwoWords[static_cast<int>(SimNameTwo::Lentils)], "Lentils");
    EXPECT_EQ(static_cast<int>(SimNameTwo::Canape), 249);
    // A set drops repeats, so 280 means 280 different words, in line with 279 as the last index.
    std::set<std::string> one(std::begin(kSimNameOneWords), std::end(kSimNameOneWords));
    std::set<std::string> two(std::begin(kSimNameTwoWords), std::end(kSimNameTwoWords));
    EXPECT_EQ(one.size(), 280u);
    EXPECT_EQ(two.size(), 250u);
}
