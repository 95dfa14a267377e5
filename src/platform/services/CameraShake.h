#pragma once
// Camera shake as a pure calculation: shake requests (magnitude, roughness, duration, fade in and
// out) become a decaying position and rotation offset that the camera adds to its own pose each
// frame. Smooth noise, seeded, so a headless run shakes the same way every time.
#include <cstdint>
#include <vector>

namespace eng {

struct ShakeVector {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct ShakeRequest {
    float magnitude = 1.0f;  // peak strength
    float roughness = 4.0f;  // how fast it jitters: noise cycles per second
    float duration = 0.5f;   // seconds in all, fades included; 0 or less shakes until stopped
    float fadeIn = 0.05f;
    float fadeOut = 0.3f;
    ShakeVector positionInfluence{0.15f, 0.15f, 0.15f};  // world units per unit of magnitude
    ShakeVector rotationInfluence{1.0f, 1.0f, 1.0f};     // degrees per unit of magnitude
};

struct ShakeOffset {
    ShakeVector position;
    ShakeVector rotation;  // Euler angles in degrees
};

class CameraShake {
public:
    explicit CameraShake(std::uint32_t seed = 1) : seed_(seed) {}

    // Starts a shake; returns its id. Negative or non-finite values are taken as 0.
    int Shake(const ShakeRequest& request);
    // Fades the shake out over `fadeOut` seconds from its present strength (0: at once).
    void Stop(int id, float fadeOut);
    void StopAll(float fadeOut);

    // Advances every shake by `dt` seconds and returns the summed offset.
    const ShakeOffset& Update(float dt);
    const ShakeOffset& Offset() const { return offset_; }
    bool IsShaking() const { return !active_.empty(); }
    int ActiveCount() const { return static_cast<int>(active_.size()); }

    // The requests received, in order: the latest kKeptRequests at most, so a long session does
    // not grow without end.
    static constexpr std::size_t kKeptRequests = 256;
    const std::vector<ShakeRequest>& Requests() const { return requests_; }

private:
    struct Instance {
        int id;
        ShakeRequest request;
        std::uint32_t noiseSeed;
        float elapsed = 0;
        float tick = 0;
        bool stopping = false;
        float stopAt = 0;
        float stopFade = 0;
        float stopLevel = 0;
    };
    static float Envelope(const Instance& shake);

    std::uint32_t seed_;
    int nextId_ = 1;
    std::vector<Instance> active_;
    std::vector<ShakeRequest> requests_;
    ShakeOffset offset_;
};

}  // namespace eng
