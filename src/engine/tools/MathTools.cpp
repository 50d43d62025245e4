/*
 * Provides scalar interpolation and sign helpers, and a snapshot that reads, blends and writes
 * back an object's transform.
 */
#include "engine/tools/MathTools.h"

#include <cmath>

namespace TessaroEngine::Tools {

float MathTools::InverseLerpUnclamped(float a, float b, float value) {
    if (std::abs(a - b) <= InverseLerpEpsilon) return 0.0f;
    // For a = 50 and b = 250, a value of 300 gives 1.25.
    return static_cast<float>((static_cast<double>(value) - a) / (static_cast<double>(b) - a));
}

int MathTools::Sign(float value, float deadzone) {
    // Both tests are strict, so a value exactly on the deadzone gives 0.
    if (value < -deadzone) return -1;
    if (value > deadzone) return 1;
    return 0;
}

TransformData TransformData::FromTransform(const Platform::SceneObject& transform) {
    return {transform.Position(), transform.Rotation(), transform.LocalScale()};
}

// The scale is local while the pose is in world space, so under a parent of another scale the
// object lands in place but differs in size.
void TransformData::ApplyTo(Platform::SceneObject& transform) const {
    transform.SetPosition(Position);
    transform.SetRotation(Rotation);
    transform.SetLocalScale(Scale);
}

TransformData TransformData::Lerp(const TransformData& from, const TransformData& to, float t) {
    return {Platform::Math::Lerp(from.Position, to.Position, t), Platform::Math::Lerp(from.Rotation, to.Rotation, t),
            Platform::Math::Lerp(from.Scale, to.Scale, t)};
}

}  // namespace TessaroEngine::Tools
