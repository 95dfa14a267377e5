/*
 * Sums all running shakes into one offset per update. Shake cleans a request and starts an
 * instance with its own noise seed; Update advances each instance, scales six noise channels by
 * its envelope and then removes the finished ones. Stop only marks an instance, leaving the fade
 * and removal to Update. The caller applies the returned offset.
 */
#include "platform/services/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float Sane(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }

// The same seed, axis and cell give the same number, so neighbouring stretches of noise agree on
// the gradient at the point they share.
std::uint32_t Hash(std::uint32_t seed, std::uint32_t axis, std::int64_t cell) {
    std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(axis) << 24) ^
                      static_cast<std::uint64_t>(cell);
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

// One-dimensional gradient noise in [-1, 1], smooth in t, zero at whole numbers.
float Noise(std::uint32_t seed, std::uint32_t axis, float t) {
    float cell = std::floor(t);
    float f = t - cell;
    // Maps the 32-bit range onto -1 to 1: 0 gives -1 and 4294967295 gives 1.
    auto gradient = [&](std::int64_t c) { return Hash(seed, axis, c) / 2147483647.5f - 1.0f; };
    float n0 = gradient(static_cast<std::int64_t>(cell)) * f;
    float n1 = gradient(static_cast<std::int64_t>(cell) + 1) * (f - 1.0f);
    // The blend is 0 at f = 0, 0.5 at 0.5 and 1 at 1, with zero slope at both ends, so cells join
    // smoothly.
    float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Unscaled, the noise peaks at 0.5, midway between gradients 1 and -1; doubling fills the
    // range.
    return std::clamp(2.0f * (n0 + (n1 - n0) * u), -1.0f, 1.0f);
}

}  // namespace

int CameraShake::Shake(const ShakeRequest& request) {
    requests_.push_back(request);
    if (requests_.size() > kKeptRequests) requests_.erase(requests_.begin());
    ShakeRequest r = request;
    r.magnitude = Sane(r.magnitude);
    r.roughness = Sane(r.roughness);
    r.fadeIn = Sane(r.fadeIn);
    r.fadeOut = Sane(r.fadeOut);
    // A duration of zero or less, or one that is not finite, means no timed end: the shake runs
    // until stopped.
    r.duration = std::isfinite(r.duration) ? r.duration : 0.0f;
    if (r.duration > 0) {
        // fades longer than the shake share it out in proportion
        float fades = r.fadeIn + r.fadeOut;
        if (fades > r.duration) {
            // A duration of 2 with fades of 3 and 1 gives fades of 1.5 and 0.5.
            r.fadeIn *= r.duration / fades;
            r.fadeOut *= r.duration / fades;
        }
    }
    int id = nextId_++;
    // Seeding by id makes two equal requests move differently; 99 lies outside the axes 0 to 5
    // that Update uses.
    active_.push_back(Instance{id, r, Hash(seed_, 99, id)});
    return id;
}

float CameraShake::Envelope(const Instance& s) {
    const ShakeRequest& r = s.request;
    float level = r.fadeIn > 0 ? std::min(1.0f, s.elapsed / r.fadeIn) : 1.0f;
    if (r.duration > 0) {
        float left = r.duration - s.elapsed;
        level = std::min(level, r.fadeOut > 0 ? std::clamp(left / r.fadeOut, 0.0f, 1.0f) : (left > 0 ? 1.0f : 0.0f));
    }
    if (s.stopping) {
        float gone = s.elapsed - s.stopAt;
        float fade = s.stopFade > 0 ? std::max(0.0f, 1.0f - gone / s.stopFade) : 0.0f;
        // Fades from the level held at the stop, so there is no jump: stopped at 0.5 with a fade
        // of 1, the level is 0.25 after 0.5.
        level = std::min(level, s.stopLevel * fade);
    }
    return level;
}

void CameraShake::Stop(int id, float fadeOut) {
    for (Instance& s : active_) {
        if (s.id != id || s.stopping) continue;
        // Must be read before stopping is set, or Envelope would already apply the stop fade.
        s.stopLevel = Envelope(s);
        s.stopping = true;
        s.stopAt = s.elapsed;
        s.stopFade = Sane(fadeOut);
    }
}

void CameraShake::StopAll(float fadeOut) {
    for (Instance& s : active_) Stop(s.id, fadeOut);
}

const ShakeOffset& CameraShake::Update(float dt) {
    dt = Sane(dt);
    offset_ = {};
    for (Instance& s : active_) {
        s.elapsed += dt;
        // Roughness sets how fast the noise is crossed: 10 with a dt of 0.02 moves 0.2 of a cell.
        s.tick += dt * s.request.roughness;
        float strength = s.request.magnitude * Envelope(s);
        if (strength <= 0) continue;
        const ShakeVector& p = s.request.positionInfluence;
        const ShakeVector& q = s.request.rotationInfluence;
        offset_.position.x += Noise(s.noiseSeed, 0, s.tick) * strength * p.x;
        offset_.position.y += Noise(s.noiseSeed, 1, s.tick) * strength * p.y;
        offset_.position.z += Noise(s.noiseSeed, 2, s.tick) * strength * p.z;
        offset_.rotation.x += Noise(s.noiseSeed, 3, s.tick) * strength * q.x;
        offset_.rotation.y += Noise(s.noiseSeed, 4, s.tick) * strength * q.y;
        offset_.rotation.z += Noise(s.noiseSeed, 5, s.tick) * strength * q.z;
    }
    std::erase_if(active_, [](const Instance& s) {
        bool timedOut = s.request.duration > 0 && s.elapsed >= s.request.duration;
        // A stop without a fade passes at the next Update, even when dt is 0.
        bool stopped = s.stopping && s.elapsed - s.stopAt >= s.stopFade;
        return timedOut || stopped;
    });
    return offset_;
}

}  // namespace eng
