#pragma once
// The device's wall clock, injectable so that tests can fix and advance the date.
#include <cstdint>

namespace eng {

// Ticks are 100 ns units since 0001-01-01 00:00:00, the form in which saved times are kept.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    // seconds to add to UTC for the device's local time
    virtual int64_t LocalOffsetSeconds() const = 0;
    int64_t LocalNowTicks() const { return UtcNowTicks() + LocalOffsetSeconds() * kTicksPerSecond; }
};

class SystemClock final : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetSeconds() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(int64_t utcTicks = kUnixEpochTicks + 1'767'225'600LL * kTicksPerSecond,
                        int64_t offsetSeconds = 0)
        : ticks_(utcTicks), offset_(offsetSeconds) {}
    int64_t UtcNowTicks() const override { return ticks_; }
    int64_t LocalOffsetSeconds() const override { return offset_; }
    void Set(int64_t utcTicks) { ticks_ = utcTicks; }
    void AdvanceSeconds(double seconds) { ticks_ += static_cast<int64_t>(seconds * kTicksPerSecond); }
    void SetOffsetSeconds(int64_t s) { offset_ = s; }

private:
    int64_t ticks_;
    int64_t offset_;
};

}  // namespace eng
