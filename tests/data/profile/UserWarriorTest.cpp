/*
 * Checks how hero and setting records are copied, compared and written as bytes, and how a hero's
 * combat values follow from its base attributes. Two ways of copying are set against each other:
 * copyFrom fills a record through a base pointer, carries only some fields and refuses a slot
 * already in use, while plain copy and assignment take the whole value. In both cases the copy
 * must own its items, which the tests show by comparing pointers or by changing the copy and
 * reading the source.
 */
#include "data/profile/UserWarrior.h"

#include <gtest/gtest.h>

#include "data/content/GameEquip.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/RecordValues.h"
#include "data/profile/UserSetting.h"

namespace {

// Fills fields that copyFrom carries as well as three it does not: allocatedLevelPoint,
// combatItemlevel and holdIsNewItem. Each call makes new items, so two heroes built here share
// nothing.
UserWarrior HeroWithAWeapon() {
    UserWarrior hero;
    hero.warriorLv = 12;
    hero.warriorCharacterType = CharacterType::Assassin;
    hero.warriorWeaponSlot = {{0, 1}};
    hero.warriorEquipSlot = {{static_cast<EquipmentType>(100), 15001}};
    auto weapon = std::make_shared<GameWeapon>(4001, WeaponType::Gun);
    weapon->itemType = ItemType::Weapon;
    weapon->weaponAttack = 40;
    weapon->bagId = 1;
    hero.warriorGearSlot[1] = weapon;
    hero.warriorItemSlot[10002] = std::make_shared<GameItem>();
    hero.combatSlot = {{0, 3}};
    hero.allocatedLevelPoint = 4;
    hero.combatItemlevel = 6;
    hero.holdIsNewItem = {1};
    return hero;
}

}  // namespace

TEST(UserWarrior, FreshRecordHoldsTheBaseAttributes) {
    const UserWarrior hero;
    for (int value : {hero.warriorVigor, hero.warriorStrength, hero.warriorStamina, hero.warriorResistance,
                      hero.warriorAccuracy, hero.warriorIntelligence}) {
        EXPECT_EQ(value, 5);
    }
    EXPECT_EQ(hero.combatItemlevel, 1);
    // Derived values start at 0 even though the base attributes are 5; they are not worked out on
    // construction.
    EXPECT_EQ(hero.warriorMaxHp, 0.0f);
    EXPECT_EQ(hero.warriorCharacterType, CharacterType::Hunter);
}

TEST(UserWarrior, CopyFromMakesItsOwnItems) {
    const UserWarrior source = HeroWithAWeapon();
    UserWarrior copy;
    copy.copyFrom(&source);
    EXPECT_EQ(copy.warriorLv, 12);
    EXPECT_EQ(copy.warriorCharacterType, CharacterType::Assassin);
    EXPECT_EQ(copy.warriorEquipSlot.at(static_cast<EquipmentType>(100)), 15001);
    // A null result would mean the gear was copied as a plain item and lost its weapon fields.
    auto* weapon = dynamic_cast<GameWeapon*>(copy.warriorGearSlot.at(1).get());
    ASSERT_NE(weapon, nullptr);
    EXPECT_NE(weapon, source.warriorGearSlot.at(1).get());
    EXPECT_EQ(weapon->weaponAttack, 40);
    weapon->weaponAttack = 1;
    EXPECT_EQ(dynamic_cast<GameWeapon&>(*source.warriorGearSlot.at(1)).weaponAttack, 40);
    EXPECT_EQ(copy.combatSlot.at(0), 3);
    // these stay the copy's own
    EXPECT_EQ(copy.allocatedLevelPoint, 0);
    // The source holds 6 here, so 1 is the copy's own starting value.
    EXPECT_EQ(copy.combatItemlevel, 1);
    EXPECT_TRUE(copy.holdIsNewItem.empty());
}

TEST(UserWarrior, CopyFromOntoATakenSlotFailsAndChangesNothing) {
    const UserWarrior source = HeroWithAWeapon();
    UserWarrior target;
    target.warriorLv = 2;
    target.warriorWeaponSlot = {{0, 9}};
    // Both records use weapon slot 0, so the copy cannot be made. The conflict has to be found
    // before the first write: the level stays 2 instead of becoming 12, and no gear arrives.
    EXPECT_THROW(target.copyFrom(&source), std::invalid_argument);
    EXPECT_EQ(target.warriorLv, 2);
    EXPECT_EQ(target.warriorWeaponSlot, (std::map<int, int>{{0, 9}}));
    EXPECT_TRUE(target.warriorGearSlot.empty());
}

