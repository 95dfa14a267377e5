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
    // Every layer that some layer of the set touches.
    uint32_t Touched(uint32_t layers) const {
        uint32_t out = 0;
        for (; layers; layers &= layers - 1) out |= rows_[std::countr_zero(layers)];
        return out;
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
