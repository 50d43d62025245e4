/*
 * Moves the world's main camera during a cutscene, either gliding it to a second camera or turning
 * it toward a target. Play stores both cameras as members, then starts one of the two routines and
 * waits for it. The glide takes one CameraData snapshot of each camera and writes a blend of them
 * to the main camera frame by frame. The look-at keeps no snapshot and works from the camera's
 * current rotation.
 */
#include "game/cutscenes/actions/CameraAction.h"

#include <algorithm>
#include <array>

#include "engine/tools/MotionTools.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {
using namespace Velmora::Cutscenes;
std::span<const std::pair<std::string_view, CameraActionFunction>> EnumNames<CameraActionFunction>::Values() {
    // Static storage is required: the returned span only points at the array, so a plain local
    // would dangle after the return.
    static constexpr std::array<std::pair<std::string_view, CameraActionFunction>, 2> names{{
        {"LerpToCamera", CameraActionFunction::LerpToCamera},
        {"LookAt", CameraActionFunction::LookAt},
    }};
    return names;
}
}  // namespace Platform

namespace Velmora::Cutscenes {

using TessaroEngine::Tools::TransformData;

CameraData CameraData::FromCamera(const Platform::Camera& camera) {
    return {camera.FieldOfView, TransformData::FromTransform(camera.Owner())};
}

CameraData CameraData::Lerp(const CameraData& from, const CameraData& to, float t) {
    return {Platform::Math::Lerp(from.FieldOfView, to.FieldOfView, t),
            TransformData::Lerp(from.TransformData, to.TransformData, t)};
}

void CameraData::ApplyTo(Platform::Camera& camera) const {
    TransformData.ApplyTo(camera.Owner());
    camera.FieldOfView = FieldOfView;
}

void CameraAction::Describe(Platform::Fields<CameraAction>& fields) {
    fields.Add("Function", &CameraAction::Function)
        .Add("UseMainCameraAsSource", &CameraAction::UseMainCameraAsSource)
        .Add("SourceCamera", &CameraAction::SourceCamera)
        .Add("LerpDestinationCamera", &CameraAction::LerpDestinationCamera)
        .Add("LerpDuration", &CameraAction::LerpDuration)
        .Add("UseAutomaticLerpCurve", &CameraAction::UseAutomaticLerpCurve)
        .Add("LerpCurve", &CameraAction::LerpCurve)
        .Add("LookAtTarget", &CameraAction::LookAtTarget)
        .Add("LookAtDuration", &CameraAction::LookAtDuration)
        .Add("LookAtTrackingSpeed", &CameraAction::LookAtTrackingSpeed);
}

// Both references must be set before a routine starts, because the routines read the members and
// take no arguments.
Platform::Routine CameraAction::Play() {
    destination = Platform::Ref<Platform::Camera>(LerpDestinationCamera.GetComponent<Platform::Camera>());
    source = Platform::Ref<Platform::Camera>(Platform::Camera::Main(*GetWorld()));
    Platform::RoutineHandle routine =
        StartRoutine(Function == CameraActionFunction::LerpToCamera ? LerpToCamera() : UpdateLookAt());
    co_await routine;
}

Platform::Routine CameraAction::LerpToCamera() {
    if (!source) {
        PrintPlayProblem("Source camera is not set.");
        co_return;
    }
    if (!destination) {
        PrintPlayProblem("Destination camera is not set.");
        co_return;
    }
    if (IsSkipping()) {
        source->Owner().SetPose(destination->Owner().Position(), destination->Owner().Rotation());
        co_return;
    }
    // Both ends are read once, so moving the destination camera during the glide does not bend its
    // course.
    CameraData begin = CameraData::FromCamera(*source);
    CameraData end = CameraData::FromCamera(*destination);
    // A glide of no duration arrives at once.
    if (LerpDuration <= 0.0f) {
        // Keeps the moved camera's own scale, so only position, rotation and field of view come
        // from the destination.
        end.TransformData.Scale = begin.TransformData.Scale;
        end.ApplyTo(*source);
        co_return;
    }
    if (UseAutomaticLerpCurve) LerpCurve = TessaroEngine::Tools::MotionTools::CurveSmoothInOut();
    float elapsed = 0.0f;
    // With a duration of 1 s and frames of 0.3 s, blends are applied at 0, 0.3, 0.6 and 0.9; the
    // next sum, 1.2, ends the loop.
    while (elapsed <= LerpDuration) {
        // The camera may go away between frames, and UpdateLerp dereferences it unchecked.
        if (!source) co_return;
        UpdateLerp(begin, end, LerpCurve.Evaluate(elapsed / LerpDuration));
        elapsed += Time().DeltaTime();
        co_await Platform::NextFrame();
    }
}

void CameraAction::UpdateLerp(const CameraData& begin, const CameraData& end, float normalizedProgress) {
    CameraData::Lerp(begin, end, normalizedProgress).ApplyTo(*source);
}

Platform::Routine CameraAction::UpdateLookAt() {
    if (!LookAtTarget.SceneObject()) {
        PrintPlayProblem("LookAt target is not set.");
        co_return;
    }
    if (IsSkipping()) co_return;
    float elapsed = 0.0f;
    while (elapsed <= LookAtDuration) {
        Platform::SceneObject* target = LookAtTarget.SceneObject();
        // A target or a camera that went away ends the shot.
        if (!source || !target) co_return;
        Platform::SceneObject& camera = source->Owner();
        Platform::Quaternion wanted = Platform::Math::LookRotation(target->Position() - camera.Position());
        // The share of the remaining turn made this frame: 0.02 s at speed 2 gives 0.04. The clamp
        // stops a long frame from turning past the target.
        float t = std::clamp(Time().DeltaTime() * LookAtTrackingSpeed, 0.0f, 1.0f);
        camera.SetRotation(Platform::Math::Slerp(camera.Rotation(), wanted, t));
        elapsed += Time().DeltaTime();
        co_await Platform::NextFrame();
    }
}

}  // namespace Velmora::Cutscenes
