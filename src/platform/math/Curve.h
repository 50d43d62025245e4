#pragma once

#include <vector>

namespace Platform {

/// One key of a curve: tangents are slopes (value per unit of time).
struct CurveKey {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
    bool operator==(const CurveKey&) const = default;
};

/// A keyframe curve evaluated as cubic Hermite between keys and flat outside them. Keys are kept sorted by time.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// Eases in and out from (t0, v0) to (t1, v1), flat at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    float Evaluate(float time) const;
    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> keys;
};

}  // namespace Platform
