#pragma once

#include <span>
#include <utility>

#include "engine/tools/MathTools.h"
#include "game/cutscenes/Action.h"
#include "game/cutscenes/DynamicTarget.h"

namespace Velmora::Cutscenes {

enum class TransformMethod { ToDestination = 0, ByAlteration = 1, LookAt = 2 };
enum class MotionType { Instant = 0, Curve = 1 };
enum class AlterationSpace { World = 0, Self = 1 };

/// A change of pose relative to the target's own pose.
struct TransformAlteration {
    AlterationSpace Space = AlterationSpace::World;
    Platform::Vector3 Position{0.0f};
    Platform::Vector3 Rotation{0.0f};  ///< Euler degrees
    Platform::Vector3 Scale{0.0f};     ///< added to the local scale

    static void Describe(Platform::Fields<TransformAlteration>& fields);
};

/// Moves, turns and scales an object to a destination's pose, by an alteration of its own, or to face a point: at
/// once, or along a curve over a duration. A played move stops on its last frame's pose, a skipped one on the end
/// pose exactly.
class TransformAction : public Action {
public:
    DynamicTarget Target;
    float Duration = 5.0f;  ///< s
    TransformMethod Method = TransformMethod::ToDestination;
    MotionType Type = MotionType::Curve;
    bool AutomaticCurve = true;  ///< eases in and out, replacing Curve
    Platform::Curve Curve;
    bool UseDestinationScale = false;
    DynamicTarget DestinationTarget;
    bool FollowDestinationTarget = false;
    TransformAlteration Alteration;

    static void Describe(Platform::Fields<TransformAction>& fields);

    Platform::Routine Play() override;
    void Teleport();
    TessaroEngine::Tools::TransformData GetDestinationTransformData();

private:
    Platform::Routine MoveByCurve();
};

}  // namespace Velmora::Cutscenes

namespace Platform {
template <>
struct EnumNames<Velmora::Cutscenes::TransformMethod> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::TransformMethod>> Values();
};
template <>
struct EnumNames<Velmora::Cutscenes::MotionType> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::MotionType>> Values();
};
template <>
struct EnumNames<Velmora::Cutscenes::AlterationSpace> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::AlterationSpace>> Values();
};
}  // namespace Platform
