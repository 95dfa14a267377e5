/*
 * Helps battle code re-layer object trees, place and turn units, and pick the colour and raw value
 * of a damage number. Pairs of public functions share a local one: both SetLayer forms end in
 * SetLayerBelow, both circle positions in CirclePoint, and both damage calculations in RawDamage.
 * No state is kept between calls; positions, rotations and lists come back as new values, and only
 * the layers of scene objects are changed in place.
 */
#include "data/rules/FormulaManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {

// Layer 12 holds parts of a unit that keep their own layer when the unit is re-layered.
constexpr int kKeptLayer = 12;
constexpr float kDegreesToRadians = 0.017453292f;

// Walks the tree depth first. Without mustChange an object on layer 12 is left alone, but its
// children are still visited, so an ordinary object below a kept one does move.
void SetLayerBelow(eng::GameObject& obj, int layer, bool mustChange) {
    if (mustChange || (obj.layer() != layer && obj.layer() != kKeptLayer)) obj.set_layer(layer);
    for (eng::Transform* child : obj.transform()->children()) SetLayerBelow(*child->gameObject(), layer, mustChange);
}

// The cosine and sine of point `index` of `count` on a circle.
bool CirclePoint(int index, int count, float& c, float& s) {
    // A lone point has no direction, and this test also keeps a count of 0 out of the division
    // below. The callers then return the centre and ignore c and s.
    if (count <= 1) return false;
    // With a count of 4 the step is 90 degrees, so index 1 gives a cosine of about 0 and a sine of
    // 1.
    const float step = 360.0f / static_cast<float>(count) * kDegreesToRadians;
    const float angle = step * static_cast<float>(index);
    c = std::cos(angle);
    s = std::sin(angle);
    return true;
}

// The attack getter comes in as a member pointer, so hits and shots share the null check, the
// truncation and the floor of 1.
int RawDamage(const CombatUnitView* attacker, float (CombatUnitView::*attack)() const, const char* what) {
    if (attacker == nullptr) {
        eng::Log::ErrorF("FormulaManager: a {0} without an attacker has no raw damage; it deals 1", what);
        return 1;
    }
    // The cast drops the fraction before the floor applies: 10 times 1.55 gives 15, while 0.4
    // becomes 0 and then 1.
    return std::max(1, static_cast<int>((attacker->*attack)() * attacker->damagePower()));
}

}  // namespace

void FormulaManager::SetLayer(eng::GameObject* obj, int in_layer, bool mustChange) {
    if (obj == nullptr) return;
    SetLayerBelow(*obj, in_layer, mustChange);
}

void FormulaManager::SetLayer(eng::GameObject* obj, const std::string& in_layerName) {
    const int layer = eng::LayerMask::NameToLayer(in_layerName);
    if (layer < 0) {
        // Returning here keeps a negative layer away from the objects. obj may be null at this
        // point, hence the placeholder name.
        eng::Log::ErrorF("FormulaManager: there is no layer named \"{0}\"; '{1}' keeps its layers", in_layerName,
                         obj ? obj->name() : std::string("(none)"));
        return;
    }
    SetLayer(obj, layer, false);
}

eng::Vector3 FormulaManager::getCircleSpawnPosition(eng::Vector3 in_vector3, int in_index, int in_count,
                                                    float in_space) {
    float c = 0;
    float s = 0;
    if (!CirclePoint(in_index, in_count, c, s)) return in_vector3;
    return {in_vector3.x + c * in_space, in_vector3.y, in_vector3.z + s * in_space};
}

eng::Vector3 FormulaManager::getCircleSpawnPositionXY(eng::Vector3 in_vector3, int in_index, int in_count,
                                                      float in_length) {
    float c = 0;
    float s = 0;
    if (!CirclePoint(in_index, in_count, c, s)) return in_vector3;
    return {in_vector3.x + c * in_length, in_vector3.y + s * in_length, in_vector3.z};
}

