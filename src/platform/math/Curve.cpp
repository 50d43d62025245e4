/*
 * Builds keyframe curves and samples them; the constructor and AddKey both keep the keys in time
 * order, which the binary search in Evaluate depends on.
 */
#include "platform/math/Curve.h"

#include <algorithm>

namespace Platform {

Curve::Curve(std::vector<CurveKey> list) : keys(std::move(list)) {
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.Time < b.Time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return Curve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

Curve Curve::Constant(float value) { return Curve({{0.0f, value, 0, 0}}); }

void Curve::AddKey(const CurveKey& key) {
    // A key whose time is already present goes after the existing ones.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), key.Time, [](float t, const CurveKey& k) { return t < k.Time; });
    keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().Time) return keys.front().Value;
    if (time >= keys.back().Time) return keys.back().Value;
    // The checks above leave time strictly between the first and last key, so both neighbours
    // exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey& k) { return t < k.Time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float span = b.Time - a.Time;
    if (span <= 0.0f) return b.Value;
    float t = (time - a.Time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are per unit of time while t runs from 0 to 1, hence the factor span. Linear from
    // (0, 0) to (2, 4) has slope 2; at time 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

}  // namespace Platform
