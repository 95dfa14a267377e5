#pragma once
// Small behaviours of pooled and one-off effects: the return of a pooled effect to the effect
// pool when its particles are done, the effect an animation state launches as it starts, fading
// emission, self-destruction when the particles stop, trail and line helpers.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/ParticleSystem.h"

namespace eng {
class LineRenderer;

class TrailRenderer;
}  // namespace eng

// On a pooled effect template: each time the effect is switched on it goes back under the
// effect manager's `psGroup`, switched off, once its particles are done (or after
// `timeToReturn`), which frees it for the next request.
class PSEffectAutoReturner final : public eng::Behaviour {
public:
    eng::Handle<eng::ParticleSystem> theParticle;
    bool ReturnAfterParticleEnd = true;
    float timeToReturn = 0.0f;

    // Seconds from being switched on to going back.
    float ReturnDelay() const;
    void returnToPS();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void setup();
};

// On an animation state: shows the pooled effect at the animated object, parented to it, as the
// state starts (skipped far from the camera's target).
class BehaviourLaunchPSEffect final : public eng::StateMachineBehaviour {
public:
    std::string psEffectName = "Skill_StartEffect";
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// Fades the emission of every particle system of the object to nothing `delayOutTime` seconds
// after the object is switched on, and restores it on the next switch-on.
class ParticleSmoothOut final : public eng::Behaviour {
public:
    float delayOutTime = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystemsEm;
    std::vector<float> ori_EmissionsRate;
};

// Destroys its object once every particle system on it and below it has stopped.
class ParticleAutoDestruction final : public eng::Behaviour {
protected:
    void Start() override;
    void Update() override;

private:
    std::vector<eng::Handle<eng::ParticleSystem>> particleSystems;
};

// A reused object must not draw a streak from where it was last: its trail is cleared on every
// switch-on.
class AutoResetTrailRenderer final : public eng::Behaviour {
protected:
    void OnEnable() override;

private:
    eng::Handle<eng::TrailRenderer> trail;
};

// Carries a lifetime setting for its template; it has no behaviour of its own.
class AutoDestroyPS final : public eng::Behaviour {
public:
    float timeLeft = 0.0f;
};

// Sets a line's points and fades it out over 0.2 s.
class LineRenderController final : public eng::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.2f;
    void SetPositions(const std::vector<eng::Vector3>& points);
    void Play();

private:
    eng::LineRenderer* Line();
    eng::Handle<eng::LineRenderer> TheLine;
};

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

// Steers every live particle of the object's system toward a target.
class HomingParticles final : public eng::Behaviour {
public:
    eng::Handle<eng::Transform> target;
    float force = 10.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    eng::Handle<eng::ParticleSystem> particleSystem;
    std::vector<eng::Particle> particles;
};

// Adds the enchant material once to every mesh renderer of the object and keeps its enchant
// point and distance scale up to date.
class EnchantedMeshApply final : public eng::Behaviour {
public:
    eng::Handle<eng::Transform> EnchantPoint;
    std::shared_ptr<eng::Material> EnchantMaterial;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<eng::Handle<eng::MeshRenderer>> meshRenderers;
};
