/*
 * Checks that a profile survives saving, copying and item grants without losing a field or sharing
 * one with its source. One fully filled sample feeds the round-trip, copy and view tests, while
 * the grant tests start from a fresh profile with a hero under key 1 of userWarriorMap, whose
 * lastMaxItemSlotId numbers the new bag entries. Equality is judged twice where saving is
 * concerned, by SameValue on the records and by comparing the saved text.
 */
#include "data/profile/UserProfile.h"

#include <gtest/gtest.h>

#include "data/profile/MyJsonConverter.h"
#include "data/profile/ProfileJson.h"
#include "data/profile/RecordValues.h"
#include "support/ProfileSamples.h"

using testing_support::FullyPopulatedProfile;

namespace {

// Every saved field of `record` differs from a fresh record's, so a round trip of it proves
// something about each field.
template <class T>
void ExpectEveryFieldSet(const T& record, const char* what) {
    const T fresh{};
    // EXPECT keeps the walk going, so one run names each field left at its default instead of
    // stopping at the first.
    ForEachField<T>([&](const auto& field) {
        EXPECT_FALSE(SameValue(record.*(field.member), fresh.*(field.member))) << what << "." << field.name;
    });
}

// Sets id, type and count itself, so a test does not depend on what the factory puts there. The
// bag id stays as the factory made it, which the stack check below reads back as 0.
GameItemPtr Item(int itemId, ItemType type, int count) {
    GameItemPtr item = GameItem::MakeForItemType(type);
    item->itemId = itemId;
    item->itemType = type;
    item->carryNumber = count;
    return item;
}

}  // namespace

TEST(UserProfile, FullyPopulatedProfileRoundTripsExactly) {
    const UserProfile full = FullyPopulatedProfile();
    ExpectEveryFieldSet(full, "profile");
    ExpectEveryFieldSet(full.userWarriorMap.at(1), "hero");
    ExpectEveryFieldSet(*full.saveResume, "resume");
    ExpectEveryFieldSet(full.saveResume->listOfSkill[0], "skill");
    ExpectEveryFieldSet(full.mySimRanking, "ranking");
    ExpectEveryFieldSet(full.RuneBag.at(1), "rune");
    ExpectEveryFieldSet(full.userAchievementMap.at(7), "setting");
    // The cast decides which fields are walked: T is deduced from the static type, so without it
    // only the base item's fields would be visited. A reference cast throws if the sample holds
    // another class in that slot.
    ExpectEveryFieldSet(dynamic_cast<const GameWeapon&>(*full.userWarriorMap.at(1).warriorGearSlot.at(1)), "weapon");
    ExpectEveryFieldSet(dynamic_cast<const GameEquip&>(*full.userWarriorMap.at(1).warriorGearSlot.at(2)), "equip");

    const std::string first = ProfileToJsonText(full);
    ProfileReadResult read = ProfileFromJsonText(first);
    // Has to stop the test on failure, because the lines below dereference read.profile.
    ASSERT_TRUE(read.profile) << read.error;
    EXPECT_TRUE(SameValue(*read.profile, full));
    // Saving the loaded profile again must give the same text, which also catches a change of
    // order or number format that comparing values would miss.
    EXPECT_EQ(ProfileToJsonText(*read.profile), first);
}

TEST(UserProfile, FreshProfileSavesItsConstructorValues) {
    eng::Json json = MyJsonConverter::ClassToJson(UserProfile());
    // Pins the number of saved members, so adding or removing a saved field means changing this
    // count too.
    ASSERT_EQ(json.Count(), 92u);
    for (const auto& [name, value] : json.MemberList()) {
        SCOPED_TRACE(name);
        // Rounds count from 1, so this is the one number that does not start at 0.
        if (name == "currentLuckyWalkRound") {
            EXPECT_EQ(value.Print(), "1");
        } else if (value.IsNumber()) {
            EXPECT_EQ(value.AsDouble(), 0.0);
        } else if (value.IsString() && name != "myInviteIdCode" && name != "facebookId" && name != "facebookEmail") {
            // The three names left out above hold real text; the remaining strings are 64-bit
            // numbers, which a JSON reader using doubles could not hold exactly above 2^53.
            EXPECT_EQ(value.AsString(), "0") << "64-bit fields are decimal text";
        }
    }
    EXPECT_TRUE(json["playerName"].IsNull());
    EXPECT_TRUE(json["saveResume"].IsNull());
    EXPECT_EQ(json["mySimRanking"]["name"].AsString(), "AI");
    EXPECT_EQ(json["mySimRanking"]["SimPlayerHardworking"].AsInt(), 3);
    EXPECT_EQ(json["facebookId"].AsString(), "");
}

TEST(UserProfile, SetSaveHitRecordsAHintOnce) {
    UserProfile profile;
    profile.SetSaveHit("Shop");
    // Changing the stored value between the calls shows that the second one leaves an existing
    // hint alone instead of writing it again.
    profile.saveHint["Shop"] = 5;
    profile.SetSaveHit("Shop");
    EXPECT_EQ(profile.saveHint, (std::map<std::string, int>{{"Shop", 5}}));
}

