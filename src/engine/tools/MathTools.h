#pragma once

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Tools {

class MathTools {
public:
    /// Where value lies from a to b, not clamped, worked out in double precision; 0 when a and b (nearly) meet.
    static float InverseLerpUnclamped(float a, float b, float value);
    /// -1 below -deadzone, 1 above deadzone, else 0.
    static int Sign(float value, float deadzone);
    static int Sign(int value) { return (value > 0) - (value < 0); }
    /// (b - a) * t + a, t not clamped.
    static float LerpUnclamped(float a, float b, float t) { return (b - a) * t + a; }

    static constexpr float InverseLerpEpsilon = 0.0001f;
};

class VectorTools {
public:
    static Platform::Vector2 LerpUnclamped(const Platform::Vector2& a, const Platform::Vector2& b, float t) {
        return (b - a) * t + a;
    }
};

/// A snapshot of a transform: world position and rotation, local scale.
struct TransformData {
    Platform::Vector3 Position{0.0f};
    Platform::Quaternion Rotation{1, 0, 0, 0};
    Platform::Vector3 Scale{1.0f};

    static TransformData FromTransform(const Platform::SceneObject& transform);
    /// World position, then world rotation, then local scale.
    void ApplyTo(Platform::SceneObject& transform) const;
    /// Position and scale linearly, rotation along the shorter arc (normalised), t clamped to 0..1.
    static TransformData Lerp(const TransformData& from, const TransformData& to, float t);
};

}  // namespace TessaroEngine::Tools
