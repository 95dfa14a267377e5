/*
 * Copies hero records, turns one into text and works out combat attributes from base ones. There
 * are two ways to copy: construction and assignment hand the work to CopySavedFields, while
 * copyFrom merges the source into a record that may already hold slots and bags. The merge demands
 * that the two records share no map key. The CommonUtil functions at the end read base attributes
 * and overwrite derived ones, so they have to run again after a base attribute changes.
 */
#include "data/profile/UserWarrior.h"

#include <cmath>
#include <stdexcept>

#include "data/profile/CommonUtil.h"
#include "data/profile/EnumNames.h"
#include "data/profile/NumberText.h"
#include "data/profile/RecordValues.h"

namespace {

// CharacterTypeName looks names up here, and toString depends on it, so a new CharacterType member
// needs its own row.
constexpr EnumName<CharacterType> kCharacterTypeNames[] = {
    {CharacterType::Hunter, "Hunter"},       {CharacterType::Assassin, "Assassin"},
    {CharacterType::Warrior, "Warrior"},     {CharacterType::Mercenary, "Mercenary"},
    {CharacterType::Survival, "Survival"},   {CharacterType::Scholar, "Scholar"},
};

// A copy of a bag item made as the class its itemType names and filled by that class's copy.
GameItemPtr CopyByItemType(const GameItemPtr& item) {
    // An empty bag entry stays empty: the copied bag keeps its key with a null item.
    if (!item) return nullptr;
    GameItemPtr copy = GameItem::MakeForItemType(item->itemType);
    copy->copyFrom(item.get());
    return copy;
}

// Values are not compared, so a key present on both sides counts even when it maps to the same
// value. If either map is empty the answer is false.
template <class M>
bool SharesAKey(const M& mine, const M& theirs) {
    for (const auto& entry : theirs) {
        if (mine.contains(entry.first)) return true;
    }
    return false;
}

}  // namespace

std::string CharacterTypeName(CharacterType type) {
    return NameOfEnum<CharacterType>(kCharacterTypeNames, type);
}

UserWarrior::UserWarrior(const UserWarrior& other) : AbstractContent(other) { CopySavedFields(*this, other); }

UserWarrior& UserWarrior::operator=(const UserWarrior& other) {
    // Assigning a record to itself is skipped, so CopySavedFields does not read from the record it
    // is writing.
    if (this != &other) {
        AbstractContent::operator=(other);
        CopySavedFields(*this, other);
    }
    return *this;
}

void UserWarrior::copyFrom(const IContent* copyTarget) {
    const auto* other = dynamic_cast<const UserWarrior*>(copyTarget);
    if (other == nullptr) return;
    // All five maps are tested before the first assignment because map insertion silently keeps an
    // existing entry, which would mix two records. If both item bags hold key 3, this throws while
    // warriorId still has its old value. Copying a record onto itself also throws once one of
    // these maps has an entry.
    if (SharesAKey(warriorWeaponSlot, other->warriorWeaponSlot) ||
        SharesAKey(warriorEquipSlot, other->warriorEquipSlot) ||
        SharesAKey(warriorItemSlot, other->warriorItemSlot) ||
        SharesAKey(warriorGearSlot, other->warriorGearSlot) || SharesAKey(combatSlot, other->combatSlot)) {
        throw std::invalid_argument("the hero record already holds a slot or bag key of the record it copies");
    }

    // Plain values are overwritten. allocatedLevelPoint, combatItemlevel and holdIsNewItem are not
    // part of this copy and keep what this record had.
    warriorId = other->warriorId;
    warriorRank = other->warriorRank;
    warriorLv = other->warriorLv;
    warriorPower = other->warriorPower;
    warriorCarryCoin = other->warriorCarryCoin;
    warriorCarryExp = other->warriorCarryExp;
    warriorCarrySoul = other->warriorCarrySoul;
    warriorMaxHp = other->warriorMaxHp;
    warriorMaxFp = other->warriorMaxFp;
    warriorCurrentHp = other->warriorCurrentHp;
    warriorVigor = other->warriorVigor;
    warriorStrength = other->warriorStrength;
    warriorStamina = other->warriorStamina;
    warriorResistance = other->warriorResistance;
    warriorAccuracy = other->warriorAccuracy;
    warriorIntelligence = other->warriorIntelligence;
    warriorSpeed = other->warriorSpeed;
    warriorAtk = other->warriorAtk;
    warriorDef = other->warriorDef;
    warriorCriticalChance = other->warriorCriticalChance;
    warriorCriticalDamage = other->warriorCriticalDamage;
    warriorHeightInCm = other->warriorHeightInCm;
    warriorWeightInKg = other->warriorWeightInKg;
    warriorBMI = other->warriorBMI;
    warriorCharacterType = other->warriorCharacterType;
    warriorBodyId = other->warriorBodyId;
    warriorCurrentWeapon = other->warriorCurrentWeapon;
    // Slots are added to those already present: {1: 10} taking over {2: 20} ends as {1: 10, 2:
    // 20}. For an exact match the target's maps must start empty.
    warriorWeaponSlot.insert(other->warriorWeaponSlot.begin(), other->warriorWeaponSlot.end());
    warriorEquipSlot.insert(other->warriorEquipSlot.begin(), other->warriorEquipSlot.end());
    warriorMaxItemSlot = other->warriorMaxItemSlot;
    for (const auto& [key, item] : other->warriorItemSlot) warriorItemSlot.emplace(key, CopyByItemType(item));
    warriorLastPosition = other->warriorLastPosition;
    lastMaxItemSlotId = other->lastMaxItemSlotId;
    for (const auto& [key, item] : other->warriorGearSlot) warriorGearSlot.emplace(key, CopyByItemType(item));
    iapShopSeed = other->iapShopSeed;
    iapShopPurchasedBit = other->iapShopPurchasedBit;
    combatSlot.insert(other->combatSlot.begin(), other->combatSlot.end());
}

