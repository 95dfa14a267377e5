#pragma once
// Our own looks for the effect pool: the text, notice and reward templates under
// "Prefabs/Effects/", and plain particle bursts for effect names that no other code registered.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
}

namespace effect_templates {

inline constexpr const char* kTextDamage = "Prefabs/Effects/Text_Damage";
inline constexpr const char* kTextDamage2D = "Prefabs/Effects/Text_Damage2D";
inline constexpr const char* kTextNotice = "Prefabs/Effects/Text_Notice";
inline constexpr const char* kTextReward = "Prefabs/Effects/Text_Reward";

// Font size of a damage number as loaded; callers scale the object, not the font.
inline constexpr float kDamageFontSize = 40.0f;

// The particle settings of one effect look.
struct EffectLook {
    eng::Color color;
    int count = 12;          // burst at the start
    float lifetime = 0.6f;   // seconds each particle lives
    float speed = 3.0f;
    float size = 0.25f;
    float rate = 0.0f;       // particles a second after the burst (for lingering effects)
    // a blow's spark opens with a short white flash this wide where it lands; 0: none
    float flashSize = 0.0f;
};

// The flash of a blow: seen for a few frames only.
inline constexpr float kFlashSeconds = 0.08f;

// The look an effect name gets: an exact entry of the catalogue, else one chosen by the words in
// the name (blood, fire, ice, light, poison, heal, explosion), else a plain spark.
EffectLook LookForEffect(const std::string& name);

// Registers the four text templates (once per process).
void RegisterTextTemplates();
// Registers the hero's and the other fighters' hp bars where nothing else did.
void RegisterHpBarTemplates();
inline constexpr const char* kHeroHpBar = "Prefabs/UIShare/HpBar_Player";
inline constexpr const char* kOtherHpBar = "Prefabs/UIShare/HpBar";
// Registers a plain particle template at `path` for the effect `name` when nothing did.
void EnsureEffectTemplate(const std::string& path, const std::string& name);

// Gives a status shown on a fighter (burning, frostbite, poison and the rest, the object named
// after it) the look of its name, lingering around the fighter's body until the status goes.
void DressStatusEffect(eng::GameObject& status);
// Makes a pickup glint where it lies and leave a short golden streak as it flies to the hero.
void AddSparkle(eng::GameObject& pickup, eng::Color color);
inline constexpr const char* kSparkleName = "Sparkle";
inline constexpr float kSparkleTrailSeconds = 0.15f;
inline constexpr const char* kStatusLookName = "Look";
inline constexpr float kStatusLookHeight = 1.0f;

}  // namespace effect_templates
