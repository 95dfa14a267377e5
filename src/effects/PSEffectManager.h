#pragma once
// Pooled particle effects and floating texts of the battle. Effects are made on first use from
// the template "Effects/<name>" (or, when no template has that name, a plain particle object of
// that name, so an effect that has no art yet still plays), kept under `psGroup` while unused and
// handed out again by name.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "rules/CombatTypes.h"

class DetectorHandler;
class HpBarHandler;

class PSEffectManager final : public eng::Behaviour {
public:
    // The manager of the run, or null before the first use.
    static PSEffectManager* instance;
    // The manager, made (and kept across scenes) on first use.
    static PSEffectManager& Get();
    static std::string TemplatePathFor(const std::string& effectName);

    std::map<std::string, std::vector<eng::Handle<eng::GameObject>>> psEffects;
    eng::Handle<eng::GameObject> psGroup;
    eng::Handle<eng::GameObject> hpBarGroup;
    eng::Color baseHealHpColor{0.3f, 1.0f, 0.3f, 1.0f};
    eng::Color BurningDamageColor{1.0f, 0.5f, 0.1f, 1.0f};
    eng::Color PoisonedDamageColor{0.6f, 0.2f, 0.9f, 1.0f};
    // Effects farther than this from the battle camera are not shown.
    float effectDistance = 40.0f;

    // The pooled effect of that name placed at the position, inactive: the caller switches it on.
    eng::GameObject* CreatePSEffect(const std::string& name, eng::Vector3 position);
    // Shows the effect at the position (under the parent, scale 1) and pools it again after 3 s.
    eng::GameObject* PSEffect(const std::string& name, eng::Vector3 position,
                              eng::Transform* parent = nullptr);
    // Shows the effect at the transform's position and rotation for 3 s; an owner becomes the
    // owner of a trap the effect carries (through `effectOwnerHook`).
    eng::GameObject* PSEffectWithPositionOnly(const std::string& name, eng::Transform& at,
                                              DetectorHandler* owner = nullptr);
    // A spark, or blood for a kill, at quality 2 and above; pooled again after 0.555 s.
    eng::GameObject* BloodEffect(int weaponType, eng::Vector3 position, bool isDead, int targetKind);

    void DamageText(const std::string& text, DamageType type, eng::Vector3 position, bool isPlayer);
    void TextEffect(const std::string& text, eng::Color color, eng::Vector3 position, float scale);
    void TextEffect2D(const std::string& text, eng::Color color, eng::Vector2 screenPosition);

    // A floating hp bar for the unit: the first pooled one that is free, else a new one from
    // "Prefabs/UIShare/HpBar_Player" (the hero) or "Prefabs/UIShare/HpBar" under `hpBarGroup`.
    HpBarHandler* CreateHpbar(DetectorHandler* owner);

    void ClearAllPSEffect();

    // What the effect of a trap needs to learn its owner; set by the trap code.
    static std::function<void(eng::GameObject& effect, DetectorHandler* owner)> effectOwnerHook;

    // Every text shown, newest last (the last 256), for the screens and for tests.
    struct ShownText {
        std::string text;
        eng::Color color;
        eng::Vector3 position;
        float scale = 1.0f;
        bool onScreen = false;
    };
    const std::vector<ShownText>& shownTexts() const { return shownTexts_; }
    // Names of the effects shown, in order (the last 256).
    const std::vector<std::string>& shownEffects() const { return shownEffects_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool WithinCameraDistance(eng::Vector3 position) const;
    eng::GameObject* MakeEffect(const std::string& name);
    void ReturnLater(eng::GameObject& effect, float seconds);
    void Remember(ShownText shown);
    void RememberEffect(const std::string& name);
    eng::GameObject* TakeText();

    std::vector<eng::Handle<eng::GameObject>> texts_;
    std::vector<ShownText> shownTexts_;
    std::vector<std::string> shownEffects_;
};
