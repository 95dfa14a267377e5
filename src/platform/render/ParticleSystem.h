#pragma once
// Particle systems: emit particles over a duration at a rate (and on demand), move them by
// their velocity and gravity, and retire them at the end of their lifetime. They draw as
// camera-facing coloured squares through their ParticleSystemRenderer. Their randomness is
// their own, so that effects never shift the game's random draws.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ParticleCollision.h"
#include "platform/render/Renderer.h"

namespace eng {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color startColor = Color::white();
    float startSize = 1.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
};

// The settings the engine groups as the "main" module.
struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startLifetimeMax = -1.0f;  // above startLifetime: each particle picks in between
    float startSpeed = 5.0f;
    float startSpeedMax = -1.0f;
    float startSize = 1.0f;
    float startSizeMax = -1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
};

// Where new particles start and which way they fly.
enum class ParticleShape { Sphere, Cone, Point };
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
};

class ParticleSystem final : public Behaviour {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleCollisionModule collision;

    // The strikes of the last step on `other` (see ParticleCollision.h); their count.
    int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
        return collisions_.EventsFor(other, out);
    }

    // Starts (or resumes after Pause). With children, the systems below it too.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Stops emitting; the particles alive finish their lives unless told to clear.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Adds particles now, whether or not the system plays.
    void Emit(int count);
    // Runs the simulation forward by `seconds` at once.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && (main.loop || time_ < main.duration); }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& in);

    // One step of the simulation; the renderer module calls this once a frame.
    void Step(float dt);
    void DrawParticles(DrawContext& context, const ResolvedSurface& surface) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    float Range(float lo, float hi);
    float Next01();
    void Spawn();
    void EmitOverTime(float from, float to);

    std::vector<Particle> particles_;
    ParticleCollisionRecord collisions_;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;       // into the cycle, after the start delay
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;  // part of a particle owed by the rate
    uint64_t rng_ = 0;
};

// Draws the particles of the ParticleSystem on the same object; holds its material.
class ParticleSystemRenderer final : public Renderer {
public:
    void Draw(DrawContext& context) override;
    Bounds bounds() const override;
};

}  // namespace eng
