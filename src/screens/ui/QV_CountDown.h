#pragma once
// Counts a time down on a label once per frame (mm:ss, or hh:mm:ss from an hour) and runs its
// action when the time is up; an action that arms it again makes it repeat (the energy refill).
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class FontPro;

class QV_CountDown final : public eng::Behaviour {
public:
    eng::Handle<FontPro> label;
    float nextTick = 0.0f;
    std::function<void()> callback;

    void InitTimer(double seconds, std::function<void()> action);
    void InitTimer(double seconds);
    static std::string ConvertToD2(double number);
    // The text of a time left: 125.5 gives 02:05, 3725 gives 01:02:05; a time below zero
    // shows as 00:00.
    static std::string TimeText(float secondsLeft);

protected:
    void Update() override;
    void OnDestroy() override;
};
