#pragma once
// The small stateless time helpers beside the game clock: tick and seconds texts, Unix
// milliseconds, and a count-down component that nothing starts yet.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "data/profile/QV_TimeUtils.h"

class TimeManager {
public:
    static DateTime LongToDateTime(int64_t ticks) { return DateTime::FromTicks(ticks); }
    // Truncated toward zero to ticks.
    static DateTime LongToDateTime(double ticks) { return DateTime::FromTicks(static_cast<int64_t>(ticks)); }
    // "mm:ss", or "hh:mm:ss" from an hour on.
    static std::string SecToStringTime(int seconds);
    // "ss" below a minute, "mm:ss" below an hour, else "hh:mm:ss".
    static std::string SecToStringShortTime(int seconds);
    // Whole seconds from the earlier to the later, halves to even.
    static int CalculateTravelTimeToSecond(DateTime earlier, DateTime later);
};

class TimeConversion {
public:
    static constexpr DateTime Jan1St1970 = DateTime::FromTicks(eng::kUnixEpochTicks);
    static int64_t ToMillis(DateTime value) { return (value.ticks - Jan1St1970.ticks) / kTicksPerMillisecond; }
    static DateTime ToDateTime(int64_t millis) { return Jan1St1970.AddTicks(millis * kTicksPerMillisecond); }
};

using OnUpdateTimeSpan = std::function<void(int64_t spanTicks)>;

// A count-down that only counts its seconds: what it should report is not settled, so it calls
// no listener and its time left stays zero.
class TimerScript final : public eng::Behaviour {
public:
    bool activated = false;
    float addUpSecond = 0.0f;
    DateTime futureFinishTime;
    int64_t dateTimeLeft = 0;
    std::function<void()> notificationFinish;
    OnUpdateTimeSpan onUpdateTimeSpan;

    void SubscribeFinish(std::function<void()> callback) { notificationFinish = std::move(callback); }
    void SubscribeUpdateTimeSpan(OnUpdateTimeSpan callback) { onUpdateTimeSpan = std::move(callback); }
    void StartCountDown(DateTime finish);
    void StopCountDown() { activated = false; }
    int64_t GetTimeLeft() const { return dateTimeLeft; }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;
};
