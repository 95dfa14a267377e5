#pragma once
// The developer status overlay: smoothed frame rate, clock and build figures. Hidden from its
// start until the pass-code entry shows it.
#include "platform/Engine.h"

namespace eng {
class Text;
}

class SuperFPS final : public eng::Behaviour {
public:
    static constexpr float kSmoothing = 0.1f;
    static constexpr const char* kDifficultyText = "Difficulty : Normal = 0";

    static SuperFPS* instance;

    eng::Text* version = nullptr;
    eng::Text* applicationPlatform = nullptr;
    eng::Text* timeHere = nullptr;
    eng::Text* FPS = nullptr;
    eng::Text* clickText = nullptr;
    eng::Text* Difficulty = nullptr;

    float deltaTime = 0;
    int clickCount = 0;

    void clickButton();
    // A rewarded-advert test; refused while the developer tools are locked.
    void Play();
    // Opens the ad layer's inspector panel over the screen; its close does nothing more.
    void ADTest();
    void DoThis() {}

    // Makes the overlay's object active and calls DoThis; nothing when there is no overlay.
    static void ShowOverlay();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
