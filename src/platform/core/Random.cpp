/*
 * Turns 32-bit draws from a RandomSource into numbers, points and rotations. The static calls that
 * take no source use the world's, so seeding or replacing that one steers them together. Each draw
 * advances the source, so how many draws are made, and in what order, decides what later calls
 * return.
 */
#include "platform/core/Random.h"

#include <algorithm>

#include "platform/core/World.h"

namespace eng {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Steps and mixes the 64-bit state, so that one small seed fills four unlike words.
uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// 24 bits of the draw as a real in [0, 1], both ends included
float Unit(uint32_t bits) { return static_cast<float>(bits >> 8) / static_cast<float>(0xFFFFFF); }
}  // namespace

void DefaultRandom::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (auto& s : s_) s = SplitMix(state);
    // From an all-zero state the generator would return zero for ever, as its shifts, xors and
    // products keep zero at zero.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t DefaultRandom::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] is changed below; the order of the xors is part of the sequence.
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

uint32_t ScriptedRandom::NextU32() {
    if (queue_.empty()) return fallback_.NextU32();
    uint32_t v = queue_.front();
    queue_.pop_front();
    return v;
}

void ScriptedRandom::Push(double unit) {
    unit = std::clamp(unit, 0.0, 1.0);
    // the top 24 bits carry the real draw; whole-number ranges read the full word
    double scaled = std::min(unit * 4294967296.0, 4294967295.0);
    // The cap matters for 1.0, whose product of 4294967296 does not fit 32 bits. A unit of 0.5 is
    // queued as 2147483648, which Range(0, 10) turns into 5.
    queue_.push_back(static_cast<uint32_t>(scaled));
}

int Random::Range(RandomSource& source, int min, int max) {
    if (min == max) return min;
    // Range(5, 2) becomes Range(3, 6) and gives 3, 4 or 5.
    if (max < min) return Range(source, max + 1, min + 1);
    // Widened first, since the span from the lowest to the highest int does not fit an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t pick = (static_cast<uint64_t>(source.NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float Random::Range(RandomSource& source, float min, float max) {
    return min + (max - min) * Unit(source.NextU32());
}

RandomSource& Random::Source() { return World::Get().random(); }
void Random::SetSource(std::shared_ptr<RandomSource> source) { World::Get().SetRandom(std::move(source)); }

int Random::Range(int min, int max) { return Range(Source(), min, max); }
float Random::Range(float min, float max) { return Range(Source(), min, max); }
float Random::value() { return Unit(Source().NextU32()); }
void Random::InitState(uint32_t seed) { Source().Seed(seed); }

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly over the area; a plain draw would crowd the centre.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // An even height with an even angle covers the sphere evenly. The max keeps rounding from
    // giving the root a negative number.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace eng
