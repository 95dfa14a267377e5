#pragma once
// Puts an element's glow over a weapon model.
class WeaponHandler;
enum class ElementType;

class WeaponEffectManager {
public:
    static constexpr const char* kTemplatePrefix = "Prefabs/WeaponEffect/Element_";
    // Fire, ice and light only; the glow becomes the weapon's `visualEffect`.
    static void AddEffect(WeaponHandler* weapon, ElementType element);
};
