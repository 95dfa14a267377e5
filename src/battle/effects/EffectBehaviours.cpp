/*
 * Runs the small timed jobs that pooled and one-off effects need. Work that ends later, such as a
 * return to the pool or a fade, is handed to Invoke or to a tween, and those callbacks hold
 * handles and test them, because the effect may be gone when they run. Components reused through
 * the pool do their setup in OnEnable, so it repeats at each switch-on, while Awake or Start
 * gathers the renderers and particle systems once. Per-frame work then walks those gathered lists
 * and skips entries that have since been destroyed.
 */
#include "battle/effects/EffectBehaviours.h"

#include <algorithm>

#include "battle/effects/PSEffectManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

// ---- PSEffectAutoReturner

void PSEffectAutoReturner::Awake() {
    if (!theParticle) theParticle = gameObject()->GetComponent<eng::ParticleSystem>();
}

float PSEffectAutoReturner::ReturnDelay() const {
    // A particle born at the very end of the emission still lives its whole lifetime, so both
    // times are added: a duration of 1 s with a lifetime of 0.6 s returns the effect after 1.6 s.
    // Without a particle system the fixed time applies.
    if (theParticle && ReturnAfterParticleEnd) return theParticle->main.duration + theParticle->main.startLifetime;
    return timeToReturn;
}

void PSEffectAutoReturner::OnEnable() { setup(); }

void PSEffectAutoReturner::setup() {
    // a new switch-on restarts the count; the pending return is bound to this component
    CancelInvoke();
    // The lambda tests a handle rather than using a raw this, so a component destroyed before the
    // delay ends is not touched.
    eng::Handle<PSEffectAutoReturner> self = this;
    Invoke([self] {
        if (self) self->returnToPS();
    }, ReturnDelay());
}

void PSEffectAutoReturner::returnToPS() {
    // With no manager or no group the effect keeps its present parent, but it is still switched
    // off.
    if (PSEffectManager::instance && PSEffectManager::instance->psGroup)
        transform()->SetParent(PSEffectManager::instance->psGroup->transform(), true);
    gameObject()->SetActive(false);
}

// ---- BehaviourLaunchPSEffect

void BehaviourLaunchPSEffect::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    eng::Transform* at = animator.transform();
    PSEffectManager::Get().PSEffect(psEffectName, at->position(), at);
}

// ---- ParticleSmoothOut

void ParticleSmoothOut::Awake() {
    for (eng::ParticleSystem* p : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        particleSystemsEm.emplace_back(p);
        // Both vectors grow together, so index i names a system and its rate. The rates are read
        // here, before a fade has lowered them.
        ori_EmissionsRate.push_back(p->emission.rateOverTime);
    }
}

void ParticleSmoothOut::OnEnable() {
    // Cancelled before the rates are restored, so that the call left from an earlier switch-on
    // cannot start a fade in the middle of this one.
    eng::Tween::Cancel(this);
    for (size_t i = 0; i < particleSystemsEm.size(); ++i)
        if (particleSystemsEm[i]) particleSystemsEm[i]->emission.rateOverTime = ori_EmissionsRate[i];
    eng::Handle<ParticleSmoothOut> self = this;
    eng::Tween::DelayedCall(this, delayOutTime, [self] {
        if (!self) return;
        for (auto& p : self->particleSystemsEm) {
            if (!p) continue;
            eng::Handle<eng::ParticleSystem> system = p;
            // With the default delay of 1 s and a fade of 1 s, emission reaches zero 2 s after the
            // switch-on. Particles already born live on; just their supply dries up.
            eng::Tween::Value(system->emission.rateOverTime, 0.0f, kFadeSeconds, [system](float rate) {
                if (system) system->emission.rateOverTime = rate;
            }).SetLink(self.get());
        }
    });
}

void ParticleSmoothOut::OnDisable() { eng::Tween::Cancel(this); }

// ---- ParticleAutoDestruction

void ParticleAutoDestruction::Start() {
    for (eng::ParticleSystem* p : gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true))
        particleSystems.emplace_back(p);
}

