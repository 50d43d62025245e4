/*
 * Holds keyframe data and answers two questions about it: how long a clip lasts and what value a
 * set of curves gives at a time. The mixer asks both while it poses objects, and blending and
 * looping are left to it.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <array>

namespace Platform {

std::span<const std::pair<std::string_view, AnimatedProperty>> EnumNames<AnimatedProperty>::Values() {
    static constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 3> names{{
        {"Position", AnimatedProperty::Position},
        {"Rotation", AnimatedProperty::Rotation},
        {"Scale", AnimatedProperty::Scale},
    }};
    // The span points into a static array, so it stays valid after the return.
    return names;
}

void AnimationCurves::Describe(Fields<AnimationCurves>& fields) {
    fields.Add("Path", &AnimationCurves::Path)
        .Add("Property", &AnimationCurves::Property)
        .Add("X", &AnimationCurves::X)
        .Add("Y", &AnimationCurves::Y)
        .Add("Z", &AnimationCurves::Z);
}

void AnimationClip::Describe(Fields<AnimationClip>& fields) {
    fields.Add("Name", &AnimationClip::Name)
        .Add("Length", &AnimationClip::Length)
        .Add("Loop", &AnimationClip::Loop)
        .Add("Curves", &AnimationClip::Curves);
}

// Without a set Length the latest last key of the curves counts: X ending at 0.5 and Y at 1.2 give
// 1.2. This relies on keys being in time order; no keys give 0.
float AnimationClip::Duration() const {
    if (Length > 0.0f) return Length;
    float last = 0.0f;
    for (const AnimationCurves& curves : Curves)
        for (const Curve* curve : {&curves.X, &curves.Y, &curves.Z})
            if (!curve->Empty()) last = std::max(last, curve->Keys().back().Time);
    return last;
}

Vector3 AnimationClip::Sample(const AnimationCurves& curves, const Vector3& current, float time) {
    Vector3 value = current;
    if (!curves.X.Empty()) value.x = curves.X.Evaluate(time);
    if (!curves.Y.Empty()) value.y = curves.Y.Evaluate(time);
    if (!curves.Z.Empty()) value.z = curves.Z.Evaluate(time);
    return value;
}

}  // namespace Platform
