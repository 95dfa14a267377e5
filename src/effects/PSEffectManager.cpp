/*
 * Shows battle effects, floating texts and hp bars using pools of reusable objects. An effect
 * request takes an inactive object of that name or makes one, places it, switches it on and passes
 * it to ReturnLater, which switches it off after a delay and so frees it. World texts take the
 * same path through TakeText. Being inactive is what marks a pooled effect or text as free, while
 * hp bars are asked through IsFree. Two capped histories record texts and effects beside the
 * pools.
 */
#include "effects/PSEffectManager.h"

#include <algorithm>

#include "battle_ui/HpBarHandler.h"
#include "combat/DetectorHandler.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "platform/core/StaticReset.h"
#include "startup/QV_PlayerPref.h"
#include "ui/GameLanguageManager.h"

PSEffectManager* PSEffectManager::instance = nullptr;
std::function<void(eng::GameObject&, DetectorHandler*)> PSEffectManager::effectOwnerHook;

namespace {
// Caps the text history and the effect history separately; it does not limit the pools.
constexpr std::size_t kKeepShown = 256;
constexpr float kShowSeconds = 3.0f;
constexpr float kBloodSeconds = 0.555f;
constexpr float kTextSeconds = 0.8f;
constexpr int kHeadShotTextId = 2011;

// The bool exists so that the registration runs during static initialization. The callback clears
// the pointer and the hook without destroying any object.
const bool kReset = eng::StaticReset::Add([] {
    PSEffectManager::instance = nullptr;
    PSEffectManager::effectOwnerHook = nullptr;
});

// Colour and size of a damage number by what caused it.
struct TextLook {
    eng::Color color;
    float scale;
};

// The damage type is checked before isPlayer, so a critical hit on the player is still gold at
// size 1.5. Red for the player and white for others apply just to types without a case of their
// own. Healing, burning and poison colours come from the manager's public fields, so changing
// those affects later texts.
TextLook LookFor(DamageType type, bool isPlayer, const PSEffectManager& manager) {
    switch (type) {
        case DamageType::Critical:
        case DamageType::HeadShot:
        case DamageType::Backstab: return {{1.0f, 0.85f, 0.1f, 1.0f}, 1.5f};
        case DamageType::Healing:
        case DamageType::StealHP: return {manager.baseHealHpColor, 1.0f};
        case DamageType::Burning:
        case DamageType::Burning_Blue:
        case DamageType::Element_Fire: return {manager.BurningDamageColor, 0.9f};
        case DamageType::Poisoned: return {manager.PoisonedDamageColor, 0.9f};
        case DamageType::Fristbite:
        case DamageType::Element_Ice: return {{0.4f, 0.8f, 1.0f, 1.0f}, 0.9f};
        case DamageType::Electrified:
        case DamageType::Element_Light: return {{1.0f, 1.0f, 0.5f, 1.0f}, 0.9f};
        case DamageType::Miss:
        case DamageType::Block:
        case DamageType::ShieldBlock: return {{0.8f, 0.8f, 0.8f, 1.0f}, 1.0f};
        default: break;
    }
    if (isPlayer) return {{1.0f, 0.25f, 0.25f, 1.0f}, 1.0f};
    return {eng::Color::white(), 1.0f};
}
}  // namespace

PSEffectManager& PSEffectManager::Get() {
    if (instance) return *instance;
    auto* go = eng::GameObject::Create("PSEffectManager");
    eng::Object::DontDestroyOnLoad(go);
    // Awake stores the new component in instance, which is what lets the next Get return it
    // instead of making another.
    return *go->AddComponent<PSEffectManager>();
}

std::string PSEffectManager::TemplatePathFor(const std::string& effectName) {
    return "Effects/" + effectName;
}

void PSEffectManager::Awake() {
    instance = this;
    // A group that is already set is kept; otherwise one is made as a child of the manager, so it
    // stays with the manager across scenes.
    if (!psGroup) {
        auto* group = eng::GameObject::Create("PSGroup", transform());
        psGroup = group;
    }
    if (!hpBarGroup) {
        auto* group = eng::GameObject::Create("HpBarGroup", transform());
        hpBarGroup = group;
    }
}

void PSEffectManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying a second one leaves the
    // current one reachable.
    if (instance == this) instance = nullptr;
}

bool PSEffectManager::WithinCameraDistance(eng::Vector3 position) const {
    auto* camera = eng::Camera::main();
    // With no camera (headless runs) nothing is culled, so the effects still happen.
    if (!camera) return true;
    // The limit is inclusive: at the default of 40, an effect exactly 40 units away is shown and
    // one at 40.1 is not.
    return eng::Vector3::Distance(camera->transform()->position(), position) <= effectDistance;
}

