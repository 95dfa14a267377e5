/*
 * Keeps a fighter's state in public fields, with accessors that read and write the same storage.
 * The field list below the class names what is saved, and a compile-time count guards that list.
 * Construction and assignment from another record duplicate the saved state, while copyFrom merges
 * a source into this record under stricter rules. A new field therefore has to be considered in
 * three places: the declaration, the list with its count, and the hand-written copyFrom.
 */
#pragma once
// A fighter's base record: for the player, the hero record under key 1 of the profile's
// userWarriorMap with the base attributes, the item and gear bags and the equipped slots; the
// enemy spawner and the hero body generator build such records too.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/content/GameItem.h"
#include "data/content/ItemEnums.h"
#include "data/profile/AbstractContent.h"
#include "data/profile/RecordFields.h"

// Hunter is what a new record starts with. warriorCharacterType is a saved field, so renumbering
// or renaming members can change what stored records mean.
enum class CharacterType { Hunter = 0, Assassin = 1, Warrior = 2, Mercenary = 3, Survival = 4, Scholar = 5 };

std::string CharacterTypeName(CharacterType type);

// Setters store whatever they are given, without range checks, and do not recompute anything.
// After a change to a base attribute the derived fields stay stale until
// CommonUtil::RefreshAllAttributeByAbility runs on the record.
class UserWarrior : public AbstractContent {
public:
    int warriorId = 0;
    int warriorRank = 0;
    int warriorLv = 0;
    int warriorPower = 0;
    // The three carried amounts are doubles, unlike the int fields around them: they can hold
    // fractions and totals beyond the int range, with whole numbers exact up to 2^53.
    double warriorCarryCoin = 0;
    double warriorCarryExp = 0;
    double warriorCarrySoul = 0;
    // Both maximums stay 0 on a new record until RefreshAllAttributeByAbility derives them from
    // vigor and stamina.
    float warriorMaxHp = 0;
    float warriorMaxFp = 0;
    // Stored independently of warriorMaxHp; neither the setters nor the attribute refresh keeps it
    // at or below that maximum.
    float warriorCurrentHp = 0;
    // The six base attributes start at 5 rather than 0. Vigor, strength, stamina and resistance
    // feed the attribute refresh; accuracy and intelligence do not enter it.
    int warriorVigor = 5;
    int warriorStrength = 5;
    int warriorStamina = 5;
    int warriorResistance = 5;
    int warriorAccuracy = 5;
    int warriorIntelligence = 5;
    float warriorSpeed = 0;
    // Attack and defence are derived from strength and resistance, so a value set by hand is lost
    // at the next attribute refresh.
    float warriorAtk = 0;
    float warriorDef = 0;
    // The attribute refresh sets these two to the constants 5 and 30 whatever the base attributes
    // are.
    float warriorCriticalChance = 0;
    float warriorCriticalDamage = 0;
    float warriorHeightInCm = 0;
    float warriorWeightInKg = 0;
    // A stored number, not computed on reading: setting height or weight leaves it as it was, so
    // the caller has to update it too.
    float warriorBMI = 0;
    CharacterType warriorCharacterType = CharacterType::Hunter;
    int warriorBodyId = 0;
    int warriorCurrentWeapon = 0;
    std::map<int, int> warriorWeaponSlot;
    // Keyed by slot numbers: the equipment-slot numbers (1-7, 100) and CombatItem (28) share
    // this map, so it holds keys that are no EquipmentType member.
    std::map<EquipmentType, int> warriorEquipSlot;
    // Nothing in this class ties this number to the size of warriorItemSlot; adding to the bag
    // does not check it.
    int warriorMaxItemSlot = 0;
    // An entry may hold a null item, so test the pointer as well as the key. This bag and
    // warriorGearSlot hold item objects, which is why the copying code treats them differently
    // from the int maps.
    std::map<int, GameItemPtr> warriorItemSlot;
    int warriorLastPosition = 0;
    int lastMaxItemSlotId = 0;
    std::map<int, GameItemPtr> warriorGearSlot;
    // Saved with the record, but copyFrom leaves this field, combatItemlevel and holdIsNewItem
    // untouched.
    int allocatedLevelPoint = 0;
    int combatItemlevel = 1;
    int iapShopSeed = 0;
    int iapShopPurchasedBit = 0;
    // One of the five maps copyFrom checks for shared keys, together with the weapon and equipment
    // slots and the two bags.
    std::map<int, int> combatSlot;
    std::vector<int> holdIsNewItem;

    UserWarrior() = default;
    // Copies own their items: a copy's bags hold copies of the items, never the same objects.
    UserWarrior(const UserWarrior& other);
    // Makes no key check of its own, so unlike copyFrom it does not refuse a target that already
    // holds the same slot keys.
    UserWarrior& operator=(const UserWarrior& other);
    // The moves are spelled out because the declared copy operations and destructor suppress the
    // implicit ones. Moving hands over the maps with the item objects in them, without cloning
    // items.
    UserWarrior(UserWarrior&&) = default;
    UserWarrior& operator=(UserWarrior&&) = default;
    ~UserWarrior() override = default;

