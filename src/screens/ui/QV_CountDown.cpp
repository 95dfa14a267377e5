/*
 * Counts nextTick down by the frame time and writes what is left to the label. InitTimer arms it
 * and makes the object active; at zero Update hides the object and runs the callback, which may
 * call InitTimer to start again.
 */
#include "screens/ui/QV_CountDown.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "data/text/FontPro.h"

void QV_CountDown::InitTimer(double seconds, std::function<void()> action) {
    callback = std::move(action);
    // The overload without an action keeps the callback already held, so a repeat can re-arm with
    // the time alone.
    InitTimer(seconds);
}

void QV_CountDown::InitTimer(double seconds) {
    nextTick = static_cast<float>(seconds);
    gameObject()->SetActive(true);
}

std::string QV_CountDown::ConvertToD2(double number) {
    const std::string whole = std::to_string(static_cast<long long>(std::nearbyint(number)));
    // Pads to two digits: 7 gives 07, 12 stays 12.
    return number < 10 ? "0" + whole : whole;
}

std::string QV_CountDown::TimeText(float secondsLeft) {
    // an ended count without an action stays on screen: it reads zero, not a negative time
    const double t = std::max(0.0f, secondsLeft);
    if (t < 3600) {
        // Both parts are rounded down, so 3599.9 reads 59:59 and never 60:00.
        const double minutes = std::floor(t / 60);
        const double seconds = std::floor(t - minutes * 60);
        return ConvertToD2(minutes) + ":" + ConvertToD2(seconds);
    }
    const double hours = std::floor(t / 3600);
    const double minutes = std::floor((t - hours * 3600) / 60);
    const double seconds = std::floor(t - hours * 3600 - minutes * 60);
    return ConvertToD2(hours) + ":" + ConvertToD2(minutes) + ":" + ConvertToD2(seconds);
}

void QV_CountDown::Update() {
    // Written as a negation so that a NaN time also counts as not running.
    if (!(nextTick > 0.0f)) return;
    gameObject()->SetActive(true);
    nextTick -= eng::Time::deltaTime();
    const float t = nextTick;
    if (FontPro* shown = label.get()) {
        shown->needcheck = false;  // digits are drawn in the language's font
        shown->SetText(TimeText(t));
    }
    if (!(t > 0.0f) && callback) {
        // Hidden before the callback runs: one that re-arms the timer shows the object again, and
        // hiding it afterwards would undo that.
        gameObject()->SetActive(false);
        callback();
    }
}

void QV_CountDown::OnDestroy() { callback = nullptr; }