eng::GameObject* PSEffectManager::MakeEffect(const std::string& name) {
    const std::string path = TemplatePathFor(name);
    eng::GameObject* effect = nullptr;
    if (eng::Resources::Exists(path)) {
        effect = eng::Resources::LoadTemplate(path).Instantiate(psGroup ? psGroup->transform() : nullptr);
    }
    if (!effect) {
        effect = eng::GameObject::Create(name, psGroup ? psGroup->transform() : nullptr);
        auto* particles = effect->AddComponent<eng::ParticleSystem>();
        particles->main.loop = false;
        particles->main.duration = 1.0f;
        particles->main.startLifetime = 0.6f;
        particles->emission.rateOverTime = 0.0f;
        particles->emission.bursts.push_back({0.0f, 12});
    }
    // The object takes the requested name whatever its template is called, so it matches its key
    // in psEffects.
    effect->set_name(name);
    // New effects join the pool inactive, the state CreatePSEffect hands out, so the caller can
    // finish placing them before they appear.
    effect->SetActive(false);
    psEffects[name].push_back(effect);
    return effect;
}

eng::GameObject* PSEffectManager::CreatePSEffect(const std::string& name, eng::Vector3 position) {
    if (name.empty()) return nullptr;
    auto& pool = psEffects[name];
    // Dead handles must go first, because the loop below dereferences each handle unchecked.
    // Objects awaiting destruction are dropped too, since reusing one would lose the effect
    // shortly after.
    std::erase_if(pool, [](const eng::Handle<eng::GameObject>& h) { return !h || h->IsDestroyPending(); });
    eng::GameObject* effect = nullptr;
    for (auto& pooled : pool) {
        if (!pooled->activeSelf()) {
            effect = pooled.get();
            break;
        }
    }
    if (!effect) effect = MakeEffect(name);
    // The effect is still inactive here and nothing reserves it. Until the caller switches it on,
    // a second request for the same name can return the same object.
    effect->transform()->SetPosition(position);
    return effect;
}

void PSEffectManager::ReturnLater(eng::GameObject& effect, float seconds) {
    // Handles are captured instead of the reference because the effect or the group may be
    // destroyed before the delay ends; the callback tests both.
    eng::Handle<eng::GameObject> handle = &effect;
    eng::Handle<eng::GameObject> group = psGroup;
    eng::Tween::DelayedCall(&effect, seconds, [handle, group] {
        if (!handle) return;
        handle->SetActive(false);
        // PSEffect may have put the object under a caller's parent. Moving it back to the group
        // ends that tie, so the idle effect no longer follows the parent.
        if (group) handle->transform()->SetParent(group->transform(), false);
    });
}

void PSEffectManager::RememberEffect(const std::string& name) {
    shownEffects_.push_back(name);
    // One entry is added per call, so removing the oldest one is enough: 257 entries become 256.
    if (shownEffects_.size() > kKeepShown) shownEffects_.erase(shownEffects_.begin());
}

eng::GameObject* PSEffectManager::PSEffect(const std::string& name, eng::Vector3 position,
                                           eng::Transform* parent) {
    // Null is a normal result here, for an effect too far away or an empty name, so callers must
    // check before using it.
    if (!WithinCameraDistance(position)) return nullptr;
    auto* effect = CreatePSEffect(name, position);
    if (!effect) return nullptr;
    if (parent) {
        effect->transform()->SetParent(parent, true);
        effect->transform()->SetLocalScale(eng::Vector3::one());
    }
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
    RememberEffect(name);
    ReturnLater(*effect, kShowSeconds);
    return effect;
}

eng::GameObject* PSEffectManager::PSEffectWithPositionOnly(const std::string& name, eng::Transform& at,
                                                           DetectorHandler* owner) {
    // No distance check is made on this path, unlike PSEffect, so the effect is created however
    // far away the camera is.
    auto* effect = CreatePSEffect(name, at.position());
    if (!effect) return nullptr;
    effect->transform()->SetRotation(at.rotation());
    // The hook runs while the effect is still inactive, so a trap learns its owner before it is
    // switched on. Without an owner or a hook, this step is skipped.
    if (owner && effectOwnerHook) effectOwnerHook(*effect, owner);
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
    RememberEffect(name);
    ReturnLater(*effect, kShowSeconds);
    return effect;
}

eng::GameObject* PSEffectManager::BloodEffect(int /*weaponType*/, eng::Vector3 position, bool isDead,
                                              int /*targetKind*/) {
    // Levels 0 and 1 get no blood or spark, and the caller receives null, as it does beyond the
    // camera distance.
    if (eng::QualitySettings::GetQualityLevel() < 2) return nullptr;
    if (!WithinCameraDistance(position)) return nullptr;
    const std::string name = isDead ? "Blood_Robot_FF7_Medium_2" : "Blood_Spark_TopLayer";
    auto* effect = CreatePSEffect(name, position);
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<eng::ParticleSystem>()) particles->Play();
    RememberEffect(name);
    ReturnLater(*effect, kBloodSeconds);
    return effect;
}

void PSEffectManager::Remember(ShownText shown) {
    shownTexts_.push_back(std::move(shown));
    if (shownTexts_.size() > kKeepShown) shownTexts_.erase(shownTexts_.begin());
}

