#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace Platform {

/// A small, fast generator (PCG32) that gives the same numbers for the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    /// A float in [0, 1].
    float Value();
    /// A float in [min, max].
    float Range(float min, float max);
    /// An int in [min, max); min when max <= min.
    int Range(int min, int max);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();

private:
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

}  // namespace Platform