TEST(UserWarrior, CopyFromAnotherKindOfRecordChangesNothing) {
    const UserWarrior source = HeroWithAWeapon();
    UserSetting setting(1, 2);
    // A record of another class, like a null one, is ignored without an exception, so a caller
    // gets no sign that nothing was copied.
    setting.copyFrom(&source);
    EXPECT_EQ(setting.getId(), 1);
    UserWarrior hero;
    hero.copyFrom(&setting);
    hero.copyFrom(nullptr);
    EXPECT_TRUE(SameValue(hero, UserWarrior()));
}

TEST(UserWarrior, CopiesOwnTheirItems) {
    const UserWarrior source = HeroWithAWeapon();
    UserWarrior copy = source;
    EXPECT_TRUE(SameValue(copy, source));
    EXPECT_NE(copy.warriorGearSlot.at(1), source.warriorGearSlot.at(1));
    // Assignment replaces the maps instead of merging them, so the taken weapon slot 0 that makes
    // copyFrom throw is no obstacle here.
    copy = HeroWithAWeapon();
    EXPECT_EQ(copy.warriorGearSlot.size(), 1u);
}

TEST(UserSetting, BinaryLayoutRoundTrips) {
    UserSetting setting(3, -2, 0.5, std::string(), -7);
    BinaryWriter writer;
    setting.serialize(writer);
    // Two 4-byte integers, an 8-byte double and an 8-byte integer make 24; the other 4 bytes
    // belong to the string, which is empty.
    ASSERT_EQ(writer.bytes().size(), 28u);
    EXPECT_EQ(writer.bytes()[0], 3);
    // -2 is FFFFFFFE in hexadecimal, so finding FE first shows that the low byte is written first.
    EXPECT_EQ(writer.bytes()[4], 0xFE);

    UserSetting withText(1, 1, 1.25, std::string("ab\xE2\x82\xAC"), 1LL << 40);
    BinaryWriter textWriter;
    withText.serialize(textWriter);
    // The euro sign takes three bytes in UTF-8, so the text adds 5 bytes to the 28.
    EXPECT_EQ(textWriter.bytes().size(), 33u);
    for (const UserSetting* original : {&setting, &withText}) {
        BinaryWriter w;
        original->serialize(w);
        BinaryReader reader(w.bytes());
        UserSetting back;
        back.deserialize(reader);
        EXPECT_FALSE(reader.failed());
        EXPECT_TRUE(SameValue(back, *original));
    }

    UserSetting none(1, 1, 0, std::nullopt);
    BinaryWriter noneWriter;
    // An absent string cannot be written, unlike an empty one, although the getter returns "" for
    // both.
    EXPECT_THROW(none.serialize(noneWriter), std::invalid_argument);
    EXPECT_EQ(none.getStringValue(), "");
}

TEST(UserSetting, CopyFromTakesTheValuesButNotTheIdentifier) {
    UserSetting source(5, 6, 7.5, std::string("x"), 8);
    Guid guid;
    guid.bytes[0] = 1;
    source.setUUID(guid);
    UserSetting copy;
    copy.copyFrom(&source);
    // Passes although the identifiers differ, so SameValue does not look at them and the next line
    // has to.
    EXPECT_TRUE(SameValue(copy, source));
    EXPECT_TRUE(copy.getUUID().IsEmpty());
    auto made = source.NewInstance();
    // NewInstance gives a default record of the same class, not a clone of the source.
    EXPECT_TRUE(SameValue(dynamic_cast<UserSetting&>(*made), UserSetting()));
    // The values are joined with no separator: 5, 6, 7.5, x, 8.
    EXPECT_EQ(source.toString(), "567.5x8");
}

TEST(CommonUtil, RefreshAllAttributeByAbilityDerivesFromTheBaseAttributes) {
    UserWarrior hero;
    // Four attributes move off their starting 5 to values that differ from one another, so a
    // result taken from the wrong one shows; accuracy and intelligence stay at 5.
    hero.warriorStrength = 7;
    hero.warriorResistance = 4;
    hero.warriorVigor = 120;
    hero.warriorStamina = 10;
    CommonUtil::RefreshAllAttributeByAbility(hero);
    EXPECT_EQ(hero.warriorAtk, 7.0f);
    EXPECT_EQ(hero.warriorDef, 20.0f);
    EXPECT_EQ(hero.warriorMaxHp, 120.0f);
    EXPECT_EQ(hero.warriorMaxFp, 130.0f);
    EXPECT_EQ(hero.warriorCriticalChance, 5.0f);
    EXPECT_EQ(hero.warriorCriticalDamage, 30.0f);
    EXPECT_EQ(CommonUtil::CalculateHP(99.0f, 3.1f), 81.0f);
}
