/*
 * Emits particles, moves them step by step and turns them into textured quads. Step does the work
 * in a fixed order: age and move, collide, remove the dead, send collision messages, then emit for
 * the stretch of the cycle just covered. Play, Pause and Stop only set the state Step reads, so
 * particles already in flight go on after emission has stopped. Local-space particles keep
 * positions relative to the transform and are converted when drawn or measured; world-space ones
 * are converted once, at birth.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;

// A soft round dot, the look of the engine's default particle.
const std::shared_ptr<Texture>& DotTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        const int n = 32;
        auto t = std::make_shared<Texture>(n, n);
        t->name = "particle";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // The factor 1.6 keeps the dot fully opaque until a falls below 0.625, that is out
                // to 0.375 of the radius; from there it fades to nothing at the edge.
                t->SetPixel(x, y, Color32(255, 255, 255, static_cast<uint8_t>(std::min(1.0f, a * 1.6f) * 255)));
            }
        return t;
    }();
    return dot;
}
}  // namespace

void ParticleSystem::Awake() {
    // Each instance gets its own sequence. The constant keeps a small id from giving a zero state,
    // which xorshift could not leave.
    rng_ = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(GetInstanceID());
    gameObject()->GetOrAddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    World::Get().GetSystem<RenderSystem>().AddParticleSystem(this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* s = World::Get().FindSystem<RenderSystem>()) s->RemoveParticleSystem(this);
    // an object switched off loses its particles, and plays afresh when switched on again
    playing_ = paused_ = false;
    particles_.clear();
}

float ParticleSystem::Next01() {
    // xorshift64*: small, fast and independent of the game's generator
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The shift keeps the top 24 bits, which a float holds exactly, so the result is at least 0
    // and below 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

// A maximum at or below the minimum means the fixed value lo, and draws no random number.
float ParticleSystem::Range(float lo, float hi) { return hi > lo ? lo + (hi - lo) * Next01() : lo; }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Resuming leaves time_, emitCarry_ and delayLeft_ as they were; only a system that was
        // not playing starts a new cycle.
        if (p->paused_) {
            p->paused_ = false;
            continue;
        }
        if (p->playing_) continue;
        p->playing_ = true;
        p->time_ = 0.0f;
        p->emitCarry_ = 0.0f;
        p->delayLeft_ = std::max(0.0f, p->main.startDelay);
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle system is not marked, as the next Play would then only lift the pause instead of
    // starting it.
    for (ParticleSystem* p : Family(withChildren))
        if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->playing_ = false;
        p->paused_ = false;
        p->time_ = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : const_cast<ParticleSystem*>(this)->Family(withChildren))
        if (!p->isStopped()) return true;
    return false;
}

void ParticleSystem::Spawn() {
    // At the limit nothing is added, so Emit may yield fewer particles than asked.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Particle p;
    Vector3 dir = Vector3::forward();
    Vector3 pos;
    if (shape.enabled) {
        switch (shape.shape) {
            case ParticleShape::Sphere: {
                Vector3 d(Range(-1, 1), Range(-1, 1), Range(-1, 1));
                dir = d.sqrMagnitude() > 1e-6f ? d.normalized() : Vector3::up();
                pos = dir * (shape.radius * Next01());
                break;
            }
            case ParticleShape::Cone: {
                // The square root spreads points evenly over the disc: a quarter of them get r
                // below 0.5, and that inner disc is a quarter of the area.
                float a = Range(0, 2 * Mathf::PI), r = std::sqrt(Next01());
                // The clamp keeps the tangent finite. The lean grows with r: at 45 degrees the
                // tangent is 1, so a rim particle leaves at 45 degrees and a central one straight
                // ahead.
                float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                Vector3 offset(std::cos(a) * r, std::sin(a) * r, 0);
                pos = offset * shape.radius;
                dir = (Vector3::forward() + offset * spread).normalized();
                break;
            }
            case ParticleShape::Point: break;
        }
    }
    p.velocity = dir * Range(main.startSpeed, main.startSpeedMax);
    p.position = pos;
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startColor = main.startColor;
    p.startSize = Range(main.startSize, main.startSizeMax);
    p.startLifetime = p.remainingLifetime = std::max(0.0f, Range(main.startLifetime, main.startLifetimeMax));
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::EmitOverTime(float from, float to) {
    if (!emission.enabled) return;
    // The fraction is carried to the next step: rate 10 over 0.25 s gives 2.5, so 2 are emitted
    // and 0.5 kept, and the next such step emits 3.
    emitCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
    int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
    // The range includes `from` but not `to`, so a burst on the border of two steps fires once.
    for (const auto& b : emission.bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0) return;
    dt *= main.simulationSpeed;
    // age first, so that a particle lives exactly its lifetime
    const Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
    // CollideParticles pairs these with particles_ by index, so nothing may be added or removed
    // until it has run.
    std::vector<Vector3> before;
    if (collision.enabled) {
        before.reserve(particles_.size());
        for (const auto& p : particles_) before.push_back(p.position);
    }
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Also runs once after collision is switched off, to clear old strikes that would otherwise be
    // reported again.
    if (collision.enabled || !collisions_.empty()) {
        const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
        CollideParticles(collision, local ? transform() : nullptr, before, particles_, collisions_);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (collision.sendCollisionMessages && !collisions_.empty()) {
        // the components of this object hear of each struck object once per step
        for (GameObject* other : collisions_.Struck()) gameObject()->SendMessage("OnParticleCollision", other);
    }

    if (!playing_) return;
    // Only what the delay leaves over is emitted for: 0.01 left of it in a step of 0.03 leaves
    // 0.02.
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        dt -= used;
        if (dt <= 0) return;
    }
    float from = time_, to = time_ + dt;
    // The floor lets the loop below end, since each pass takes a duration off `to`.
    const float duration = std::max(0.0001f, main.duration);
    while (to >= duration && main.loop) {
        // With duration 5, a step from 4.9 to 5.2 covers 4.9 to 5 here, then 0 to 0.2 after the
        // loop.
        EmitOverTime(from, duration);
        to -= duration;
        from = 0.0f;
    }
    if (!main.loop && to >= duration) {
        // Once time_ rests at duration this no longer holds, so the tail of the cycle is emitted
        // only once.
        if (from < duration) EmitOverTime(from, duration);
        time_ = duration;
        // the cycle is over: the system stops once its last particle is gone
        if (particles_.empty()) playing_ = false;
        return;
    }
    EmitOverTime(from, to);
    time_ = to;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in) {
    particles_ = in;
    if (static_cast<int>(particles_.size()) > main.maxParticles) particles_.resize(std::max(0, main.maxParticles));
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            // Both flags must be down before Play, which would otherwise just resume or do nothing
            // and keep the old time_.
            p->particles_.clear();
            p->playing_ = false;
            p->paused_ = false;
            p->Play(false);
        }
        const float step = 1.0f / 30.0f;
        // The last step is cut to fit: 0.05 s runs as one step of 1/30 and one of 1/60.
        for (float t = 0; t < seconds; t += step) p->Step(std::min(step, seconds - t));
        p->paused_ = true;  // a simulated system holds its state, as after Pause
    }
}

void ParticleSystem::DrawParticles(DrawContext& ctx, const ResolvedSurface& surface) const {
    if (particles_.empty()) return;
    WorldBatch& batch = ctx.Batch(surface.texture ? surface.texture : DotTexture());
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    for (const auto& p : particles_) {
        Vector3 c = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        // Sizes are in world units: the transform moves a local particle's centre but does not
        // scale its quad.
        float h = p.startSize * 0.5f;
        Vector3 r = ctx.right * h, u = ctx.up * h;
        Color col = p.startColor * surface.color;
        WorldVertex a{c - r - u, {0, 1}, col}, b{c - r + u, {0, 0}, col}, cc{c + r + u, {1, 0}, col},
            d{c + r - u, {1, 1}, col};
        batch.vertices.insert(batch.vertices.end(), {a, b, cc, a, cc, d});
    }
}

void ParticleSystemRenderer::Draw(DrawContext& context) {
    if (auto* ps = GetComponent<ParticleSystem>()) ps->DrawParticles(context, Surface());
}

Bounds ParticleSystemRenderer::bounds() const {
    auto* ps = GetComponent<ParticleSystem>();
    // Starts as a point at the transform, so the box is valid without particles and contains that
    // point with them.
    Bounds b(transform()->position(), Vector3::zero());
    if (!ps) return b;
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    for (const auto& p : ps->particles()) {
        Vector3 c = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        b.Encapsulate(Bounds(c, Vector3::one() * p.startSize));
    }
    return b;
}

}  // namespace eng
