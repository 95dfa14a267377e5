#pragma once
// A floating number over a fighter: its label flies from the text's origin to a random offset
// up and to the side while the number pops, and the text switches itself off when the flight
// is over, which hands it back to the effect manager's pool.
#include <cstdint>

#include "platform/Engine.h"
#include "data/text/FontPro.h"

class QV_DamageText final : public eng::Behaviour {
public:
    // Seconds the text stays up after its flight, fading out, before it switches itself off.
    static constexpr float kHoldSeconds = 0.35f;

    eng::Handle<FontPro> damageText;
    // A dark copy drawn just behind and below the number, so that it reads over any ground.
    eng::Handle<FontPro> shadowText;
    static constexpr float kShadowOffset = 3.0f;
    float animationTime = 0.6f;

    // Restarts the flight from the origin; a flight still running is dropped.
    void PlayRandomAnimation();
    // The end of the flight: switches the text off.
    void DisableMe();

private:
    void Fly(FontPro& label, eng::Vector3 from, eng::Vector3 to, eng::Color color);
    int NextOffset(int min, int max);
    // the flight's own draws, so that floating numbers never shift the game's random draws
    uint32_t seed_ = 0x2545F491u;
};
