/*
 * Moves, turns or scales an object during a cutscene, at once or along a curve.
 * GetDestinationTransformData works out the end pose for the chosen method, and both ways of
 * moving use it. Play checks the targets, then either teleports to that pose or starts MoveByCurve
 * and waits for it. The curve blends from the pose at the start of the move, and targets are
 * looked up anew each frame because they may go away.
 */
#include "game/cutscenes/actions/TransformAction.h"

#include <array>

#include "engine/tools/MotionTools.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"

namespace Platform {
using namespace Velmora::Cutscenes;
std::span<const std::pair<std::string_view, TransformMethod>> EnumNames<TransformMethod>::Values() {
    // The returned span refers to this array, which therefore has to outlive the call.
    static constexpr std::array<std::pair<std::string_view, TransformMethod>, 3> names{{
        {"ToDestination", TransformMethod::ToDestination},
        {"ByAlteration", TransformMethod::ByAlteration},
        {"LookAt", TransformMethod::LookAt},
    }};
    return names;
}
std::span<const std::pair<std::string_view, MotionType>> EnumNames<MotionType>::Values() {
    static constexpr std::array<std::pair<std::string_view, MotionType>, 2> names{{
        {"Instant", MotionType::Instant},
        {"Curve", MotionType::Curve},
    }};
    return names;
}
std::span<const std::pair<std::string_view, AlterationSpace>> EnumNames<AlterationSpace>::Values() {
    static constexpr std::array<std::pair<std::string_view, AlterationSpace>, 2> names{{
        {"World", AlterationSpace::World},
        {"Self", AlterationSpace::Self},
    }};
    return names;
}
}  // namespace Platform

namespace Velmora::Cutscenes {

using TessaroEngine::Tools::TransformData;

void TransformAlteration::Describe(Platform::Fields<TransformAlteration>& fields) {
    fields.Add("Space", &TransformAlteration::Space)
        .Add("Position", &TransformAlteration::Position)
        .Add("Rotation", &TransformAlteration::Rotation)
        .Add("Scale", &TransformAlteration::Scale);
}

void TransformAction::Describe(Platform::Fields<TransformAction>& fields) {
    fields.Add("Target", &TransformAction::Target)
        .Add("Duration", &TransformAction::Duration)
        .Add("Method", &TransformAction::Method)
        .Add("Type", &TransformAction::Type)
        .Add("AutomaticCurve", &TransformAction::AutomaticCurve)
        .Add("Curve", &TransformAction::Curve)
        .Add("UseDestinationScale", &TransformAction::UseDestinationScale)
        .Add("DestinationTarget", &TransformAction::DestinationTarget)
        .Add("FollowDestinationTarget", &TransformAction::FollowDestinationTarget)
        .Add("Alteration", &TransformAction::Alteration);
}

// Starts from the target's present pose and replaces only what the method changes, so whatever is
// left alone blends to its own value. A missing destination thus yields the present pose.
TransformData TransformAction::GetDestinationTransformData() {
    Platform::SceneObject* target = Target.SceneObject();
    if (!target) return {};
    TransformData now = TransformData::FromTransform(*target);
    TransformData end = now;
    switch (Method) {
        case TransformMethod::ToDestination:
            if (Platform::SceneObject* destination = DestinationTarget.SceneObject()) {
                end.Position = destination->Position();
                end.Rotation = destination->Rotation();
                if (UseDestinationScale) end.Scale = destination->LocalScale();
            }
            break;
        case TransformMethod::ByAlteration:
            if (Alteration.Space == AlterationSpace::Self) {
                // The offset is read in the target's own space and converted to a world position.
                end.Position = target->TransformPoint(Alteration.Position);
                // Multiplying on the right turns the object about its own axes; the world case
                // below multiplies on the left to turn it about the world's axes.
                end.Rotation = now.Rotation * Platform::Math::Euler(Alteration.Rotation);
            } else {
                end.Position = now.Position + Alteration.Position;
                end.Rotation = Platform::Math::Euler(Alteration.Rotation) * now.Rotation;
            }
            // Scale is added, not multiplied, in both spaces: 1 with an alteration of 0.5 gives
            // 1.5, and 0 leaves it unchanged.
            end.Scale = now.Scale + Alteration.Scale;
            break;
        case TransformMethod::LookAt:
            if (Platform::SceneObject* destination = DestinationTarget.SceneObject())
                end.Rotation = Platform::Math::LookRotation(destination->Position() - now.Position);
            break;
    }
    return end;
}

void TransformAction::Teleport() {
    TransformData end = GetDestinationTransformData();
    // With no target the pose computed above is only a default and is dropped here.
    if (Platform::SceneObject* target = Target.SceneObject()) end.ApplyTo(*target);
}

Platform::Routine TransformAction::Play() {
    // An alteration is relative to the target itself, so it is the one method that works without a
    // destination.
    bool needsDestination = Method != TransformMethod::ByAlteration;
    if (!Target.SceneObject() || (needsDestination && !DestinationTarget.SceneObject())) {
        Platform::Log::Warning("MoveAction \"" + Owner().Name + "\" does not have a target and/or destination.");
        co_return;
    }
    // A move of no duration lands on its end pose, as an instant one does.
    if (IsSkipping() || Type == MotionType::Instant || Duration <= 0.0f) {
        Teleport();
        co_return;
    }
    // Duration is above zero at this point, which MoveByCurve relies on when it divides by it.
    Platform::RoutineHandle move = StartRoutine(MoveByCurve());
    co_await move;
}

Platform::Routine TransformAction::MoveByCurve() {
    // This overwrites the Curve field itself, so clearing AutomaticCurve later does not bring an
    // earlier curve back.
    if (AutomaticCurve) Curve = TessaroEngine::Tools::MotionTools::CurveSmoothInOut();
    Platform::SceneObject* target = Target.SceneObject();
    if (!target) co_return;
    // The start stays fixed for the whole move, so each frame's pose is computed from it and not
    // from the previous frame's result.
    TransformData begin = TransformData::FromTransform(*target);
    TransformData end = GetDestinationTransformData();
    float elapsed = 0.0f;
    while (elapsed <= Duration) {
        // A target that went away mid-move ends the action.
        target = Target.SceneObject();
        if (!target) co_return;
        // Following a moving destination shifts the end of the blend while its start stays put.
        // Without the flag the end computed before the loop holds throughout.
        if (FollowDestinationTarget) end = GetDestinationTransformData();
        // The curve is read at the elapsed share of the time: 1 s into a move of 4 s gives 0.25.
        // The loop condition keeps that share from exceeding 1.
        float a = Curve.Evaluate(elapsed / Duration);
        TransformData::Lerp(begin, end, a).ApplyTo(*target);
        elapsed += Time().DeltaTime();
        co_await Platform::NextFrame();
    }
}

}  // namespace Velmora::Cutscenes
