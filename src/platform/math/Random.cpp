/*
 * Draws repeatable pseudo-random numbers: Seed sets the state, NextUInt advances it, and the
 * floats, ints and points are built from its output, so how many draws came before decides the
 * next result.
 */
#include "platform/math/Random.h"

namespace Platform {

void Random::Seed(std::uint64_t seed) {
    state = 0;
    // The increment must be odd for the sequence to run through all 2^64 states.
    increment = (seed << 1u) | 1u;
    NextUInt();
    state += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // With rotation 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
    return (shifted >> rotation) | (shifted << ((-rotation) & 31u));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint32_t>(max - min);
    return min + static_cast<int>(NextUInt() % span);
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (Math::SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float sqr = Math::SqrMagnitude(p);
        // Points within 0.01 of the centre are drawn again, so the division never meets a length
        // near zero.
        if (sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace Platform
