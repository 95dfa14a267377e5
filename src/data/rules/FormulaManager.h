#pragma once
// Small helpers of the battle code: layers of a scene object and everything below it, positions
// on a circle, facing rotations and angles, coordinate replacement, an int sort, the melee test
// of a weapon type, the colour of a damage number, the raw damage of a hit, and a binary form of
// saved records.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/content/ItemEnums.h"
#include "platform/core/Math.h"
#include "data/rules/BattleRulesView.h"
#include "data/profile/AbstractContent.h"
#include "data/profile/UserSetting.h"

namespace eng {
class GameObject;
}

// The fixed binary schema of a record type for SerializeToByteArray and Deserialize: the name
// written in front of the record's own layout. Only a type with a schema can be written or read,
// and a reader builds only the type it is asked for.
template <class T>
struct ByteSchema;

template <>
struct ByteSchema<UserSetting> {
    static constexpr std::string_view name = "UserSetting";
};

class FormulaManager {
public:
    static constexpr int maxDodgeChance = 25;
    static constexpr float minDuration = 0.25f;
    static constexpr float maxReduceBuyCoin = 0.25f;
    static constexpr float maxSellCoinBonus = 0.15f;
    static constexpr float minSprintFpValue = 0.3f;
    static constexpr float basicDefenseFpValue = 15.0f;
    static constexpr float basicCriticalChanceValue = 15.0f;
    static constexpr float basicCriticalDamageValue = 30.0f;
    static constexpr float basicPistolDamage = 1.2f;
    static constexpr float basicRifleDamage = 0.3f;
    static constexpr float basicCritDefValue = 0.114f;

    // The object and every object below it, inactive ones included, move to the layer; objects on
    // layer 12 keep theirs unless mustChange.
    static void SetLayer(eng::GameObject* obj, int in_layer, bool mustChange);
    // By layer name; an unknown name is logged and changes nothing.
    static void SetLayer(eng::GameObject* obj, const std::string& in_layerName);

    // Point in_index of in_count spread evenly on a horizontal circle of radius in_space, index 0
    // on the +x side, going toward +z; a count of 1 (or less) gives the centre.
    static eng::Vector3 getCircleSpawnPosition(eng::Vector3 in_vector3, int in_index, int in_count, float in_space);
    // The same in the x-y plane.
    static eng::Vector3 getCircleSpawnPositionXY(eng::Vector3 in_vector3, int in_index, int in_count,
                                                 float in_length);
    // Facing the target about the vertical axis only: the height difference is ignored.
    static eng::Quaternion getLookAtTargetRotation(eng::Vector3 in_target, eng::Vector3 in_self);
    static eng::Quaternion getLookAtTargetRotationNonFixedY(eng::Vector3 in_target, eng::Vector3 in_self);
    // Degrees from -180 to 180.
    static float getAngle(eng::Vector2 aPos, eng::Vector2 bPos);
    // A heading from 0 to 360 measured from +z toward +x.
    static float getAngleBetweenTwoPosition(eng::Vector3 in_aPos, eng::Vector3 in_bPos);
    static eng::Vector3 FixedPositionY(eng::Vector3 in_vector3, float in_posY);
    static eng::Vector3 FixedPositionXZ(eng::Vector3 in_vector3, eng::Vector3 in_posXZ);
    // A new sorted list; the argument is not changed.
    static std::vector<int> SortIntListInOrder(const std::vector<int>& List_int);
    static bool IsMeleeWeapon(WeaponType in_type) { return !IsRangedWeaponType(in_type); }
    // isPlayer: the unit that takes the damage is the hero.
    static eng::Color DamageColor(DamageType in_type, bool isPlayer);

    // The attacker's current attack times its damage power, truncated, at least 1; the defender
    // does not enter. With no attacker the hit is logged and deals 1.
    static int CalculateRealDamageByValue(const CombatUnitView* in_attacker, const CombatUnitView* in_defender);
    static int CalculateRealDamageByValue_Shoot(const CombatUnitView* in_attacker,
                                                const CombatUnitView* in_defender);

    // The schema name, then the record's own layout; nothing for no record.
    template <class T>
    static std::unique_ptr<std::vector<uint8_t>> SerializeToByteArray(const T* obj);
    // A new T read from bytes written for T; nothing (logged) for no bytes, bytes of another
    // schema, or bytes that are short, damaged or too long for the record.
    template <class T>
    static std::shared_ptr<T> Deserialize(const std::vector<uint8_t>* byteArray);

private:
    static void LogRefusedBytes(std::string_view schema, std::string_view why);
};

template <class T>
std::unique_ptr<std::vector<uint8_t>> FormulaManager::SerializeToByteArray(const T* obj) {
    static_assert(std::is_base_of_v<IContent, T>, "only saved records have a binary layout");
    if (obj == nullptr) return nullptr;
    BinaryWriter writer;
    AbstractContent::putString(std::string(ByteSchema<T>::name), writer);
    obj->serialize(writer);
    return std::make_unique<std::vector<uint8_t>>(writer.TakeBytes());
}

template <class T>
std::shared_ptr<T> FormulaManager::Deserialize(const std::vector<uint8_t>* byteArray) {
    static_assert(std::is_base_of_v<IContent, T>, "only saved records have a binary layout");
    if (byteArray == nullptr) return nullptr;
    BinaryReader reader(*byteArray);
    const std::string schema = reader.ReadString();
    if (reader.failed() || schema != ByteSchema<T>::name) {
        LogRefusedBytes(ByteSchema<T>::name, "they were written for another record type");
        return nullptr;
    }
    auto record = std::make_shared<T>();
    record->deserialize(reader);
    if (reader.failed() || reader.remaining() != 0) {
        LogRefusedBytes(ByteSchema<T>::name, "their length does not fit the record");
        return nullptr;
    }
    return record;
}