    int getWarriorId() const { return warriorId; }
    void setWarriorId(int value) { warriorId = value; }
    int getWarriorRank() const { return warriorRank; }
    void setWarriorRank(int value) { warriorRank = value; }
    int getWarriorLv() const { return warriorLv; }
    void setWarriorLv(int value) { warriorLv = value; }
    int getWarriorPower() const { return warriorPower; }
    void setWarriorPower(int value) { warriorPower = value; }
    double getWarriorCarryCoin() const { return warriorCarryCoin; }
    void setWarriorCarryCoin(double value) { warriorCarryCoin = value; }
    double getWarriorCarryExp() const { return warriorCarryExp; }
    void setWarriorCarryExp(double value) { warriorCarryExp = value; }
    double getWarriorCarrySoul() const { return warriorCarrySoul; }
    void setWarriorCarrySoul(double value) { warriorCarrySoul = value; }
    float getWarriorMaxHp() const { return warriorMaxHp; }
    void setWarriorMaxHp(float value) { warriorMaxHp = value; }
    float getWarriorMaxFp() const { return warriorMaxFp; }
    void setWarriorMaxFp(float value) { warriorMaxFp = value; }
    float getWarriorCurrentHp() const { return warriorCurrentHp; }
    void setWarriorCurrentHp(float value) { warriorCurrentHp = value; }
    int getWarriorVigor() const { return warriorVigor; }
    void setWarriorVigor(int value) { warriorVigor = value; }
    int getWarriorStrength() const { return warriorStrength; }
    void setWarriorStrength(int value) { warriorStrength = value; }
    int getWarriorStamina() const { return warriorStamina; }
    void setWarriorStamina(int value) { warriorStamina = value; }
    int getWarriorResistance() const { return warriorResistance; }
    void setWarriorResistance(int value) { warriorResistance = value; }
    int getWarriorAccuracy() const { return warriorAccuracy; }
    void setWarriorAccuracy(int value) { warriorAccuracy = value; }
    int getWarriorIntelligence() const { return warriorIntelligence; }
    void setWarriorIntelligence(int value) { warriorIntelligence = value; }
    float getWarriorSpeed() const { return warriorSpeed; }
    void setWarriorSpeed(float value) { warriorSpeed = value; }
    float getWarriorAtk() const { return warriorAtk; }
    void setWarriorAtk(float value) { warriorAtk = value; }
    float getWarriorDef() const { return warriorDef; }
    void setWarriorDef(float value) { warriorDef = value; }
    float getWarriorCriticalChance() const { return warriorCriticalChance; }
    void setWarriorCriticalChance(float value) { warriorCriticalChance = value; }
    float getWarriorCriticalDamage() const { return warriorCriticalDamage; }
    void setWarriorCriticalDamage(float value) { warriorCriticalDamage = value; }
    float getWarriorHeightInCm() const { return warriorHeightInCm; }
    void setWarriorHeightInCm(float value) { warriorHeightInCm = value; }
    float getWarriorWeightInKg() const { return warriorWeightInKg; }
    void setWarriorWeightInKg(float value) { warriorWeightInKg = value; }
    float getWarriorBMI() const { return warriorBMI; }
    void setWarriorBMI(float value) { warriorBMI = value; }
    CharacterType getWarriorCharacterType() const { return warriorCharacterType; }
    void setWarriorCharacterType(CharacterType value) { warriorCharacterType = value; }
    int getWarriorBodyId() const { return warriorBodyId; }
    void setWarriorBodyId(int value) { warriorBodyId = value; }
    int getWarriorCurrentWeapon() const { return warriorCurrentWeapon; }
    void setWarriorCurrentWeapon(int value) { warriorCurrentWeapon = value; }
    // The map getters return the live map, so edits through the reference change this record
    // directly. They are not const; code holding a const record has to read the public field
    // instead.
    std::map<int, int>& getWarriorWeaponSlot() { return warriorWeaponSlot; }
    void setWarriorWeaponSlot(std::map<int, int> value) { warriorWeaponSlot = std::move(value); }
    std::map<EquipmentType, int>& getWarriorEquipSlot() { return warriorEquipSlot; }
    void setWarriorEquipSlot(std::map<EquipmentType, int> value) { warriorEquipSlot = std::move(value); }
    int getWarriorMaxItemSlot() const { return warriorMaxItemSlot; }
    void setWarriorMaxItemSlot(int value) { warriorMaxItemSlot = value; }
    std::map<int, GameItemPtr>& getWarriorItemSlot() { return warriorItemSlot; }
    // Replaces the whole bag, dropping the previous entries. The items are stored as the pointers
    // passed in and are not cloned, unlike in copyFrom.
    void setWarriorItemSlot(std::map<int, GameItemPtr> value) { warriorItemSlot = std::move(value); }
    int getWarriorLastPosition() const { return warriorLastPosition; }
    void setWarriorLastPosition(int value) { warriorLastPosition = value; }
    int getLastMaxItemSlotId() const { return lastMaxItemSlotId; }
    void setLastMaxItemSlotId(int value) { lastMaxItemSlotId = value; }
    std::map<int, GameItemPtr>& getWarriorGearSlot() { return warriorGearSlot; }
    void setWarriorGearSlot(std::map<int, GameItemPtr> value) { warriorGearSlot = std::move(value); }
    std::map<int, int>& getCombatSlot() { return combatSlot; }
    int getIapShopSeed() const { return iapShopSeed; }
    void setIapShopSeed(int value) { iapShopSeed = value; }
    // This accessor pair works on iapShopPurchasedBit, so a write through setIapShopSeedLv changes
    // that saved field and leaves iapShopSeed alone.
    int getIapShopSeedLv() const { return iapShopPurchasedBit; }
    void setIapShopSeedLv(int value) { iapShopPurchasedBit = value; }

