#pragma once
// Which layers touch which: 32 × 32 bits, every pair touching until told otherwise. The 3D and
// the 2D worlds each keep one, as the engine keeps two.
#include <array>
#include <bit>
#include <cstdint>

#include "platform/core/Log.h"

namespace eng::detail {

class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(~0u); }

    bool Collide(int a, int b) const { return (rows_[a & 31] >> (b & 31)) & 1u; }
    // Whether any layer of one set touches any layer of the other.
    bool AnyCollide(uint32_t a, uint32_t b) const {
        // asked for every pair the broadphase meets: only the set bits are visited
        for (; a; a &= a - 1) {
            if (rows_[std::countr_zero(a)] & b) return true;
        }
        return false;
    }
    // Refuses (and logs, naming `caller`) a layer outside 0..31.
    bool SetIgnore(int a, int b, bool ignore, const char* caller) {
        if (!Valid(a) || !Valid(b)) {
            Log::ErrorF("{0}: layers {1} and {2} must be within 0..31", caller, a, b);
            return false;
        }
        if (ignore) {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        } else {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        }
        return true;
    }
    bool Ignored(int a, int b) const { return Valid(a) && Valid(b) && !Collide(a, b); }

private:
    static bool Valid(int layer) { return layer >= 0 && layer <= 31; }
    std::array<uint32_t, 32> rows_;
};

}  // namespace eng::detail