eng::GameObject* PSEffectManager::TakeText() {
    // Cleared before the search for the same reason as the effect pool: the loop reads each handle
    // without testing it.
    std::erase_if(texts_, [](const eng::Handle<eng::GameObject>& h) { return !h || h->IsDestroyPending(); });
    for (auto& text : texts_) {
        if (!text->activeSelf()) return text.get();
    }
    auto* text = eng::GameObject::Create("DamageText", psGroup ? psGroup->transform() : nullptr);
    auto* mesh = text->AddComponent<eng::TextMesh>();
    mesh->anchor = eng::TextAnchor::MiddleCenter;
    mesh->alignment = eng::TextAlignment::Center;
    text->SetActive(false);
    texts_.push_back(text);
    return text;
}

void PSEffectManager::DamageText(const std::string& text, DamageType type, eng::Vector3 position,
                                 bool isPlayer) {
    if (!QV_PlayerPref::GetDamageTextOn()) return;
    if (eng::QualitySettings::GetQualityLevel() <= 0) return;
    const TextLook look = LookFor(type, isPlayer, *this);
    // A headshot replaces the caller's text with the localized string, so a number passed in, such
    // as "120", is not shown for it.
    const std::string shown = type == DamageType::HeadShot
                                  ? GameLanguageManager::GetStringById(kHeadShotTextId)
                                  : text;
    TextEffect(shown, look.color, position, look.scale);
}

void PSEffectManager::TextEffect(const std::string& text, eng::Color color, eng::Vector3 position,
                                 float scale) {
    // Recorded before the distance check, so shownTexts also holds texts too far away to get a
    // label. Effects differ: they are recorded after being switched on.
    Remember({text, color, position, scale, false});
    if (!WithinCameraDistance(position)) return;
    auto* label = TakeText();
    auto* mesh = label->GetComponent<eng::TextMesh>();
    mesh->set_text(text);
    mesh->color = color;
    label->transform()->SetPosition(position);
    label->transform()->SetLocalScale(eng::Vector3::one() * scale);
    label->SetActive(true);
    // The label rises one unit and is returned after the same 0.8 s: a text at height 2 ends at
    // height 3 just as it is due to be hidden.
    eng::Tween::Move(label->transform(), position + eng::Vector3(0, 1.0f, 0), kTextSeconds);
    ReturnLater(*label, kTextSeconds);
}

void PSEffectManager::TextEffect2D(const std::string& text, eng::Color color, eng::Vector2 screenPosition) {
    if (eng::QualitySettings::GetQualityLevel() <= 0) return;
    // Only a record is made, with no label from the pool. The screen x and y go into position with
    // z at 0, and the last value marks the entry as on screen.
    Remember({text, color, eng::Vector3(screenPosition.x, screenPosition.y, 0), 1.0f, true});
}

void PSEffectManager::ClearAllPSEffect() {
    for (auto& [name, pool] : psEffects) {
        for (auto& effect : pool) {
            if (!effect) continue;
            // Detached first, so the object no longer hangs under its parent while its destruction
            // is pending. The same is done for the texts below; hp bars and both histories are
            // left alone.
            effect->transform()->SetParent(nullptr, true);
            eng::Object::Destroy(effect.get());
        }
    }
    psEffects.clear();
    for (auto& text : texts_) {
        if (!text) continue;
        text->transform()->SetParent(nullptr, true);
        eng::Object::Destroy(text.get());
    }
    texts_.clear();
}

HpBarHandler* PSEffectManager::CreateHpbar(DetectorHandler* owner) {
    // the bars made so far are the children of the bar group
    HpBarHandler* bar = nullptr;
    if (hpBarGroup) {
        for (eng::Transform* child : hpBarGroup->transform()->children()) {
            auto* pooled = child->gameObject()->GetComponent<HpBarHandler>();
            // A bar awaiting destruction can still be listed as a child, so it is skipped even if
            // it reports itself free.
            if (pooled != nullptr && !pooled->IsDestroyPending() && pooled->IsFree()) {
                bar = pooled;
                break;
            }
        }
    }
    if (bar == nullptr) {
        const bool hero = owner != nullptr && owner->roleType() == RoleType::Player;
        const std::string path = hero ? "Prefabs/UIShare/HpBar_Player" : "Prefabs/UIShare/HpBar";
        eng::Transform* parent = hpBarGroup ? hpBarGroup->transform() : nullptr;
        eng::GameObject* go = nullptr;
        if (eng::Resources::Exists(path)) go = eng::Resources::LoadTemplate(path).Instantiate(parent);
        if (go == nullptr) go = eng::GameObject::Create(hero ? "HpBar_Player" : "HpBar", parent);
        bar = go->GetComponent<HpBarHandler>();
        if (bar == nullptr) bar = go->AddComponent<HpBarHandler>();
        // Only a newly made bar is switched off here; a reused one keeps the active state it had.
        go->SetActive(false);
    }
    bar->owner = owner;
    return bar;
}
