#pragma once
// The templates the battle skills place on the hero, made in code: the guarding shield pair, the
// element strikes that circle further out, and the element glows that wrap the hero's weapon.
#include <string>

enum class ElementType;

namespace satellite_templates {

inline constexpr const char* kShield = "QVProject/Satellite/SatelliteShield";
inline constexpr const char* kStrikePrefix = "QVProject/Satellite/SatelliteStrike_";
inline constexpr const char* kWeaponElementPrefix = "Prefabs/Weapon/Element_";

// The element's name in the strike templates' paths ("Fire", "Ice", "Light", "Poison"); empty
// for None.
std::string ElementName(ElementType element);
std::string StrikePath(ElementType element);

// Registers each of the templates that is not registered yet, so that a scene or a test may put
// its own in their place first.
void RegisterMissingTemplates();

}  // namespace satellite_templates
