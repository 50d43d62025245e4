#pragma once

#include <span>
#include <utility>

#include "engine/tools/MathTools.h"
#include "game/cutscenes/Action.h"
#include "game/cutscenes/DynamicTarget.h"
#include "platform/render/Camera.h"

namespace Velmora::Cutscenes {

enum class CameraActionFunction { LerpToCamera = 0, LookAt = 1 };

/// A camera's field of view and pose.
struct CameraData {
    float FieldOfView = 60.0f;  ///< degrees
    TessaroEngine::Tools::TransformData TransformData;

    static CameraData FromCamera(const Platform::Camera& camera);
    /// Field of view linearly, t clamped to 0..1; the pose as TransformData::Lerp.
    static CameraData Lerp(const CameraData& from, const CameraData& to, float t);
    void ApplyTo(Platform::Camera& camera) const;
};

/// Glides the scene's main camera to a placed camera's pose and field of view, or turns it after a target for a
/// while. A glide ends on its last frame, without a final snap; skipped, it takes the destination's pose at once.
class CameraAction : public Action {
public:
    CameraActionFunction Function = CameraActionFunction::LerpToCamera;
    bool UseMainCameraAsSource = true;  ///< carried: the main camera always moves
    DynamicTarget SourceCamera;         ///< carried
    DynamicTarget LerpDestinationCamera;
    float LerpDuration = 5.0f;  ///< s
    bool UseAutomaticLerpCurve = true;
    Platform::Curve LerpCurve;
    DynamicTarget LookAtTarget;
    float LookAtDuration = 5.0f;  ///< s
    float LookAtTrackingSpeed = 2.0f;

    static void Describe(Platform::Fields<CameraAction>& fields);

    Platform::Routine Play() override;

private:
    Platform::Routine LerpToCamera();
    Platform::Routine UpdateLookAt();
    void UpdateLerp(const CameraData& begin, const CameraData& end, float normalizedProgress);

    Platform::Ref<Platform::Camera> source;
    Platform::Ref<Platform::Camera> destination;
};

}  // namespace Velmora::Cutscenes

namespace Platform {
template <>
struct EnumNames<Velmora::Cutscenes::CameraActionFunction> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::CameraActionFunction>> Values();
};
}  // namespace Platform
