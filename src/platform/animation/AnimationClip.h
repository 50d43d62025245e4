#pragma once

// Keyframe animation: a clip is curves over seconds that pose the objects below the one that plays it (local
// position, rotation as Euler degrees, scale). An Animation plays clips by name; an Animator moves between named
// states, each a clip. Both mix what plays through a ClipMixer, so a cross-fade blends one pose into the next.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Object.h"
#include "platform/math/Curve.h"
#include "platform/scene/Fields.h"

namespace Platform {

class SceneObject;

enum class AnimatedProperty { Position = 0, Rotation = 1, Scale = 2 };

template <>
struct EnumNames<AnimatedProperty> {
    static std::span<const std::pair<std::string_view, AnimatedProperty>> Values();
};

/// One property of one object: a curve for each axis. An axis without keys keeps the object's own value.
struct AnimationCurves {
    std::string Path;  ///< below the animated object ("Gate/Leaf"); empty for the object itself
    AnimatedProperty Property = AnimatedProperty::Position;
    Curve X;
    Curve Y;
    Curve Z;

    static void Describe(Fields<AnimationCurves>& fields);
};

/// A keyframe clip (a data asset).
class AnimationClip : public Object {
public:
    std::string Name;     ///< the name it is played by
    float Length = 0.0f;  ///< seconds; 0 takes the last key's time
    bool Loop = false;
    std::vector<AnimationCurves> Curves;

    static void Describe(Fields<AnimationClip>& fields);

    /// Seconds; never below 0.
    float Duration() const;
    /// The value of one property at a time, starting from the object's current value for axes without keys.
    static Vector3 Sample(const AnimationCurves& curves, const Vector3& current, float time);
};

}  // namespace Platform