TEST(UserProfile, AddThisGameItem) {
    UserProfile profile;
    UserWarrior& hero = profile.userWarriorMap[1];
    hero.lastMaxItemSlotId = 10;
    hero.warriorItemSlot[10050] = Item(10050, ItemType::HeroPiece, 98);

    // 98 + 5 would be 103, so the stack is cut to 99 and the call still reports success.
    EXPECT_TRUE(profile.AddThisGameItem(Item(10050, ItemType::HeroPiece, 5)));
    EXPECT_EQ(hero.warriorItemSlot.at(10050)->carryNumber, 99) << "stacks stop at 99";
    // Moved off the limit first, since at 99 the extra one could not be seen.
    hero.warriorItemSlot.at(10050)->carryNumber = 40;
    EXPECT_TRUE(profile.AddThisGameItem(Item(10050, ItemType::HeroPiece, 0)));
    EXPECT_EQ(hero.warriorItemSlot.at(10050)->carryNumber, 41) << "a count of 0 still adds one";

    GameItemPtr first = Item(14001, ItemType::Equipment, 1);
    GameItemPtr second = Item(4001, ItemType::Weapon, 1);
    EXPECT_TRUE(profile.AddThisGameItem(first));
    EXPECT_TRUE(profile.AddThisGameItem(second));
    // The counter stood at 10, and topping up the stack above used no number, so the two pieces of
    // gear get 11 and 12.
    EXPECT_EQ(first->bagId, 11);
    EXPECT_EQ(second->bagId, 12);
    EXPECT_EQ(hero.warriorGearSlot.at(12), second);

    EXPECT_TRUE(profile.AddThisGameItem(Item(7001, ItemType::Coin, 30)));
    EXPECT_TRUE(profile.AddThisGameItem(Item(7003, ItemType::GameGem, 4)));
    EXPECT_EQ(profile.userCoin, 30);
    EXPECT_EQ(profile.userGem, 4);

    EXPECT_TRUE(profile.AddThisGameItem(Item(10060, ItemType::Material, 2)));
    // Gear took 11 and 12, coins and gems went to their balances without a number, and the new
    // stack moves the counter to 13 although it is filed under its item id.
    EXPECT_EQ(hero.lastMaxItemSlotId, 13);
    EXPECT_EQ(hero.warriorItemSlot.at(10060)->bagId, 0) << "a new stack keeps its bag id";

    EXPECT_FALSE(profile.AddThisGameItem(nullptr));
}

TEST(UserProfile, AddThisGameItemNeverOverwritesABagEntry) {
    UserProfile profile;
    UserWarrior& hero = profile.userWarriorMap[1];
    GameItemPtr owned = Item(4001, ItemType::Weapon, 1);
    hero.warriorGearSlot[1] = owned;
    // The counter is 0, so the next bag id would be 1, which is taken. The grant is refused and
    // the counter stays put.
    EXPECT_FALSE(profile.AddThisGameItem(Item(4002, ItemType::Weapon, 1)));
    EXPECT_EQ(hero.warriorGearSlot.at(1), owned);
    EXPECT_EQ(hero.lastMaxItemSlotId, 0);

    UserProfile heroless;
    EXPECT_FALSE(heroless.AddThisGameItem(Item(4001, ItemType::Weapon, 1)));
}

TEST(UserProfile, CopiesOwnTheirItemsAndRecords) {
    const UserProfile source = FullyPopulatedProfile();
    UserProfile copy = source;
    EXPECT_TRUE(SameValue(copy, source));
    auto& gear = copy.userWarriorMap.at(1).warriorGearSlot;
    // Stops here if the item were shared, before the write below could alter the source.
    ASSERT_NE(gear.at(1), source.userWarriorMap.at(1).warriorGearSlot.at(1));
    dynamic_cast<GameWeapon&>(*gear.at(1)).weaponAttack = -1;
    copy.saveResume->Area = 99;
    EXPECT_EQ(dynamic_cast<const GameWeapon&>(*source.userWarriorMap.at(1).warriorGearSlot.at(1)).weaponAttack, 1001);
    EXPECT_EQ(source.saveResume->Area, 3);
    // typeid of the dereferenced item gives its run-time class, so a copy cut down to the base
    // class would fail.
    EXPECT_EQ(typeid(*copy.userHeroMap.at(15001)), typeid(GameEquip));
}

TEST(UserProfile, IsTheViewThatContentRulesRead) {
    UserProfile profile = FullyPopulatedProfile();
    const ProfileView& view = profile;
    EXPECT_EQ(view.getUserCreateAccountTime(), profile.userCreateAccountTime);
    EXPECT_EQ(view.GetHeroMainLevel(15001), profile.userHeroMap.at(15001)->itemMainLevel);
    // The key is present but holds no item, and that must read as no level rather than be
    // dereferenced.
    EXPECT_EQ(view.GetHeroMainLevel(15002), std::nullopt) << "an empty entry";
    EXPECT_EQ(view.GetNormalAreaCount(), 2);
    EXPECT_EQ(view.GetDarkAreaCount(), 1);
    EXPECT_DOUBLE_EQ(view.GetAchievementProgress(QV_AchievementType::EquipAmount), 0.7);
    EXPECT_EQ(view.GetAchievementProgress(QV_AchievementType::WatchAdsAmount), 0.0);
    EXPECT_EQ(view.GetCurrentPassiveLv(QV_PassiveType::MaxHP), 3);
    EXPECT_EQ(view.GetCurrentPassiveLv(QV_PassiveType::RedHeart), 0);
}
