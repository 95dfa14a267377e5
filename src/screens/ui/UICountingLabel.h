#pragma once
// A number label that rolls from the value it shows to a new one in twenty steps (small
// changes jump at once), and can flash a colour.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {
class Text;
}

class UICountingLabel final : public eng::Behaviour {
public:
    eng::Handle<eng::Text> label;
    std::string defaultFormat = "{0:n0}";
    std::string prefix;
    std::string postFix;
    double currentValue = 0;
    double targetValue = 0;
    double diffValue = 0;
    double intervalValue = 0;
    double intervals = 20;
    float intervalTime = 0.04f;
    float deltaCount = 0;
    bool startCounter = false;
    eng::Color originalColor = eng::Color::white();

    void InputValue(double value);
    void AssignValueWithoutCount(double value);
    double GetTargetValue() const { return targetValue; }
    void StopCounting() { startCounter = false; }
    void ColorTheLabel(eng::Color color);
    void FlashToColor(eng::Color color, float delay);

    // A composite format with placeholders {0}, {0:n0}, {0:N2}, {0:F1}, {0:D3}, {0:000}:
    // group separators are commas and halves round away from zero, as the interface shows
    // numbers whatever the device's region.
    static std::string FormatNumber(const std::string& format, double value);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(double value);
};

// A label whose new texts fade in.
class UITypingLabel final : public eng::Behaviour {
public:
    eng::Handle<eng::Text> label;
    std::string targetValue;
    // kept for a typing effect that nothing runs
    float minInterval = 0.03f;
    float rangeCap = 1;
    float waveOfInterval = 0;
    float intervalValue = 0;
    int intervals = 20;
    int currentPtr = 0;
    bool isReadyToChange = false;
    bool startCounter = false;

    void InputValue(const std::string& text) { FadeInValue(text); }
    void FadeInValue(const std::string& text);
    void AssignStringDirect(const std::string& text);

protected:
    void Awake() override;
};