// The slot maps and bags are left out, so two heroes who differ only in equipment give the same
// text. Values follow declaration order in runs of one type, since a braced list in a loop needs a
// single element type.
std::string UserWarrior::toString() const {
    std::string text;
    for (int value : {warriorId, warriorRank, warriorLv, warriorPower}) text += std::to_string(value);
    for (double value : {warriorCarryCoin, warriorCarryExp, warriorCarrySoul}) text += NumberText(value);
    for (float value : {warriorMaxHp, warriorMaxFp, warriorCurrentHp}) text += NumberText(value);
    for (int value : {warriorVigor, warriorStrength, warriorStamina, warriorResistance, warriorAccuracy,
                      warriorIntelligence}) {
        text += std::to_string(value);
    }
    for (float value : {warriorSpeed, warriorAtk, warriorDef, warriorCriticalChance, warriorCriticalDamage,
                        warriorHeightInCm, warriorWeightInKg, warriorBMI}) {
        text += NumberText(value);
    }
    text += CharacterTypeName(warriorCharacterType);
    for (int value : {warriorBodyId, warriorCurrentWeapon, warriorMaxItemSlot, warriorLastPosition, lastMaxItemSlotId}) {
        text += std::to_string(value);
    }
    return text;
}

// ---- CommonUtil: the hero record's derived attributes -------------------------------------

float CommonUtil::CalculateATK(const UserWarrior& warrior) {
    return static_cast<float>(warrior.warriorStrength * StrengthToAtk);
}

float CommonUtil::CalculateDEF(const UserWarrior& warrior) {
    return static_cast<float>(warrior.warriorResistance * ResistanceToDef);
}

float CommonUtil::CalculateHP(float bmi, float vigor) {
    (void)bmi;  // the body does not enter the hit points
    return std::ceil(static_cast<float>(ResistanceToDef) * vigor * static_cast<float>(DEF_TO_HP_Ratio)) + 50.0f;
}

// Reads strength, resistance, vigor and stamina, so call it after changing one of them. Maximum
// hit points become the plain vigor number, zero stamina still gives 100 for warriorMaxFp, and
// both critical values are fixed. warriorCurrentHp is not adjusted to the new maximum.
void CommonUtil::RefreshAllAttributeByAbility(UserWarrior& warrior) {
    warrior.warriorAtk = CalculateATK(warrior);
    warrior.warriorDef = CalculateDEF(warrior);
    warrior.warriorMaxHp = static_cast<float>(warrior.warriorVigor);
    warrior.warriorMaxFp = static_cast<float>(warrior.warriorStamina * StaminaToAP_ForPoint + 100);
    warrior.warriorCriticalChance = 5.0f;
    warrior.warriorCriticalDamage = 30.0f;
}
