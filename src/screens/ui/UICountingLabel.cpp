/*
 * Formats numbers for labels and animates how they change. In UICountingLabel, InputValue sets a
 * target and a step, Update adds the step at intervals until the target is reached, and Show
 * formats each value between prefix and postFix. UITypingLabel instead swaps whole texts, fading
 * each new one in. Both find their text component in Awake if none was assigned, and both cancel
 * tweens by game object before starting a new effect.
 */
#include "screens/ui/UICountingLabel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "data/text/TextInputHelper.h"

namespace {

// The digits of |value| rounded half away from zero to `decimals` places.
std::string Fixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Rounded before printing, since printf may turn an exact tie such as 2.5 into 2 where 3 is
    // wanted. The sign is dropped here and put back by FormatOne.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    return buffer;
}

// Expects digits without a sign, which would be counted as a digit. Working from the right,
// 1234567 becomes 1234,567 and then 1,234,567; 123 gets no comma.
std::string Grouped(const std::string& digits) {
    const auto dot = digits.find('.');
    std::string whole = digits.substr(0, dot), rest = dot == std::string::npos ? "" : digits.substr(dot);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, ",");
    return whole + rest;
}

std::string FormatOne(const std::string& spec, double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    const bool negative = value < 0;
    auto sign = [&](std::string body) {
        // A result of only zeros loses its minus: -0.4 without decimals shows as 0, not -0.
        return negative && body.find_first_not_of("0.,") != std::string::npos ? "-" + body : body;
    };
    if (spec.empty()) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
        return buffer;
    }
    const char kind = spec[0];
    const bool digitsOnly = spec.size() > 1 && spec.find_first_not_of("0123456789", 1) == std::string::npos;
    if ((kind == 'n' || kind == 'N' || kind == 'f' || kind == 'F' || kind == 'd' || kind == 'D') &&
        (spec.size() == 1 || digitsOnly)) {
        const int decimals = spec.size() > 1 ? std::stoi(spec.substr(1)) : (kind == 'd' || kind == 'D' ? 0 : 2);
        if (kind == 'n' || kind == 'N') return sign(Grouped(Fixed(value, decimals)));
        if (kind == 'f' || kind == 'F') return sign(Fixed(value, decimals));
        // For D the number is a minimum width and the fraction is cut off, so 7.9 with D3 gives
        // 007, while the picture 000 below rounds it to 008. The sign goes on after the padding.
        std::string whole = Fixed(std::trunc(value), 0);
        if (static_cast<int>(whole.size()) < decimals) whole.insert(0, decimals - whole.size(), '0');
        return sign(whole);
    }
    if (spec.find_first_not_of("0") == std::string::npos) {  // "000": zero-padded whole number
        std::string whole = Fixed(value, 0);
        if (whole.size() < spec.size()) whole.insert(0, spec.size() - whole.size(), '0');
        return sign(whole);
    }
    return spec;  // an unknown picture is shown as written
}

}  // namespace

// Doubled braces give one literal brace, and an unclosed one is copied with the rest of the text.
// What stands before the colon is not read, so every placeholder shows the same value: "{0:n0} G"
// with 1234.5 gives "1,235 G".
std::string UICountingLabel::FormatNumber(const std::string& format, double value) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
        } else if (c == '{') {
            const auto close = format.find('}', i);
            if (close == std::string::npos) return out + format.substr(i);
            const std::string inside = format.substr(i + 1, close - i - 1);
            const auto colon = inside.find(':');
            out += FormatOne(colon == std::string::npos ? "" : inside.substr(colon + 1), value);
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

void UICountingLabel::Awake() {
    if (!label) label = GetComponent<eng::Text>();
    if (eng::Text* shown = label.get()) originalColor = shown->color();
}

void UICountingLabel::Show(double value) {
    TextInputHelper::InputText(label.get(), prefix + FormatNumber(defaultFormat, value) + postFix);
}

void UICountingLabel::InputValue(double value) {
    targetValue = value;
    diffValue = value - currentValue;
    // If a roll is still running here, its next step overshoots the new target and is clamped to
    // it, which ends the roll.
    if (std::fabs(diffValue) < 5) {
        Show(value);
        currentValue = value;
        return;
    }
    // Counts from the value now on display, even in mid-roll. From 100 to 200 the step is 5, so
    // twenty steps of at least 0.04 seconds take 0.8 seconds or more.
    intervalValue = diffValue / intervals;
    startCounter = true;
}

void UICountingLabel::AssignValueWithoutCount(double value) {
    currentValue = value;
    targetValue = value;
    Show(value);
}

void UICountingLabel::Update() {
    if (!startCounter) return;
    deltaCount += eng::Time::deltaTime();
    if (deltaCount < intervalTime) return;
    deltaCount = 0;  // at most one step a frame: the time beyond the interval is dropped
    currentValue += intervalValue;
    // The step's sign decides which side counts as past the target. Clamping makes the roll end on
    // the exact target despite rounding in the added steps.
    if ((intervalValue > 0 && currentValue >= targetValue) || (intervalValue <= 0 && currentValue <= targetValue)) {
        currentValue = targetValue;
        startCounter = false;
    }
    Show(currentValue);
}

void UICountingLabel::ColorTheLabel(eng::Color color) {
    if (eng::Text* shown = label.get()) shown->SetColor(color);
}

void UICountingLabel::FlashToColor(eng::Color color, float delay) {
    // Drops the pending return of an earlier flash, which would otherwise cut this one short. The
    // label goes back to the colour seen in Awake, not to one set since.
    eng::Tween::Cancel(gameObject());
    ColorTheLabel(color);
    eng::Tween::DelayedCall(gameObject(), delay, [this] { ColorTheLabel(originalColor); });
}

// ---- the fading label

void UITypingLabel::Awake() {
    if (!label) label = GetComponent<eng::Text>();
}

void UITypingLabel::FadeInValue(const std::string& text) {
    eng::Tween::Cancel(gameObject());
    targetValue = text;
    if (eng::Text* shown = label.get()) {
        eng::Color start = shown->color();
        // Only the alpha is cleared, so the text keeps its own colour while it fades in over half
        // a second.
        start.a = 0.0f;
        shown->SetColor(start);
        eng::Tween::Fade(static_cast<eng::Colorable*>(shown), 1.0f, 0.5f).SetLink(gameObject());
    }
    TextInputHelper::InputText(label.get(), text);
}

// Leaves targetValue and any running fade as they are.
void UITypingLabel::AssignStringDirect(const std::string& text) { TextInputHelper::InputText(label.get(), text); }
