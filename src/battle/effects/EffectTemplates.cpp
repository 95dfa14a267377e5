/*
 * Builds effect, text and hp bar objects in code and registers them as templates under resource
 * paths. A name is first turned into an EffectLook, and BuildParticles turns that look into
 * particle systems; the builders run later, when a template is made, so they carry copies of what
 * they need. Registration skips paths that already exist, which lets a template registered earlier
 * win. Two other functions decorate live objects instead, a status on a fighter and a pickup, and
 * use a named child as the mark that the work is done.
 */
#include "battle/effects/EffectTemplates.h"

#include <algorithm>
#include <array>
#include <memory>

#include "battle/effects/HpBarHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/effects/QV_DamageText.h"
#include "battle/effects/HpBarLook.h"
#include "platform/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "battle/effects/BaseBoxData.h"
#include "battle/effects/SuperBoxData.h"

namespace effect_templates {
namespace {

using eng::Color;

// In the catalogue the name is a whole effect name; in the word table it is a fragment to search
// for. The numbers after the colour follow EffectLook's order: count, lifetime, speed, size, rate,
// flash size. Those left off at the end keep their defaults, so a row without a rate is a single
// burst.
struct NamedLook {
    const char* name;
    EffectLook look;
};

// The effects the game asks for by name.
const NamedLook kCatalogue[] = {
    {"Blood_Spark_TopLayer", {{1.0f, 0.85f, 0.5f, 1}, 10, 0.35f, 4.0f, 0.15f}},
    {"Blood_Robot_FF7_Medium_2", {{0.75f, 0.05f, 0.05f, 1}, 24, 0.5f, 3.5f, 0.3f}},
    {"Blood_HitHeavyWeapon", {{1.0f, 0.95f, 0.7f, 1}, 16, 0.3f, 5.0f, 0.2f}},
    {"Healing", {{0.35f, 1.0f, 0.4f, 1}, 8, 1.0f, 1.2f, 0.3f, 10.0f}},
    {"Skill_StartEffect", {{0.6f, 0.8f, 1.0f, 1}, 20, 0.6f, 2.5f, 0.35f}},
    {"Hit_Punch", {{1.0f, 1.0f, 1.0f, 1}, 8, 0.25f, 3.0f, 0.2f, 0.0f, 0.9f}},
    {"Hit_Gun", {{1.0f, 0.9f, 0.4f, 1}, 8, 0.2f, 4.0f, 0.15f, 0.0f, 0.9f}},
    {"Hit_SamuraiSword", {{0.85f, 0.95f, 1.0f, 1}, 12, 0.25f, 5.0f, 0.15f, 0.0f, 0.9f}},
    {"Hit_TwoHandSword", {{0.9f, 0.9f, 1.0f, 1}, 16, 0.3f, 5.0f, 0.2f, 0.0f, 0.9f}},
    {"Hit_KatarWeapon", {{1.0f, 0.8f, 0.8f, 1}, 10, 0.25f, 4.5f, 0.15f, 0.0f, 0.9f}},
    {"Hit_Hammer", {{1.0f, 0.75f, 0.4f, 1}, 18, 0.35f, 3.5f, 0.3f, 0.0f, 0.9f}},
    {"Hit_SpearWeapon", {{0.9f, 1.0f, 0.9f, 1}, 10, 0.25f, 5.5f, 0.15f, 0.0f, 0.9f}},
    {"Hit_WhiteLight", {{1.0f, 1.0f, 1.0f, 1}, 14, 0.3f, 4.0f, 0.25f, 0.0f, 0.9f}},
    {"DeathBomb_Explode", {{1.0f, 0.45f, 0.1f, 1}, 40, 0.7f, 6.0f, 0.45f}},
    {"LevelUp_Burst", {{1.0f, 0.85f, 0.3f, 1}, 48, 0.9f, 5.0f, 0.3f, 0.0f, 1.6f}},
    {"Boss_Entrance", {{0.6f, 0.1f, 0.25f, 1}, 64, 1.1f, 7.0f, 0.5f, 0.0f, 3.0f}},
};

// Looks by a word of the name, first match wins.
const NamedLook kByWord[] = {
    {"Blood", {{0.75f, 0.05f, 0.05f, 1}, 16, 0.45f, 3.5f, 0.25f}},
    {"Heal", {{0.35f, 1.0f, 0.4f, 1}, 8, 1.0f, 1.2f, 0.3f, 10.0f}},
    {"Burning_Blue", {{0.3f, 0.45f, 1.0f, 1}, 6, 0.8f, 1.0f, 0.3f, 12.0f}},
    {"Burning", {{1.0f, 0.45f, 0.1f, 1}, 6, 0.8f, 1.0f, 0.3f, 12.0f}},
    {"Fire", {{1.0f, 0.45f, 0.1f, 1}, 16, 0.6f, 2.5f, 0.3f}},
    {"Explo", {{1.0f, 0.55f, 0.15f, 1}, 36, 0.6f, 6.0f, 0.45f}},
    {"Bomb", {{1.0f, 0.55f, 0.15f, 1}, 36, 0.6f, 6.0f, 0.45f}},
    {"Frist", {{0.45f, 0.85f, 1.0f, 1}, 6, 0.9f, 0.8f, 0.3f, 10.0f}},
    {"Frost", {{0.45f, 0.85f, 1.0f, 1}, 6, 0.9f, 0.8f, 0.3f, 10.0f}},
    {"Ice", {{0.45f, 0.85f, 1.0f, 1}, 16, 0.6f, 2.5f, 0.3f}},
    {"Electr", {{1.0f, 1.0f, 0.45f, 1}, 6, 0.4f, 3.0f, 0.2f, 14.0f}},
    {"Light", {{1.0f, 1.0f, 0.45f, 1}, 16, 0.4f, 4.0f, 0.2f}},
    {"Poison", {{0.55f, 0.25f, 0.9f, 1}, 6, 0.9f, 0.8f, 0.3f, 10.0f}},
    {"Toxic", {{0.4f, 0.9f, 0.3f, 1}, 6, 0.9f, 0.8f, 0.3f, 10.0f}},
};

// The last resort of LookForEffect, so that an unknown name still shows something.
const EffectLook kPlainSpark{{1.0f, 0.95f, 0.75f, 1}, 12, 0.4f, 3.0f, 0.2f};

// Used for whole templates and for the look placed under a status. The root must not yet have a
// particle system of its own, as one is added here.
void BuildParticles(eng::GameObject& root, const EffectLook& look) {
    auto* particles = root.AddComponent<eng::ParticleSystem>();
    // A look with a steady rate goes on until its object is switched off or removed; a burst alone
    // plays once.
    particles->main.loop = look.rate > 0.0f;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = look.lifetime;
    particles->main.startSpeed = look.speed;
    particles->main.startSize = look.size;
    particles->main.startColor = look.color;
    particles->shape.shape = eng::ParticleShape::Sphere;
    particles->shape.radius = 0.2f;
    particles->emission.rateOverTime = look.rate;
    particles->emission.bursts = {{0.0f, look.count}};
    // Without a flash the work ends here and no child is made.
    if (look.flashSize <= 0.0f) return;
    // one large still particle that lives a few frames: the flash, played with its spark
    auto* flash = eng::GameObject::Create("Flash", root.transform());
    // The flash is a separate system because its size, speed and lifetime differ from the sparks'.
    // One particle at speed 0 from a point stays where the blow landed for 0.08 s.
    auto* light = flash->AddComponent<eng::ParticleSystem>();
    light->main.loop = false;
    light->main.duration = kFlashSeconds;
    light->main.startLifetime = kFlashSeconds;
    light->main.startSpeed = 0.0f;
    light->main.startSize = look.flashSize;
    light->main.startColor = {1.0f, 1.0f, 0.95f, 1.0f};
    light->shape.shape = eng::ParticleShape::Point;
    light->emission.rateOverTime = 0.0f;
    light->emission.bursts = {{0.0f, 1}};
}

// Gives the object a RectTransform of the given size and returns it, so that the caller can go on
// to position it.
eng::RectTransform* UiObject(eng::GameObject& go, eng::Vector2 size) {
    auto* rt = go.UseTransform<eng::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// The label type is a parameter so that the same setup serves plain Text and FontPro. Overflow is
// allowed both ways, so a long number or a scaled text is not cut at its box, and the raycast
// target is off so that the label does not take clicks.
template <typename T = eng::Text>
T* Label(eng::GameObject& parent, float fontSize, eng::Vector2 size, const char* name = "Label") {
    auto* go = eng::GameObject::Create(name, parent.transform());
    UiObject(*go, size);
    auto* label = go->AddComponent<T>();
    label->SetFontSize(fontSize);
    label->SetFontStyle(eng::FontStyle::Bold);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(eng::VerticalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

void BuildDamageText(eng::GameObject& root) {
    UiObject(root, {320, 80});
    auto* text = root.AddComponent<QV_DamageText>();
    // the shadow comes first, so that it is drawn beneath the number
    text->shadowText = Label<FontPro>(root, kDamageFontSize, {320, 80}, "Shadow");
    text->damageText = Label<FontPro>(root, kDamageFontSize, {320, 80});
}

void BuildText2D(eng::GameObject& root) {
    UiObject(root, {400, 120});
    auto* box = root.AddComponent<SuperBoxData>();
    // The group sits on the root, so one alpha value fades the whole object.
    box->CanvasGroup1 = root.AddComponent<eng::CanvasGroup>();
    box->FontPro1 = Label<FontPro>(root, 100, {400, 120});
}

// A notice and a reward line: an icon left of a label, faded as one; a notice's icon slot is
// empty, so it stays hidden rather than drawing a blank square.
void BuildIconAndText(eng::GameObject& root, bool iconShown) {
    UiObject(root, {420, 60});
    auto* box = root.AddComponent<BaseBoxData>();
    box->baseCanvasGroup = root.AddComponent<eng::CanvasGroup>();
    auto* icon = eng::GameObject::Create("Icon", root.transform());
    UiObject(*icon, {48, 48})->SetAnchoredPosition({-170, 0});
    auto* image = icon->AddComponent<eng::Image>();
    image->SetRaycastTarget(false);
    // The slot is built even when hidden, so baseImage is set in both variants and a caller may
    // fill it and switch it on.
    icon->SetActive(iconShown);
    box->baseImage = image;
    box->baseText = Label(root, 30, {420, 60});
}

}  // namespace

// Matching is case-sensitive and order decides. An exact name beats a word, so
// "Blood_Spark_TopLayer" gets its own look rather than that of "Blood". Among words the first row
// wins: "Burning_Blue" must stand before "Burning" or it would not be reached, and a name holding
// both "Fire" and "Explo" gets the fire look.
EffectLook LookForEffect(const std::string& name) {
    for (const NamedLook& entry : kCatalogue)
        if (name == entry.name) return entry.look;
    for (const NamedLook& entry : kByWord)
        if (name.find(entry.name) != std::string::npos) return entry.look;
    return kPlainSpark;
}

void RegisterTextTemplates() {
    // The four are registered together, so the first path answers for the rest.
    if (eng::Resources::Exists(kTextDamage)) return;
    eng::Resources::RegisterTemplate(kTextDamage, BuildDamageText);
    eng::Resources::RegisterTemplate(kTextDamage2D, BuildText2D);
    eng::Resources::RegisterTemplate(kTextNotice, [](eng::GameObject& root) { BuildIconAndText(root, false); });
    eng::Resources::RegisterTemplate(kTextReward, [](eng::GameObject& root) { BuildIconAndText(root, true); });
}

void RegisterHpBarTemplates() {
    const struct {
        const char* path;
        eng::Color fill;
        bool hero;
    } bars[] = {{kHeroHpBar, {0.2f, 0.85f, 0.3f, 1}, true}, {kOtherHpBar, {0.9f, 0.15f, 0.15f, 1}, false}};
    // Each path is tested by itself, so one bar may come from elsewhere while the other is
    // registered here.
    for (const auto& bar : bars) {
        if (eng::Resources::Exists(bar.path)) continue;
        // Copied out of the row because the builder may run after this function has returned, when
        // the local table is gone.
        const eng::Color fill = bar.fill;
        const bool hero = bar.hero;
        eng::Resources::RegisterTemplate(bar.path, [fill, hero](eng::GameObject& root) {
            HpBarLook::BuildTemplate(root, fill, hero);
        }, false);
    }
}

void DressStatusEffect(eng::GameObject& status) {
    // The child doubles as a mark: dressing the same status again changes nothing.
    if (status.transform()->Find(kStatusLookName) != nullptr) return;
    EffectLook look = LookForEffect(status.name());
    // a status lasts: its sparks keep coming while it stands, and fewer burst at once
    if (look.rate <= 0.0f) look.rate = 8.0f;
    // The limits only lower values, on a copy, so the tables stay as they are. A status named
    // "Ice" goes from 16 sparks at speed 2.5 with no rate to 4 sparks at speed 1.2 and 8 a second;
    // "Burning" keeps its speed of 1 and its rate of 12.
    look.count = std::min(look.count, 4);
    look.speed = std::min(look.speed, 1.2f);
    // Cleared before building, so that BuildParticles adds no flash child.
    look.flashSize = 0.0f;
    auto* go = eng::GameObject::Create(kStatusLookName, status.transform());
    go->transform()->SetLocalPosition({0, kStatusLookHeight, 0});
    BuildParticles(*go, look);
    // Widened after building, from the 0.2 that BuildParticles sets, so that the sparks surround a
    // body rather than a point.
    if (auto* particles = go->GetComponent<eng::ParticleSystem>()) particles->shape.radius = 0.45f;
}

void AddSparkle(eng::GameObject& pickup, eng::Color color) {
    // This check also guards the trail added further down, so a second call adds neither glints
    // nor another trail.
    if (pickup.transform()->Find(kSparkleName) != nullptr) return;
    auto* go = eng::GameObject::Create(kSparkleName, pickup.transform());
    auto* glints = go->AddComponent<eng::ParticleSystem>();
    glints->main.loop = true;
    glints->main.duration = 1.0f;
    glints->main.startLifetime = 0.35f;
    glints->main.startSpeed = 0.3f;
    glints->main.startSize = 0.07f;
    // The glints are a paler shade of the pickup's colour, with blue raised most and each channel
    // capped at 1: (1, 0.8, 0.2) becomes (1, 1, 0.6).
    glints->main.startColor = {std::min(1.0f, color.r + 0.2f), std::min(1.0f, color.g + 0.2f), std::min(1.0f, color.b + 0.4f), 1};
    glints->main.maxParticles = 6;
    glints->shape.shape = eng::ParticleShape::Sphere;
    glints->shape.radius = 0.25f;
    // At 5 a second and 0.35 s of life, about two glints show at a time, well under the cap of 6.
    glints->emission.rateOverTime = 5.0f;
    // The trail goes on the pickup itself, since it is the pickup's own movement that draws the
    // streak.
    auto* streak = pickup.AddComponent<eng::TrailRenderer>();
    auto material = std::make_shared<eng::Material>("Unlit/Color");
    material->set_color(eng::Color::white());
    streak->set_sharedMaterial(material);
    streak->time = kSparkleTrailSeconds;
    streak->minVertexDistance = 0.1f;
    streak->startWidth = 0.18f;
    streak->endWidth = 0.0f;
    streak->startColor = color;
    // The tail keeps the same colour with zero alpha, so it fades out without shifting toward
    // another hue.
    streak->endColor = {color.r, color.g, color.b, 0.0f};
}

void EnsureEffectTemplate(const std::string& path, const std::string& name) {
    if (eng::Resources::Exists(path)) return;
    // The look is settled now and captured by value, so the builder needs neither the name nor the
    // tables later.
    const EffectLook look = LookForEffect(name);
    // made off, like a reused copy, so that every copy the pool hands out waits for its caller
    eng::Resources::RegisterTemplate(path, [look](eng::GameObject& root) { BuildParticles(root, look); }, false);
}

}  // namespace effect_templates
