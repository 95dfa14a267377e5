#pragma once
// The one random source of the world. Ranges follow the engine's rules: whole numbers with
// an exclusive maximum, reals with an inclusive one.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/core/Math.h"

namespace eng {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(uint32_t seed) = 0;
    virtual uint32_t NextU32() = 0;
};

// xoshiro128** : small, fast, and the same sequence on every machine for a seed.
class DefaultRandom final : public RandomSource {
public:
    explicit DefaultRandom(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed) override;
    uint32_t NextU32() override;

private:
    uint32_t s_[4];
};

// Returns scripted unit values first (u in [0, 1]: a whole-number range gives
// min + floor(u * (max - min)), a real range min + u * (max - min)), then falls back to a
// seeded generator.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(uint32_t seed = 1) : fallback_(seed) {}
    void Seed(uint32_t seed) override { fallback_.Seed(seed); }
    uint32_t NextU32() override;
    void Push(double unit);
    size_t pending() const { return queue_.size(); }

private:
    std::deque<uint32_t> queue_;
    DefaultRandom fallback_;
};

class Random {
public:
    // [min, max) for whole numbers; min when max == min; (max, min] when max < min.
    static int Range(int min, int max);
    // [min, max] for reals.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static void InitState(uint32_t seed);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    // For code that keeps its own generator.
    static int Range(RandomSource& source, int min, int max);
    static float Range(RandomSource& source, float min, float max);

    static RandomSource& Source();
    static void SetSource(std::shared_ptr<RandomSource> source);
};

}  // namespace eng
