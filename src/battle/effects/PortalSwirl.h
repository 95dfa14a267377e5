#pragma once
// The swirl of an open exit portal: glowing arms that turn in the door's opening over a dark
// glow, and sparks that rise from it, from the moment the portal opens until it closes. A few
// ribbons and a handful of sparks, so that it costs little to draw.
#include "platform/Engine.h"

class PortalSwirl final : public eng::Behaviour {
public:
    static constexpr const char* kName = "PortalSwirl";
    static constexpr int kArms = 3;
    static constexpr int kArmPoints = 20;
    static constexpr float kRadius = 1.05f;
    // how far round each arm winds from the centre to its tip
    static constexpr float kWindDegrees = 300.0f;
    static constexpr float kTurnDegreesPerSecond = 150.0f;
    static constexpr float kCentreHeight = 1.25f;
    // in front of the door leaf, on the room's side
    static constexpr float kFrontOffset = -0.35f;

    eng::Color armColor{0.55f, 0.95f, 1.0f, 1.0f};
    eng::Color tipColor{0.2f, 0.45f, 1.0f, 1.0f};
    eng::Color glowColor{0.06f, 0.22f, 0.3f, 1.0f};

    // Shows the swirl over the portal's object, made there the first time.
    static PortalSwirl* Open(eng::GameObject& portal);
    // Hides it; nothing when the portal never opened.
    static void Close(eng::GameObject& portal);
    static PortalSwirl* Of(eng::GameObject& portal);

    float turnedDegrees() const { return turned_; }

protected:
    void Update() override;

private:
    void Build();
    float turned_ = 0.0f;
    eng::Handle<eng::Transform> arms_;
};
