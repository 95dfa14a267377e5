#pragma once
// A floating number over a fighter: its label flies from the text's origin to a random offset
// up and to the side while the number pops, then drifts back as it fades. The timing is the
// clip "DamageTextAnimation": its event `MoveBack` starts the drift and its event
// `RecycleAnimation` switches the text off, which hands it back to the effect manager's pool.
#include <cstdint>
#include <memory>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class QV_DamageText final : public eng::Behaviour {
public:
    static constexpr const char* kClip = "DamageTextAnimation";
    // Seconds the text stays up after its flight, fading out, before it switches itself off.
    static constexpr float kHoldSeconds = 0.35f;
    // The flight's offsets in whole units: x in [kMinX, kMaxX], y in [kMinY, kMaxY].
    static constexpr int kMinX = -88;
    static constexpr int kMaxX = 87;
    static constexpr int kMinY = 88;
    static constexpr int kMaxY = 127;

    eng::Handle<eng::Animation> animations;
    eng::Handle<FontPro> damageText;
    // A dark copy drawn just behind and below the number, so that it reads over any ground.
    eng::Handle<FontPro> shadowText;
    static constexpr float kShadowOffset = 3.0f;
    // The text's object; nothing reads it.
    eng::Handle<eng::GameObject> damageTextObj;
    float animationTime = 0.6f;
    // Where `MoveBack` sends the label: (-x_range / 2, -y_range / 2), the origin by default.
    float x_range = 0.0f;
    float y_range = 0.0f;

    // Plays the clip alone: the label stays where it is.
    void PlayOnlyUpAnimation();
    // Plays the clip and flies the label from the origin to a new random offset; a flight still
    // running is dropped.
    void PlayRandomAnimation();
    // Clip event: the label drifts to its back place over `animationTime`.
    void MoveBack();
    // Clip event at the clip's end: switches the text off.
    void RecycleAnimation();

    // The offset of the last flight.
    eng::Vector3 flightTarget() const { return target_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void PlayClip();
    void Fly(FontPro& label, eng::Vector3 from, eng::Vector3 to, eng::Color color);
    int NextOffset(int min, int max);
    // the flight's own draws, so that floating numbers never shift the game's random draws
    uint32_t seed_ = 0x2545F491u;
    eng::Vector3 target_;
};