eng::Quaternion FormulaManager::getLookAtTargetRotation(eng::Vector3 in_target, eng::Vector3 in_self) {
    // Zeroing y keeps the direction horizontal, so a unit does not tilt toward a target standing
    // higher or lower.
    return eng::Quaternion::LookRotation({in_target.x - in_self.x, 0.0f, in_target.z - in_self.z});
}

eng::Quaternion FormulaManager::getLookAtTargetRotationNonFixedY(eng::Vector3 in_target, eng::Vector3 in_self) {
    return eng::Quaternion::LookRotation(in_target - in_self);
}

float FormulaManager::getAngle(eng::Vector2 aPos, eng::Vector2 bPos) {
    return std::atan2(bPos.y - aPos.y, bPos.x - aPos.x) * 180.0f / 3.1415927f;
}

float FormulaManager::getAngleBetweenTwoPosition(eng::Vector3 in_aPos, eng::Vector3 in_bPos) {
    const eng::Vector3 direction = in_bPos - in_aPos;
    const float u = eng::Vector3::Angle(direction, eng::Vector3::forward());
    // Vector3::Angle is unsigned, from 0 to 180, so the sign of x tells the two sides apart: a
    // direction along -x measures 90 and is returned as 270.
    return direction.x < 0.0f ? 360.0f - u : u;
}

eng::Vector3 FormulaManager::FixedPositionY(eng::Vector3 in_vector3, float in_posY) {
    return {in_vector3.x, in_posY, in_vector3.z};
}

eng::Vector3 FormulaManager::FixedPositionXZ(eng::Vector3 in_vector3, eng::Vector3 in_posXZ) {
    return {in_posXZ.x, in_vector3.y, in_posXZ.z};
}

std::vector<int> FormulaManager::SortIntListInOrder(const std::vector<int>& List_int) {
    std::vector<int> sorted = List_int;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

eng::Color FormulaManager::DamageColor(DamageType in_type, bool isPlayer) {
    const eng::Color red = eng::Color::red();
    const eng::Color gray = eng::Color::gray();
    // Healing is green whoever receives it, and returns before the rule colours are fetched.
    if (in_type == DamageType::Healing) return eng::Color::green();
    const DamageTextColors colors = BattleRulesView::Colors();
    switch (in_type) {
        case DamageType::Critical: return isPlayer ? red : colors.criticalDamageColor;
        case DamageType::Skill: return isPlayer ? red : colors.skillDamageColor;
        case DamageType::Miss: return isPlayer ? gray : colors.missDamageColor;
        case DamageType::Burning:
        case DamageType::Element_Fire: return colors.BurningDamageColor;
        case DamageType::Fristbite:
        case DamageType::Element_Ice: return colors.FristbiteDamageColor;
        case DamageType::Electrified:
        case DamageType::Element_Light: return colors.ElectrifiedDamageColor;
        case DamageType::Poisoned: return colors.PoisonedDamageColor;
        case DamageType::Bleeding: return red;
        case DamageType::Burning_Blue: return colors.BurningBlueDamageColor;
        case DamageType::Defense: return isPlayer ? red : colors.defenseDamageColor;
        case DamageType::Block: return gray;
        case DamageType::HeadShot: return isPlayer ? red : colors.normalDamageColor;
        default: return isPlayer ? colors.enemyAttackDamageColor : colors.normalDamageColor;
    }
}

int FormulaManager::CalculateRealDamageByValue(const CombatUnitView* in_attacker, const CombatUnitView*) {
    return RawDamage(in_attacker, &CombatUnitView::currentAttack, "hit");
}

int FormulaManager::CalculateRealDamageByValue_Shoot(const CombatUnitView* in_attacker, const CombatUnitView*) {
    return RawDamage(in_attacker, &CombatUnitView::currentShootAttack, "shot");
}

void FormulaManager::LogRefusedBytes(std::string_view schema, std::string_view why) {
    eng::Log::ErrorF("FormulaManager: the bytes are not read as a {0}: {1}", schema, why);
}