    // Takes over another hero record: its values, copies of its bag items (each made as the
    // class its itemType names), and its slot entries added to this record's. Nothing happens for
    // a source that is no hero record. A slot or bag key that this record already holds makes
    // the copy fail (std::invalid_argument) before anything is changed.
    void copyFrom(const IContent* copyTarget) override;

    std::string toString() const;
};

template <>
struct RecordFields<UserWarrior> {
    // Lists all data members of the class in declaration order. A member added to the class but
    // not here is missing from the saved fields.
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(UserWarrior, warriorId),
        SAVED_FIELD(UserWarrior, warriorRank),
        SAVED_FIELD(UserWarrior, warriorLv),
        SAVED_FIELD(UserWarrior, warriorPower),
        SAVED_FIELD(UserWarrior, warriorCarryCoin),
        SAVED_FIELD(UserWarrior, warriorCarryExp),
        SAVED_FIELD(UserWarrior, warriorCarrySoul),
        SAVED_FIELD(UserWarrior, warriorMaxHp),
        SAVED_FIELD(UserWarrior, warriorMaxFp),
        SAVED_FIELD(UserWarrior, warriorCurrentHp),
        SAVED_FIELD(UserWarrior, warriorVigor),
        SAVED_FIELD(UserWarrior, warriorStrength),
        SAVED_FIELD(UserWarrior, warriorStamina),
        SAVED_FIELD(UserWarrior, warriorResistance),
        SAVED_FIELD(UserWarrior, warriorAccuracy),
        SAVED_FIELD(UserWarrior, warriorIntelligence),
        SAVED_FIELD(UserWarrior, warriorSpeed),
        SAVED_FIELD(UserWarrior, warriorAtk),
        SAVED_FIELD(UserWarrior, warriorDef),
        SAVED_FIELD(UserWarrior, warriorCriticalChance),
        SAVED_FIELD(UserWarrior, warriorCriticalDamage),
        SAVED_FIELD(UserWarrior, warriorHeightInCm),
        SAVED_FIELD(UserWarrior, warriorWeightInKg),
        SAVED_FIELD(UserWarrior, warriorBMI),
        SAVED_FIELD(UserWarrior, warriorCharacterType),
        SAVED_FIELD(UserWarrior, warriorBodyId),
        SAVED_FIELD(UserWarrior, warriorCurrentWeapon),
        SAVED_FIELD(UserWarrior, warriorWeaponSlot),
        SAVED_FIELD(UserWarrior, warriorEquipSlot),
        SAVED_FIELD(UserWarrior, warriorMaxItemSlot),
        SAVED_FIELD(UserWarrior, warriorItemSlot),
        SAVED_FIELD(UserWarrior, warriorLastPosition),
        SAVED_FIELD(UserWarrior, lastMaxItemSlotId),
        SAVED_FIELD(UserWarrior, warriorGearSlot),
        SAVED_FIELD(UserWarrior, allocatedLevelPoint),
        SAVED_FIELD(UserWarrior, combatItemlevel),
        SAVED_FIELD(UserWarrior, iapShopSeed),
        SAVED_FIELD(UserWarrior, iapShopPurchasedBit),
        SAVED_FIELD(UserWarrior, combatSlot),
        SAVED_FIELD(UserWarrior, holdIsNewItem),
    };
};
// Counts list entries, not class members: adding or removing an entry stops the build until the
// number is changed, but a new member that was never listed goes unnoticed.
static_assert(FieldCount<UserWarrior>() == 40, "the hero record saves 40 fields");