void ParticleAutoDestruction::Update() {
    // A destroyed system counts as stopped. An empty list also gives true, so an object without
    // particle systems is destroyed at its first update.
    const bool allStopped = std::all_of(particleSystems.begin(), particleSystems.end(),
                                        [](const eng::Handle<eng::ParticleSystem>& p) { return !p || p->isStopped(); });
    if (allStopped) eng::Object::Destroy(gameObject());
}

// ---- AutoResetTrailRenderer

void AutoResetTrailRenderer::OnEnable() {
    if (!trail) trail = gameObject()->GetComponent<eng::TrailRenderer>();
    if (trail) trail->Clear();
}

// ---- LineRenderController

eng::LineRenderer* LineRenderController::Line() {
    if (!TheLine) TheLine = gameObject()->GetComponent<eng::LineRenderer>();
    return TheLine.get();
}

void LineRenderController::SetPositions(const std::vector<eng::Vector3>& points) {
    if (eng::LineRenderer* line = Line()) line->SetPositions(points);
}

void LineRenderController::Play() {
    // The tween holds its own handle to the line, since the line may be destroyed during the fade.
    eng::Handle<eng::LineRenderer> line = Line();
    if (!line) return;
    // The fade starts from full alpha, whatever the line's colours held, so a line that has faded
    // out can be played again.
    eng::Tween::Value(1.0f, 0.0f, kFadeSeconds, [line](float alpha) {
        if (!line) return;
        line->startColor.a = alpha;
        line->endColor.a = alpha;
    }).SetLink(gameObject());
}

// ---- HomingParticles

void HomingParticles::Start() { particleSystem = gameObject()->GetComponent<eng::ParticleSystem>(); }

void HomingParticles::LateUpdate() {
    eng::ParticleSystem* system = particleSystem.get();
    if (system == nullptr || !target) return;
    // A negative maximum would become a huge size once cast, so it is raised to 0 first. Reserving
    // up front spares the buffer from growing during play.
    const size_t capacity = static_cast<size_t>(std::max(0, system->main.maxParticles));
    if (particles.capacity() < capacity) particles.reserve(capacity);
    const int count = system->GetParticles(particles);
    // particles live in the system's simulation space; the target is brought into it
    eng::Vector3 aim = target->position();
    if (system->main.simulationSpace == eng::ParticleSystemSimulationSpace::Local)
        aim = transform()->InverseTransformPoint(aim);
    const float step = force * eng::Time::deltaTime();
    for (int i = 0; i < count; ++i) {
        eng::Particle& p = particles[static_cast<size_t>(i)];
        // The pull is added to the present velocity, so particles curve toward the target instead
        // of snapping to it. Its strength does not depend on distance: force 10 with a 0.02 s
        // frame adds 0.2 per frame.
        p.velocity = p.velocity + (aim - p.position).normalized() * step;
    }
    system->SetParticles(particles);
}

// ---- EnchantedMeshApply

void EnchantedMeshApply::Start() {
    for (eng::MeshRenderer* r : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        // The renderer is recorded before the material check, so Update also feeds renderers that
        // already carried the enchant material.
        meshRenderers.emplace_back(r);
        if (!EnchantMaterial) continue;
        std::vector<std::shared_ptr<eng::Material>> shared = r->sharedMaterials();
        if (std::find(shared.begin(), shared.end(), EnchantMaterial) != shared.end()) continue;
        shared.push_back(EnchantMaterial);
        r->set_sharedMaterials(std::move(shared));
    }
}

void EnchantedMeshApply::Update() {
    if (!EnchantPoint) return;
    const eng::Vector3 p = EnchantPoint->position();
    // One number stands for the size of the point, taken from its x scale; y and z have no effect.
    const float scale = EnchantPoint->localScale().x;
    for (auto& r : meshRenderers) {
        if (!r) continue;
        for (eng::Material* m : r->materials()) {
            m->SetVector("_EnchantPoint", eng::Vector4(p.x, p.y, p.z, 0));
            m->SetFloat("_DistanceOffsetScale", scale);
        }
    }
}
